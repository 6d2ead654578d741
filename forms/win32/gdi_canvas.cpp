// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gdi_canvas.h"

#include <vssym32.h>

#include "gdi_faces.h"

namespace forms::win32 {

namespace {

// Draws a form given in logical pixels on a GDI device context, converting each box and position
// through the density held by the font cache, so that text and shapes scale together. Text is
// measured in device pixels with its font selected, its width goes to logical pixels and back, and
// the advances are fitted to the result. The canvas borrows the context, the fonts and the theme,
// which must outlive it, and changes context state freely because its destructor restores what the
// constructor saved.
RECT ToRect(const TBounds& box) { return {box.Left, box.Top, box.Right(), box.Bottom()}; }

// The theme's push-button state of each TButtonFace.
constexpr int kButtonStates[] = {PBS_NORMAL, PBS_HOT, PBS_PRESSED};

}  // namespace

COLORREF ToColorRef(TColor colour) { return RGB(colour.r, colour.g, colour.b); }

TTextWidths MeasureText(HDC dc, const std::wstring& text) {
  TTextWidths widths;
  if (text.empty()) return widths;
  const int size = static_cast<int>(text.size());
  widths.partial.resize(text.size());
  SIZE extent{};
  // With a null fit count the maximum extent of 0 is ignored and the whole text is measured. Each
  // partial entry is a running total: units 7 and 5 pixels wide give 7 and 12.
  GetTextExtentExPointW(dc, text.c_str(), size, 0, nullptr, widths.partial.data(), &extent);
  widths.width = static_cast<int>(extent.cx);
  return widths;
}

TGdiFonts::~TGdiFonts() { Release(); }

void TGdiFonts::Release() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
  fonts_.clear();
}

void TGdiFonts::SetScale(TDpiScale scale) {
  // An unchanged scale keeps the handles already given out valid; any other scale deletes them
  // all, so callers must fetch their fonts again.
  if (scale == scale_) return;
  Release();
  scale_ = scale;
}

HFONT TGdiFonts::Get(const TFont& font) {
  const int height = scale_.ToDevice(font.Height);
  // The key holds the device height, so logical heights that scale to the same value share one
  // font. The null is a placeholder, filled below when the key is new.
  auto [it, added] = fonts_.try_emplace({font.Name, height, font.Bold}, nullptr);
  if (added) {
    // The face chosen for a name does not depend on density, so this map survives Release and
    // spares a new lookup.
    auto face = faces_.find(font.Name);
    if (face == faces_.end()) face = faces_.emplace(font.Name, GdiFaceFor(font.Name)).first;
    it->second = CreateFontW(-height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face->second.c_str());
  }
  return it->second;
}

TSize LogicalTextExtent(HDC dc, TGdiFonts& fonts, std::string_view text, const TFont& font) {
  SelectObject(dc, fonts.Get(font));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const TDpiScale& scale = fonts.Scale();
  return {LogicalTextWidth(scale, MeasureText(dc, Widen(text)).width),
          scale.LengthToLogical(static_cast<int>(metrics.tmHeight))};
}

TGdiCanvas::TGdiCanvas(HDC dc, TGdiFonts& fonts, HTHEME theme)
    : dc_(dc), fonts_(fonts), theme_(theme), saved_(SaveDC(dc)) {
  SetBkMode(dc_, TRANSPARENT);
}

TGdiCanvas::~TGdiCanvas() { RestoreDC(dc_, saved_); }

void TGdiCanvas::SetClip(const TBounds& box) {
  const TBounds device = Device(box);
  // IntersectClipRect can only narrow the region, so the old clip is dropped first; otherwise
  // successive boxes would shrink to their overlap.
  SelectClipRgn(dc_, nullptr);
  IntersectClipRect(dc_, device.Left, device.Top, device.Right(), device.Bottom());
}

void TGdiCanvas::FillRect(const TBounds& box, TColor colour) {
  const RECT rect = ToRect(Device(box));
  SetDCBrushColor(dc_, ToColorRef(colour));
  ::FillRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void TGdiCanvas::TextOut(int x, int y, std::string_view text, const TFont& font) {
  TextInColor(x, y, text, font, ToColorRef(font.Color));
}

void TGdiCanvas::ButtonCaption(int x, int y, std::string_view text, const TFont& font, TButtonFace face) {
  COLORREF colour = GetSysColor(COLOR_BTNTEXT);
  // The face's value indexes kButtonStates, so both must keep the same order. The fallback is
  // assigned again in case the failed call wrote to colour.
  if (theme_ && FAILED(GetThemeColor(theme_, BP_PUSHBUTTON, kButtonStates[static_cast<int>(face)], TMT_TEXTCOLOR,
                                     &colour)))
    colour = GetSysColor(COLOR_BTNTEXT);
  TextInColor(x, y, text, font, colour);
}

void TGdiCanvas::TextInColor(int x, int y, std::string_view text, const TFont& font, COLORREF colour) {
  const std::wstring wide = Widen(text);
  SelectObject(dc_, fonts_.Get(font));
  SetTextColor(dc_, colour);
  // The text covers exactly the device pixels of its logical extent, so that a text placed where
  // this one ends in logical pixels begins where it ends on the screen.
  const TDpiScale& scale = fonts_.Scale();
  const TTextWidths natural = MeasureText(dc_, wide);
  const int left = scale.ToDevice(x);
  // Both edges are converted and then subtracted, so rounding falls on the edges. At 150%, x 10
  // and a natural width of 30 give logical width 20, edges 15 and 45, and width 30.
  const int width = scale.ToDevice(x + LogicalTextWidth(scale, natural.width)) - left;
  const std::vector<int> advances = FitAdvances(natural.partial, width);
  ExtTextOutW(dc_, left, scale.ToDevice(y), 0, nullptr, wide.c_str(), static_cast<int>(wide.size()),
              advances.empty() ? nullptr : advances.data());
}

void TGdiCanvas::RoundRect(const TBounds& box, int ellipseWidth, int ellipseHeight, TColor pen, int penWidth) {
  const TDpiScale& scale = fonts_.Scale();
  const TBounds device = Device(box);
  // PS_INSIDEFRAME keeps a thick outline within the box instead of centring it on the edge.
  HPEN outline = CreatePen(PS_INSIDEFRAME, scale.PenToDevice(penWidth), ToColorRef(pen));
  HGDIOBJ oldPen = SelectObject(dc_, outline);
  HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
  ::RoundRect(dc_, device.Left, device.Top, device.Right(), device.Bottom(), scale.ToDevice(ellipseWidth),
              scale.ToDevice(ellipseHeight));
  SelectObject(dc_, oldBrush);
  // The pen must be out of the context before it is deleted.
  SelectObject(dc_, oldPen);
  DeleteObject(outline);
}

void TGdiCanvas::ButtonFace(const TBounds& box, TButtonFace face) {
  RECT rect = ToRect(Device(box));
  if (theme_) {
    DrawThemeBackground(theme_, dc_, BP_PUSHBUTTON, kButtonStates[static_cast<int>(face)], &rect, nullptr);
    return;
  }
  // Without a theme only Down looks different; the hot face is drawn as the normal one.
  DrawFrameControl(dc_, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (face == TButtonFace::Down ? DFCS_PUSHED : 0));
}

}  // namespace forms::win32
