// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times programs from their start to their first painted frame ("painted" on their stdout) and reads
// their resident memory at that moment, taking them in turn in one run, and prints the ratios of
// each to the first (the baseline).
//   bench_start_probe ROUNDS BASELINE PROGRAM...

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One start of a program: how long until its first frame, and its resident memory then.
struct TStart {
  double milliseconds;
  long residentKiB;
};

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Starts the program, waits (at most 20 s) for its "painted" line, measures, and ends it.
bool Start(const char* program, TStart& out) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const auto begin = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string seen;
  bool painted = false;
  pollfd wait{pipeEnds[0], POLLIN, 0};
  while (!painted && poll(&wait, 1, 20000) > 0) {
    char buffer[64];
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    seen.append(buffer, static_cast<size_t>(got));
    painted = seen.find("painted\n") != std::string::npos;
  }
  const auto end = std::chrono::steady_clock::now();
  if (painted) out = {std::chrono::duration<double, std::milli>(end - begin).count(), ResidentKiB(pid)};
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  close(pipeEnds[0]);
  return painted;
}

template <class T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ROUNDS BASELINE PROGRAM...\n", argv[0]);
    return 2;
  }
  const int rounds = std::max(1, std::atoi(argv[1]));
  const std::vector<const char*> programs(argv + 2, argv + argc);
  const size_t count = programs.size();
  std::vector<std::vector<double>> times(count);
  std::vector<std::vector<long>> memory(count);
  for (int round = -1; round < rounds; ++round) {  // round -1 warms the caches and is not counted
    for (size_t turn = 0; turn < count; ++turn) {
      const size_t which = (turn + static_cast<size_t>(round + 1)) % count;  // rotate who goes first
      TStart start{};
      if (!Start(programs[which], start)) {
        std::fprintf(stderr, "%s: no first frame\n", programs[which]);
        return 1;
      }
      if (round < 0) continue;
      times[which].push_back(start.milliseconds);
      memory[which].push_back(start.residentKiB);
    }
  }
  std::printf("start-up to the first painted frame and resident memory then, median of %d starts each,\n"
              "taken in turn in one run; ratios to the first program\n", rounds);
  const double baseTime = Median(times[0]);
  const double baseMemory = static_cast<double>(Median(memory[0]));
  for (size_t i = 0; i < count; ++i) {
    const char* name = std::strrchr(programs[i], '/') ? std::strrchr(programs[i], '/') + 1 : programs[i];
    const double time = Median(times[i]);
    const long resident = Median(memory[i]);
    std::printf("  %-22s %7.1f ms %6.3fx   %7ld KiB %6.3fx\n", name, time, time / baseTime, resident,
                resident / baseMemory);
  }
  return 0;
}
