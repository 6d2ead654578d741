// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The checks of a test client that starts the program in a process of its own: one line per check
// ("ok   - ..." or "FAIL - ..."), the closing "N passed, N failed", and the program ended with the
// client where a check cannot go on.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace client_checks {

// The program the client started (ended by Stop), and the checks made so far.
inline PROCESS_INFORMATION gProgram{};
inline int gPassed = 0, gFailed = 0;

// Prints and counts one check; returns whether it passed.
inline bool Check(bool ok, const std::string& what) {
  std::printf("%s%s\n", ok ? "ok   - " : "FAIL - ", what.c_str());
  std::fflush(stdout);
  ++(ok ? gPassed : gFailed);
  return ok;
}

// Ends the started program, if it still runs.
inline void EndProgram() {
  if (gProgram.hProcess) TerminateProcess(gProgram.hProcess, 1);
}

// The closing line; the exit status: 0 when every check passed.
inline int Finish() {
  std::printf("%d passed, %d failed\n", gPassed, gFailed);
  return gFailed ? 1 : 0;
}

// A failed check after which nothing can be checked: the program and the client end.
[[noreturn]] inline void Stop(const std::string& what) {
  Check(false, what);
  EndProgram();
  std::exit(Finish());
}

}  // namespace client_checks
