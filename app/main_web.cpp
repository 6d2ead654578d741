// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's entry in a web browser: the main window Form1 on the page's card. The browser runs
// the message loop: main returns and the program lives on in the page's event handlers.

#include "Unit1.h"
#include "web_window.h"

int main() {
  static forms::web::TWebWindow window;
  static TForm1 Form1(window);
  return 0;
}
