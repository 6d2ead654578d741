#pragma once
// Drawing on GDI for the Win32 window: fonts, colours, text and the canvas a form paints on.

#include <windows.h>
#include <uxtheme.h>
#undef TextOut  // the form library's ICanvas::TextOut, not the Win32 macro

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "forms/platform.h"

namespace forms::win32 {

// UTF-8 as the Win32 calls take it, UTF-16.
std::wstring Widen(std::string_view text);

// A colour as GDI draws it; the desktop's own colours come from the system.
COLORREF ToColorRef(TColor colour);

// The GDI fonts of one window, made on first use and kept until the window goes.
class TGdiFonts {
 public:
  TGdiFonts() = default;
  TGdiFonts(const TGdiFonts&) = delete;
  TGdiFonts& operator=(const TGdiFonts&) = delete;
  ~TGdiFonts();

  // The font by name, character height (a negative lfHeight) and weight; the colour is not its part.
  HFONT Get(const TFont& font);

 private:
  std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
};

// A form's canvas on a device context; restores the context as it found it when it goes.
class TGdiCanvas final : public ICanvas {
 public:
  // theme: the open "BUTTON" theme while visual styles are on, else null (classic faces).
  TGdiCanvas(HDC dc, TGdiFonts& fonts, HTHEME theme);
  TGdiCanvas(const TGdiCanvas&) = delete;
  TGdiCanvas& operator=(const TGdiCanvas&) = delete;
  ~TGdiCanvas() override;

  void SetClip(const TBounds& box) override;
  void FillRect(const TBounds& box, TColor colour) override;
  void TextOut(int x, int y, std::string_view text, const TFont& font) override;
  void RoundRect(const TBounds& box, int ellipseWidth, int ellipseHeight, TColor pen, int penWidth) override;
  void ButtonFace(const TBounds& box, TButtonFace face) override;

 private:
  HDC dc_;
  TGdiFonts& fonts_;
  HTHEME theme_;
  int saved_;
};

}  // namespace forms::win32
