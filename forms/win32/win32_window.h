// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The form library's native window on the Win32 API, and the program's message loop. What the
// Win32 boundary implements of forms/platform.h, and where:
//   IWindow        TWin32Window (here): a WS_POPUP window at the monitor's density (WM_DPICHANGED)
//     SetCaption, SetClientSize, SetPosition   SetWindowTextW, SetWindowPos in device pixels
//     SetRoundRectRegion                       SetWindowRgn(CreateRoundRectRgn), scaled with the window
//     SetDoubleBuffered                        each WM_PAINT composed in a memory DC, then one BitBlt
//     VisualStyles                             uxtheme's IsAppThemed and IsThemeActive
//     TextExtent                               GetTextExtentExPointW in the window's GDI fonts
//     Invalidate, Show, Close                  InvalidateRect, ShowWindow, DestroyWindow
//     WorkArea                                 the monitor's rcWork (GetMonitorInfoW), in logical pixels
//     SetDrawingDpi                            the window's GDI fonts, size, region and mouse at that
//                                              density; places stay at the monitor's
//     SetAccessibleTree, AccessibleNameChanged, Announce
//                                              MSAA: TMsaaBridge (msaa.h), TAccessibleClient
//                                              (accessible_client.h)
//   IWindowEvents  fed from WM_PAINT, WM_{L,R,M}BUTTON{DOWN,UP}, WM_MOUSEMOVE and WM_MOUSELEAVE,
//                  WM_CHAR (UTF-16 pairs joined), WM_CLOSE, WM_DPICHANGED (TextMetricsChanged,
//                  ScreenChanged), WM_DISPLAYCHANGE and WM_SETTINGCHANGE's SPI_SETWORKAREA
//                  (ScreenChanged)
//   ICanvas        TGdiCanvas (gdi_canvas.h): GDI, and uxtheme or classic button faces

#include <optional>

#include "desktop_colors.h"
#include "gdi_canvas.h"
#include "msaa.h"

namespace forms::win32 {

// One borderless top-level window (WS_POPUP: no frame, caption bar or system menu) that a form drives,
// in the form's logical pixels scaled to the density of the monitor it is on.
class TWin32Window final : public IWindow {
 public:
  TWin32Window();
  TWin32Window(const TWin32Window&) = delete;
  TWin32Window& operator=(const TWin32Window&) = delete;
  ~TWin32Window() override;

  void SetEvents(IWindowEvents* events) override;
  void SetCaption(std::string_view text) override;
  void SetClientSize(int width, int height) override;
  void SetPosition(int left, int top) override;
  void SetRoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                          int ellipseHeight) override;
  void SetDoubleBuffered(bool on) override;
  // Off while High Contrast is on: the buttons are then drawn in the system's colours, classic.
  bool VisualStyles() const override;
  TDesktopColors DesktopColors() const override { return colors_; }
  TSize TextExtent(std::string_view text, const TFont& font) override;
  void Invalidate(const TBounds& box) override;
  // The work area (rcWork) of the window's monitor, in logical pixels at the monitor's density.
  TWorkArea WorkArea() const override;
  void SetDrawingDpi(int dpi) override;
  void Show() override;
  void Close() override;
  void SetAccessibleTree(IAccessibleTree* tree) override { accessible_.SetTree(tree); }
  void AccessibleNameChanged(int id) override { accessible_.NameChanged(hwnd_, id); }
  void Announce(const TAnnouncement& announcement) override { accessible_.Announce(hwnd_, announcement); }

  // The native handle; null once the window is closed.
  HWND Handle() const { return hwnd_; }

  // The window class's procedure: hands each message to its window.
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  bool HandleMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleChar(wchar_t unit);
  void Paint();
  void PaintOn(HDC dc);
  // The density the form is drawn at (sizes, painting, the mouse), and its monitor's (places).
  const TDpiScale& Scale() const { return fonts_.Scale(); }
  void SetScale(int dpi);
  void ApplyRegion();
  void ChangeDpi(int dpi, const RECT& suggested);
  // Reads the desktop's colours again (they or High Contrast changed) and repaints if they did.
  void ReadColors(bool repaint);

  // The round rectangle the window is shaped to, in logical pixels.
  struct TRoundRect {
    int left, top, right, bottom, ellipseWidth, ellipseHeight;
  };

  HWND hwnd_ = nullptr;
  IWindowEvents* events_ = nullptr;
  TMsaaBridge accessible_;            // what screen readers see of the form
  TGdiFonts fonts_;                   // at the density the window is drawn at
  TDpiScale monitorScale_;            // the density of the window's monitor
  TSize clientSize_;                  // logical pixels
  TDesktopColors colors_ = ReadDesktopColors();
  std::optional<TRoundRect> region_;
  HDC measureDc_ = nullptr;           // where TextExtent selects its fonts
  HTHEME buttonTheme_ = nullptr;      // opened on first themed paint, dropped when the theme changes
  bool doubleBuffered_ = false;
  bool trackingLeave_ = false;        // TrackMouseEvent asked for WM_MOUSELEAVE
  wchar_t highSurrogate_ = 0;         // first half of a character typed as two UTF-16 units
};

// Runs the thread's message loop until the main window is destroyed; returns the exit code.
int RunMessageLoop();

}  // namespace forms::win32
