// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_canvas.h"

#include <map>
#include <string>

#include "forms/font_choice.h"
#include "page_calls.h"

namespace forms::web {

namespace {

// The faces the page ships as web fonts (the stand-ins Linux draws with); every browser then
// draws the same line, whatever fonts its system has.
constexpr std::string_view kShippedFaces[] = {"Liberation Serif", "Liberation Sans", "Carlito"};

bool Shipped(std::string_view face) {
  for (std::string_view shipped : kShippedFaces)
    if (shipped == face) return true;
  return false;
}

}  // namespace

const std::string& WebFace(std::string_view name) {
  static std::map<std::string, std::string, std::less<>> faces;
  auto found = faces.find(name);
  if (found == faces.end()) found = faces.emplace(std::string(name), ResolveFace(name, Shipped)).first;
  return found->second;
}

void TWebCanvas::SetClip(const TBounds& box) { dt_page_set_clip(box.Left, box.Top, box.Width, box.Height); }

void TWebCanvas::FillRect(const TBounds& box, TColor colour) {
  dt_page_fill_rect(box.Left, box.Top, box.Width, box.Height, colour.r, colour.g, colour.b);
}

void TWebCanvas::TextOut(int x, int y, std::string_view text, const TFont& font) {
  dt_page_text_out(x, y, text.data(), text.size(), WebFace(font.Name).c_str(), font.Height, font.Bold,
                   font.Color.r, font.Color.g, font.Color.b);
}

void TWebCanvas::RoundRect(const TBounds& box, int ellipseWidth, int ellipseHeight, TColor pen, int penWidth) {
  if (penWidth <= 0 || box.Width <= 0 || box.Height <= 0) return;
  dt_page_round_rect(box.Left, box.Top, box.Width, box.Height, ellipseWidth, ellipseHeight, pen.r, pen.g,
                     pen.b, penWidth);
}

void TWebCanvas::ButtonFace(const TBounds& box, TButtonFace face) {
  dt_page_button_face(box.Left, box.Top, box.Width, box.Height, static_cast<int>(face));
}

}  // namespace forms::web
