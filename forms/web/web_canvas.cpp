// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_canvas.h"

#include <forward_list>
#include <string>

#include "forms/font_choice.h"
#include "page_calls.h"
#include "web_font_families.h"

namespace forms::web {

namespace {

bool Shipped(std::string_view face) {
  for (std::string_view shipped : kWebFontFamilies)
    if (shipped == face) return true;
  return false;
}

constexpr int Rgb(TColor colour) { return colour.r << 16 | colour.g << 8 | colour.b; }

// The highlight of a face under the pointer: Qt's default highlight colour, tinted as every
// platform that draws it tints it.
constexpr int kHighlight = 0x308cc6;

}  // namespace

const std::string& WebFace(std::string_view name) {
  // The few names the program draws in, each resolved once (a list: what is kept stays where it is).
  static std::forward_list<std::pair<std::string, std::string>> faces;
  for (const auto& [asked, face] : faces)
    if (asked == name) return face;
  faces.emplace_front(std::string(name), ResolveFace(name, Shipped));
  return faces.front().second;
}

TFaceStyle FaceStyle(TButtonFace face) {
  constexpr TFaceStyle kUp{0xfdfdfd, 0xe9e9e9, 0xb3b3b3};
  switch (face) {
    case TButtonFace::Up: return kUp;
    case TButtonFace::Hot: return {kUp.Top, kUp.Bottom, kUp.Rim, -1, kHighlight, kHotTintAlpha};
    case TButtonFace::Down: return {0xd2d2d2, 0xe1e1e1, 0x8a8a8a, 0xb8b8b8};
  }
  return kUp;
}

void TWebCanvas::SetClip(const TBounds& box) { dt_page_set_clip(box.Left, box.Top, box.Width, box.Height); }

void TWebCanvas::FillRect(const TBounds& box, TColor colour) {
  dt_page_fill_rect(box.Left, box.Top, box.Width, box.Height, Rgb(colour));
}

void TWebCanvas::TextOut(int x, int y, std::string_view text, const TFont& font) {
  dt_page_text_out(x, y, text.data(), text.size(), WebFace(font.Name).c_str(), font.Height, font.Bold,
                   Rgb(font.Color));
}

void TWebCanvas::RoundRect(const TBounds& box, int ellipseWidth, int ellipseHeight, TColor pen, int penWidth) {
  if (penWidth <= 0 || box.Width <= 0 || box.Height <= 0) return;
  dt_page_round_rect(box.Left, box.Top, box.Width, box.Height, ellipseWidth, ellipseHeight, Rgb(pen), penWidth);
}

void TWebCanvas::ButtonFace(const TBounds& box, TButtonFace face) {
  if (desktop_.HighContrast) {   // as a classic button: flat, its rim doubled while pressed
    dt_page_plain_button_face(box.Left, box.Top, box.Width, box.Height, Rgb(desktop_.ButtonFace),
                              Rgb(desktop_.ButtonText), face == TButtonFace::Down ? 2 : 1);
    return;
  }
  const TFaceStyle style = FaceStyle(face);
  dt_page_button_face(box.Left, box.Top, box.Width, box.Height, style.Top, style.Bottom, style.Rim, style.Shade,
                      style.Highlight, style.Tint);
}

void TWebCanvas::ButtonCaption(int x, int y, std::string_view text, const TFont& font, TButtonFace face) {
  (void)face;   // the page's light faces all take the caption's own colour
  if (!desktop_.HighContrast) return TextOut(x, y, text, font);
  TFont caption = font;
  caption.Color = desktop_.ButtonText;
  TextOut(x, y, text, caption);
}

}  // namespace forms::web
