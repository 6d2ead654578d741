#include "gdi_canvas.h"

#include <vssym32.h>

namespace forms::win32 {

namespace {

RECT ToRect(const TBounds& box) { return {box.Left, box.Top, box.Right(), box.Bottom()}; }

}  // namespace

std::wstring Widen(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

COLORREF ToColorRef(TColor colour) {
  switch (colour.system) {
    case TColor::TSystem::WindowText: return GetSysColor(COLOR_WINDOWTEXT);
    case TColor::TSystem::GrayText: return GetSysColor(COLOR_GRAYTEXT);
    case TColor::TSystem::None: break;
  }
  return RGB(colour.r, colour.g, colour.b);
}

TGdiFonts::~TGdiFonts() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT TGdiFonts::Get(const TFont& font) {
  auto [it, added] = fonts_.try_emplace({font.Name, font.Height, font.Bold}, nullptr);
  if (added) {
    it->second = CreateFontW(-font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, Widen(font.Name).c_str());
  }
  return it->second;
}

TGdiCanvas::TGdiCanvas(HDC dc, TGdiFonts& fonts, HTHEME theme)
    : dc_(dc), fonts_(fonts), theme_(theme), saved_(SaveDC(dc)) {
  SetBkMode(dc_, TRANSPARENT);
}

TGdiCanvas::~TGdiCanvas() { RestoreDC(dc_, saved_); }

void TGdiCanvas::SetClip(const TBounds& box) {
  SelectClipRgn(dc_, nullptr);
  IntersectClipRect(dc_, box.Left, box.Top, box.Right(), box.Bottom());
}

void TGdiCanvas::FillRect(const TBounds& box, TColor colour) {
  const RECT rect = ToRect(box);
  SetDCBrushColor(dc_, ToColorRef(colour));
  ::FillRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void TGdiCanvas::TextOut(int x, int y, std::string_view text, const TFont& font) {
  const std::wstring wide = Widen(text);
  SelectObject(dc_, fonts_.Get(font));
  SetTextColor(dc_, ToColorRef(font.Color));
  TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

void TGdiCanvas::RoundRect(const TBounds& box, int ellipseWidth, int ellipseHeight, TColor pen, int penWidth) {
  HPEN outline = CreatePen(PS_INSIDEFRAME, penWidth, ToColorRef(pen));
  HGDIOBJ oldPen = SelectObject(dc_, outline);
  HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
  ::RoundRect(dc_, box.Left, box.Top, box.Right(), box.Bottom(), ellipseWidth, ellipseHeight);
  SelectObject(dc_, oldBrush);
  SelectObject(dc_, oldPen);
  DeleteObject(outline);
}

void TGdiCanvas::ButtonFace(const TBounds& box, TButtonFace face) {
  RECT rect = ToRect(box);
  if (theme_) {
    static constexpr int kStates[] = {PBS_NORMAL, PBS_HOT, PBS_PRESSED};  // by TButtonFace
    DrawThemeBackground(theme_, dc_, BP_PUSHBUTTON, kStates[static_cast<int>(face)], &rect, nullptr);
    return;
  }
  DrawFrameControl(dc_, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (face == TButtonFace::Down ? DFCS_PUSHED : 0));
}

}  // namespace forms::win32
