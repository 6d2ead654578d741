// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry on Linux: Qt's application object, the main window Form1, the message loop.

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "Unit1.h"
#include "display_connection.h"
#include "qt_window.h"

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// A Wayland client can neither place its window nor shape it, so on a Wayland session the window
// goes through XWayland, unless the user chose a platform for Qt.
void PreferXWayland() {
  if (IsSet("QT_QPA_PLATFORM")) return;
  const char* session = std::getenv("XDG_SESSION_TYPE");
  if (IsSet("WAYLAND_DISPLAY") || (session && std::strcmp(session, "wayland") == 0))
    setenv("QT_QPA_PLATFORM", "xcb", 1);
}

// The one line the program prints when it has nowhere to show its window.
std::string NoDisplayLine() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool x11 = !platform || !*platform || std::strncmp(platform, "xcb", 3) == 0;
  if (x11 && !IsSet("DISPLAY"))
    return "decimal-trainer: no display to show the window on (DISPLAY is not set)";
  if (x11) return std::string("decimal-trainer: cannot open the display ") + std::getenv("DISPLAY");
  return std::string("decimal-trainer: cannot start Qt's window system \"") + platform + "\"";
}

// Writes one line to stderr and ends the program at once: no exit handlers run on a half-dead
// window system.
[[noreturn]] void EndWith(const std::string& text) {
  const std::string line = text + "\n";
  if (write(STDERR_FILENO, line.data(), line.size()) < 0) {}
  _exit(1);
}

// While Qt starts up, the window system's own complaints are dropped, and the fatal one that ends
// a start without a display becomes one clear line and exit status 1 instead of an abort.
QtMessageHandler startupPrevious = nullptr;
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) EndWith(NoDisplayLine());
  if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0) return;
  if (startupPrevious) startupPrevious(type, context, message);
}

// The line for a display that went away while the program ran.
std::string LostDisplayLine() {
  const char* display = std::getenv("DISPLAY");
  return std::string("decimal-trainer: lost the connection to the display ") + (display ? display : "");
}

// Once running, Qt and Xlib tell of a broken X connection in a warning or two and then exit; the
// first message they send about it ends the program the way a start without a display does.
QtMessageHandler runningPrevious = nullptr;
void RunningMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (forms::qt::DisplayConnectionLost()) EndWith(LostDisplayLine());
  if (runningPrevious) runningPrevious(type, context, message);
}

}  // namespace

int main(int argc, char* argv[]) {
  // The program reads no command line: Qt sees the program's name only.
  int qtArgc = argc > 0 ? 1 : 0;
  char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};

  // A write to an X server that went away must fail with EPIPE, so that Qt sees the broken
  // connection and the program ends with its line below, not silently by SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  PreferXWayland();
  startupPrevious = qInstallMessageHandler(StartupMessages);
  QApplication app(qtArgc, qtArgv);
  forms::qt::WatchDisplayConnection();
  // A screen Qt cannot paint on would show a window that stays blank: the program says so and ends.
  if (const std::string visual = forms::qt::UnpaintableVisual(); !visual.empty())
    EndWith(std::string("decimal-trainer: cannot draw on the display ") + std::getenv("DISPLAY") + " (" + visual +
            "; it needs TrueColor of 15 bits or more)");
  runningPrevious = startupPrevious;
  qInstallMessageHandler(RunningMessages);

  forms::qt::TQtWindow window;
  TForm1 Form1(window);
  app.exec();
  return 0;
}
