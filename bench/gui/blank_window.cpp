// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The baseline of the start-up benchmark: a blank frameless Qt 6 window of 393 x 612 at 120, 40,
// started the way the program starts its own.

#include <QWidget>

#include "first_paint.h"

int main(int argc, char* argv[]) {
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  (void)argc;
  TFirstPaintApplication app(qtArgc, qtArgv);
  QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window.setFixedSize(393, 612);
  window.move(120, 40);
  window.show();
  return app.exec();
}
