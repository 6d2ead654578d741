// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as app/main_qt.cpp starts it (Qt application, the Qt window, Form1, message loop),
// with the start-up benchmark's first-paint hook in its application object.

#include "Unit1.h"
#include "first_paint.h"
#include "qt_window.h"

int main(int argc, char* argv[]) {
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  (void)argc;
  TFirstPaintApplication app(qtArgc, qtArgv);
  forms::qt::TQtWindow window;
  TForm1 Form1(window);
  app.exec();
  return 0;
}
