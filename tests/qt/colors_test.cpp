// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on Qt under desktop palettes (light, dark, high-contrast black faces): every
// button's caption read from the rendered frame against its face, and the card as the design has it.

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "Unit1.h"
#include "forms/color_scheme.h"
#include "qcolor_print.h"
#include "qt_window.h"

namespace {

// A palette a desktop may hand Qt, by the colours that matter for buttons and windows.
struct TPaletteCase {
  const char* name;
  QColor window, windowText, button, buttonText;
};

const TPaletteCase kPalettes[] = {
    {"light", QColor(239, 239, 239), Qt::black, QColor(239, 239, 239), Qt::black},
    {"dark", QColor(53, 53, 53), QColor(240, 240, 240), QColor(60, 60, 60), QColor(240, 240, 240)},
    {"high-contrast black faces", Qt::black, Qt::white, Qt::black, Qt::white},
    {"high-contrast white faces", Qt::white, Qt::black, Qt::white, Qt::black},
};

void PrintTo(const TPaletteCase& c, std::ostream* out) { *out << c.name; }

QPalette PaletteOf(const TPaletteCase& c) {
  QPalette palette(c.button, c.window);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, c.windowText);
    palette.setColor(group, QPalette::Text, c.windowText);
    palette.setColor(group, QPalette::ButtonText, c.buttonText);
    palette.setColor(group, QPalette::Base, c.window);
  }
  return palette;
}

forms::TColor ToForms(QRgb rgb) {
  return {static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
          static_cast<std::uint8_t>(qBlue(rgb))};
}

// The contrast of the text in a box of the frame: the colour most pixels have is the ground, the
// text's is the one standing out most from it on at least four pixels (the glyphs' cores).
double TextContrast(const QImage& frame, const forms::TBounds& box) {
  std::map<QRgb, int> counts;
  for (int y = box.Top; y < box.Bottom(); ++y)
    for (int x = box.Left; x < box.Right(); ++x) ++counts[frame.pixel(x, y) & 0xffffff];
  QRgb ground = 0;
  int most = 0;
  for (auto [rgb, n] : counts)
    if (n > most) std::tie(ground, most) = std::tie(rgb, n);
  std::multimap<double, int, std::greater<>> byContrast;
  for (auto [rgb, n] : counts) byContrast.emplace(forms::ContrastRatio(ToForms(rgb), ToForms(ground)), n);
  int seen = 0;
  for (auto [ratio, n] : byContrast)
    if ((seen += n) >= 4) return ratio;
  return 1.0;
}

// Form1 on a Qt window whose palette is the case's, in Fusion (the style qt6ct and most desktops pick).
class Form1Palettes : public ::testing::TestWithParam<TPaletteCase> {
 protected:
  void SetUp() override {
    savedPalette_ = QApplication::palette();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(PaletteOf(GetParam()));
    window_ = std::make_unique<forms::qt::TQtWindow>();
    form_ = std::make_unique<TForm1>(*window_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_->Widget()));
  }
  void TearDown() override {
    form_.reset();
    window_.reset();
    QApplication::setPalette(savedPalette_);
  }
  QImage Frame() {
    QImage frame(window_->Widget().size(), QImage::Format_RGB32);
    window_->Widget().render(&frame);
    return frame;
  }

  QPalette savedPalette_;
  std::unique_ptr<forms::qt::TQtWindow> window_;
  std::unique_ptr<TForm1> form_;
};

TEST_P(Form1Palettes, EveryCaptionReadsOnTheFaceTheStyleDraws) {
  const QImage frame = Frame();
  int buttons = 0;
  for (const auto& control : form_->Controls()) {
    const auto* button = dynamic_cast<const forms::TSpeedButton*>(control.get());
    if (!button) continue;
    const forms::TBounds& box = button->BoundsRect();
    const forms::TBounds inside{box.Left + 4, box.Top + 4, box.Width - 8, box.Height - 8};   // clear of the frame
    EXPECT_GE(TextContrast(frame, inside), forms::kReadableContrast) << GetParam().name << ": " << button->Caption();
    ++buttons;
  }
  EXPECT_EQ(buttons, 15);
}

TEST_P(Form1Palettes, TheCardKeepsTheDesignsColours) {
  const QImage frame = Frame();
  EXPECT_EQ(frame.pixelColor(200, 300), QColor(255, 255, 255)) << GetParam().name;   // the card
  EXPECT_EQ(frame.pixelColor(8, 27), QColor(109, 109, 109)) << GetParam().name;      // the heading band
  EXPECT_EQ(frame.pixelColor(1, 300), QColor(95, 140, 200)) << GetParam().name;      // a blue frame line
  EXPECT_GE(TextContrast(frame, {7, 26, 376, 25}), forms::kReadableContrast) << GetParam().name;   // the heading
  EXPECT_GE(TextContrast(frame, {17, 128, 359, 40}), forms::kReadableContrast) << GetParam().name; // the exercise
  EXPECT_GE(TextContrast(frame, {18, 352, 170, 30}), forms::kReadableContrast) << GetParam().name; // выбор ответа
}

INSTANTIATE_TEST_SUITE_P(Palettes, Form1Palettes, ::testing::ValuesIn(kPalettes),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
