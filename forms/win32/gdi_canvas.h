// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Drawing on GDI for the Win32 window: fonts, colours, text and the canvas a form paints on
// (ICanvas of forms/platform.h: TGdiCanvas).

#include <windows.h>
#include <uxtheme.h>
#undef TextOut  // the form library's ICanvas::TextOut, not the Win32 macro

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "forms/dpi_scale.h"
#include "wide_text.h"
#include "forms/platform.h"

namespace forms::win32 {

// A colour as GDI draws it: its red, green and blue (a desktop colour the design names keeps the
// light desktop's value it stands for; TColorScheme has already decided what to draw).
COLORREF ToColorRef(TColor colour);

// The width of a text in device pixels, and where each of its UTF-16 units ends.
struct TTextWidths {
  int width = 0;
  std::vector<int> partial;
};
TTextWidths MeasureText(HDC dc, const std::wstring& text);

// The logical width a form sees for a text of this device width.
inline int LogicalTextWidth(const TDpiScale& scale, int deviceWidth) { return scale.LengthToLogical(deviceWidth); }

// The GDI fonts of one window at its monitor's pixel density, made on first use and kept until
// the window goes or moves to a monitor of another density; each name in the face chosen for it.
class TGdiFonts {
 public:
  explicit TGdiFonts(TDpiScale scale = TDpiScale()) : scale_(scale) {}
  TGdiFonts(const TGdiFonts&) = delete;
  TGdiFonts& operator=(const TGdiFonts&) = delete;
  ~TGdiFonts();

  // The font by name, character height (a negative lfHeight, in device pixels) and weight; the
  // colour is not its part.
  HFONT Get(const TFont& font);
  // Drops every font: those that follow are made for the new density.
  void SetScale(TDpiScale scale);
  const TDpiScale& Scale() const { return scale_; }

 private:
  void Release();

  TDpiScale scale_;
  std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
  std::map<std::string, std::wstring, std::less<>> faces_;   // font name -> face drawn
};

// The box one line of text takes in logical pixels, measured on dc in the fonts' density: the width
// TGdiCanvas::TextOut sets it across, and the font's line height.
TSize LogicalTextExtent(HDC dc, TGdiFonts& fonts, std::string_view text, const TFont& font);

// A form's canvas on a device context; restores the context as it found it when it goes.
class TGdiCanvas final : public ICanvas {
 public:
  // theme: the open "BUTTON" theme while visual styles are on, else null (classic faces). The
  // form's logical pixels are scaled to the device pixels of the fonts' density.
  TGdiCanvas(HDC dc, TGdiFonts& fonts, HTHEME theme);
  TGdiCanvas(const TGdiCanvas&) = delete;
  TGdiCanvas& operator=(const TGdiCanvas&) = delete;
  ~TGdiCanvas() override;

  void SetClip(const TBounds& box) override;
  void FillRect(const TBounds& box, TColor colour) override;
  void TextOut(int x, int y, std::string_view text, const TFont& font) override;
  void RoundRect(const TBounds& box, int ellipseWidth, int ellipseHeight, TColor pen, int penWidth) override;
  void ButtonFace(const TBounds& box, TButtonFace face) override;
  // In the theme's text colour for the face's state while visual styles are on, else COLOR_BTNTEXT.
  void ButtonCaption(int x, int y, std::string_view text, const TFont& font, TButtonFace face) override;

 private:
  void TextInColor(int x, int y, std::string_view text, const TFont& font, COLORREF colour);
  TBounds Device(const TBounds& box) const { return fonts_.Scale().ToDevice(box); }

  HDC dc_;
  TGdiFonts& fonts_;
  HTHEME theme_;
  int saved_;
};

}  // namespace forms::win32
