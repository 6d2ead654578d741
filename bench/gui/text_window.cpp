// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A second reference for the start-up benchmark: the blank window of blank_window.cpp with one line
// of text on it, which is what Qt's text machinery (fontconfig, FreeType, HarfBuzz) costs at start.

#include <QPainter>
#include <QWidget>

#include "first_paint.h"

// A white window with one exercise line in the exercise's font.
class TTextWindow : public QWidget {
 public:
  TTextWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(37);
    painter.setFont(font);
    painter.drawText(20, 158, QStringLiteral("37,5 : 0,01 ="));
  }
};

int main(int argc, char* argv[]) {
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  (void)argc;
  TFirstPaintApplication app(qtArgc, qtArgv);
  TTextWindow window;
  window.setFixedSize(393, 612);
  window.move(120, 40);
  window.show();
  return app.exec();
}
