// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The stored layout of the main window: the window's settings and its controls in creation order,
// which is also their painting order (later over earlier).

#include <span>
#include <string_view>

#include "forms/form.h"

// What kind of control a layout row makes.
enum class TLayoutKind { Image, Label, SpeedButton, Shape };

// Settings a layout row adds to its control.
enum TLayoutOption : unsigned {
  loNone = 0,
  loAutoSize = 1u << 0,     // label sized to its text; the row's width and height are unused
  loTransparent = 1u << 1,  // label draws only its text
  loOpaque = 1u << 2,       // label fills its box with the row's colour
  loCentred = 1u << 3,      // label's text centred between its left and right edges
  loRoundRect = 1u << 4,    // shape: rounded-rectangle outline, 1-pixel pen of the row's colour, hollow
  loBackground = 1u << 5,   // image: the background picture
  loLive = 1u << 6,         // a screen reader speaks its changes without the pupil moving to it
  loNumber = 1u << 7,       // a screen reader reads its caption as numbers, the comma as a word
  loExercise = 1u << 8,     // a part of the exercise, which a screen reader speaks whole when it changes
};

// One control of the layout. A label with neither loTransparent nor loOpaque follows the visual style.
struct TLayoutRow {
  std::string_view Name;
  TLayoutKind Kind;
  int Left, Top, Width, Height;
  std::string_view Caption;
  forms::TFont Font;
  unsigned Options;
  forms::TColor Colour;   // an opaque label's background, a shape's pen
};

// The window's own settings.
struct TFormLayout {
  std::string_view Caption;
  int Left, Top;                     // the window's place on the screen
  int ClientWidth, ClientHeight;
  int RegionEllipse;                 // the window's region: its corners' ellipse, as wide as high
  forms::TFormBorderStyle BorderStyle;
  forms::TColor Color;
  forms::TFont Font;
  bool KeyPreview;
  std::string_view AccessibleName;   // what a screen reader says the window is
};

// What a screen reader speaks for a control while its caption is the one given: for a caption it
// would read wrongly (a sign, a lone comma), not at all (an empty box), or as a misspelt word.
struct TSpokenNameRow {
  std::string_view Control;
  std::string_view Caption;
  std::string_view Name;
};

// Form1's settings and controls.
const TFormLayout& Form1Layout();
std::span<const TLayoutRow> Form1Controls();
std::span<const TSpokenNameRow> Form1SpokenNames();
