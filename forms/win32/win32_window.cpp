// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32_window.h"

#include <windowsx.h>

#include "monitor_dpi.h"

namespace forms::win32 {

namespace {

// Ties one native window to its C++ object and turns the window's messages into calls on the
// form's event interface. Creating the window stores the object's pointer in it, so WindowProc can
// pass later messages to Dispatch, which tries the mouse, then accessibility, then its own switch.
// Sizes, painting and the mouse use the drawing scale held by the fonts, places the monitor's
// scale, so a change of either must go through the methods that keep fonts, theme, size and region
// in step. Destruction clears the handle, which many methods test first.
constexpr wchar_t kClassName[] = L"TFormWindow";
constexpr DWORD kStyle = WS_POPUP;
constexpr DWORD kExStyle = 0;

// Which button a mouse message is about, and whether it is a press or a release.
struct TMouseMessage {
  UINT message;
  TMouseButton button;
  bool down;
};

// No CS_DBLCLKS on the class: the second press of a double click comes as a plain press.
constexpr TMouseMessage kMouseMessages[] = {
    {WM_LBUTTONDOWN, TMouseButton::Left, true},   {WM_LBUTTONUP, TMouseButton::Left, false},
    {WM_RBUTTONDOWN, TMouseButton::Right, true},  {WM_RBUTTONUP, TMouseButton::Right, false},
    {WM_MBUTTONDOWN, TMouseButton::Middle, true}, {WM_MBUTTONUP, TMouseButton::Middle, false},
};

// The button bits of a mouse message's wParam; HandleMouse keeps the capture while one of them is
// still set.
constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

ATOM RegisterWindowClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpszClassName = kClassName;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpfnWndProc = &TWin32Window::WindowProc;
  return RegisterClassExW(&windowClass);
}

}  // namespace

TWin32Window::TWin32Window() {
  // A function-local static, so the class is registered once, before the first window, and later
  // windows share it.
  static const ATOM windowClass = RegisterWindowClass();
  (void)windowClass;
  // WM_NCCREATE arrives inside this call and WindowProc sets hwnd_ from it, so the returned handle
  // is not needed. The style lacks WS_VISIBLE: the window stays hidden until Show.
  CreateWindowExW(kExStyle, kClassName, L"", kStyle, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr),
                  this);
  monitorScale_ = TDpiScale(WindowDpi(hwnd_));
  SetScale(monitorScale_.Dpi());
  // A memory DC compatible with the screen, not tied to the window, so text can be measured before
  // the window is shown.
  measureDc_ = CreateCompatibleDC(nullptr);
}

TWin32Window::~TWin32Window() {
  // DestroyWindow sends its messages before it returns; with the events cleared first, none of
  // them reaches the form.
  events_ = nullptr;
  if (hwnd_) DestroyWindow(hwnd_);
  if (buttonTheme_) CloseThemeData(buttonTheme_);
  DeleteDC(measureDc_);
}

void TWin32Window::SetEvents(IWindowEvents* events) { events_ = events; }

void TWin32Window::SetCaption(std::string_view text) { SetWindowTextW(hwnd_, Widen(text).c_str()); }

void TWin32Window::SetClientSize(int width, int height) {
  // Kept in logical pixels, since each change of density computes the device size from it again.
  clientSize_ = {width, height};
  RECT frame{0, 0, Scale().ToDevice(width), Scale().ToDevice(height)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Places the client area's corner, hence the frame offsets. It uses the monitor's scale even when
// the form is drawn smaller, because places belong to the desktop.
void TWin32Window::SetPosition(int left, int top) {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  SetWindowPos(hwnd_, nullptr, monitorScale_.ToDevice(left) + frame.left, monitorScale_.ToDevice(top) + frame.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32Window::SetRoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                                      int ellipseHeight) {
  // Remembered because a window region is in device pixels and must be built again at each new
  // density.
  region_ = TRoundRect{left, top, right, bottom, ellipseWidth, ellipseHeight};
  ApplyRegion();
}

void TWin32Window::ApplyRegion() {
  if (!region_ || !hwnd_) return;
  const TDpiScale& scale = Scale();
  const TRoundRect& shape = *region_;
  // The system owns the region from here on: it must not be freed.
  SetWindowRgn(hwnd_,
               CreateRoundRectRgn(scale.ToDevice(shape.left), scale.ToDevice(shape.top), scale.ToDevice(shape.right),
                                  scale.ToDevice(shape.bottom), scale.ToDevice(shape.ellipseWidth),
                                  scale.ToDevice(shape.ellipseHeight)),
               TRUE);
}

void TWin32Window::SetDoubleBuffered(bool on) { doubleBuffered_ = on; }

bool TWin32Window::VisualStyles() const { return !colors_.HighContrast && IsAppThemed() && IsThemeActive(); }

// With repaint false the window is redrawn only if a colour differs, as WM_SETTINGCHANGE also
// reports settings that have nothing to do with colours.
void TWin32Window::ReadColors(bool repaint) {
  const TDesktopColors before = colors_;
  colors_ = ReadDesktopColors();
  if (hwnd_ && (repaint || colors_ != before)) InvalidateRect(hwnd_, nullptr, FALSE);
}

TSize TWin32Window::TextExtent(std::string_view text, const TFont& font) {
  return LogicalTextExtent(measureDc_, fonts_, text, font);
}

void TWin32Window::Invalidate(const TBounds& box) {
  if (!hwnd_) return;   // closed: a null window would mean every window on the desktop
  const TBounds device = Scale().ToDevice(box);
  const RECT rect{device.Left, device.Top, device.Right(), device.Bottom()};
  InvalidateRect(hwnd_, &rect, FALSE);
}

TWorkArea TWin32Window::WorkArea() const {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!hwnd_ || !GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) return {};
  const RECT& work = monitor.rcWork;
  return {monitorScale_.InsideToLogical({work.left, work.top, work.right - work.left, work.bottom - work.top}),
          monitorScale_.Dpi()};
}

// Changes what Scale() returns but neither resizes nor repaints: the callers do that afterwards.
// The next themed paint opens the theme again at the new density.
void TWin32Window::SetScale(int dpi) {
  fonts_.SetScale(TDpiScale(dpi));
  if (hwnd_) KeepDrawnDpi(hwnd_, fonts_.Scale().Dpi());
  if (buttonTheme_) CloseThemeData(buttonTheme_);   // its parts are drawn for one density
  buttonTheme_ = nullptr;
}

// SetScale comes first, because the size and the region are computed from Scale(). On a 144 dpi
// monitor with a drawing density of 120, a client 400 wide takes 500 device pixels instead of 600,
// while a left of 100 stays at 150.
void TWin32Window::SetDrawingDpi(int dpi) {
  if (!hwnd_ || dpi == Scale().Dpi()) return;
  SetScale(dpi);
  SetClientSize(clientSize_.Width, clientSize_.Height);
  ApplyRegion();
  if (events_) events_->TextMetricsChanged();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void TWin32Window::Show() { ShowWindow(hwnd_, SW_SHOW); }

// The handle is null by the time DestroyWindow returns, so a second Close does nothing. The object
// itself lives on.
void TWin32Window::Close() {
  if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT CALLBACK TWin32Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<TWin32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    window->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<TWin32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return window ? window->Dispatch(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT TWin32Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleMouse(message, wParam, lParam)) return 0;
  if (LRESULT result; accessible_.HandleMessage(hwnd_, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything: nothing is cleared in between
    case WM_CHAR:
      HandleChar(static_cast<wchar_t>(wParam));
      return 0;
    case WM_CLOSE:
      // With events set, the form decides whether the window closes.
      if (events_) events_->CloseRequest();
      else DestroyWindow(hwnd_);
      return 0;
    case WM_GETDPISCALEDSIZE: {
      // The size the window takes at the new density, so that the rectangle WM_DPICHANGED
      // suggests is exact.
      const TDpiScale scale(LOWORD(wParam));
      auto* size = reinterpret_cast<SIZE*>(lParam);
      RECT frame{0, 0, scale.ToDevice(clientSize_.Width), scale.ToDevice(clientSize_.Height)};
      AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
      *size = {frame.right - frame.left, frame.bottom - frame.top};
      // TRUE makes the system use this size instead of scaling the old one linearly.
      return TRUE;
    }
    case WM_DPICHANGED:
      ChangeDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DISPLAYCHANGE:   // the monitor's resolution changed
      if (events_) events_->ScreenChanged();
      return 0;
    case WM_SYSCOLORCHANGE:
      ReadColors(true);
      return 0;
    case WM_SETTINGCHANGE:   // among them SPI_SETHIGHCONTRAST
      ReadColors(false);
      if (wParam == SPI_SETWORKAREA && events_) events_->ScreenChanged();   // the task bar moved or grew
      return 0;
    case WM_THEMECHANGED:
      colors_ = ReadDesktopColors();
      if (buttonTheme_) CloseThemeData(buttonTheme_);
      buttonTheme_ = nullptr;
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_DESTROY:
      // Ends RunMessageLoop with exit code 0.
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      // The handle is copied because the last steps still need it after hwnd_ is null. Zeroing the
      // user data then keeps later messages from reaching the object.
      HWND hwnd = hwnd_;
      hwnd_ = nullptr;
      accessible_.Disconnect(hwnd);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// On a monitor of another density the window starts at that density; the form then fits it anew.
void TWin32Window::ChangeDpi(int dpi, const RECT& suggested) {
  // Both scales take the new density, which drops any lower one set by SetDrawingDpi;
  // ScreenChanged below lets the form choose again.
  monitorScale_ = TDpiScale(dpi);
  SetScale(dpi);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ApplyRegion();
  if (events_) events_->TextMetricsChanged();
  if (events_) events_->ScreenChanged();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

bool TWin32Window::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // Signed coordinates matter: during a capture the pointer may be left of or above the window,
  // and LOWORD would read -5 as 65531.
  const int x = Scale().PointToLogical(GET_X_LPARAM(lParam)), y = Scale().PointToLogical(GET_Y_LPARAM(lParam));
  if (message == WM_MOUSEMOVE) {
    // A leave request is used up by one WM_MOUSELEAVE, so the first move afterwards asks again. A
    // failed request leaves the flag false and is retried on the next move.
    if (!trackingLeave_) {
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
      trackingLeave_ = TrackMouseEvent(&track);
    }
    if (events_) events_->MouseMove(x, y);
    return true;
  }
  if (message == WM_MOUSELEAVE) {
    trackingLeave_ = false;
    if (events_) events_->MouseLeave();
    return true;
  }
  for (const TMouseMessage& mouse : kMouseMessages) {
    if (mouse.message != message) continue;
    // The capture brings the release here even if the pointer has left the window. With left and
    // right both held, releasing right still carries MK_LBUTTON and keeps the capture; releasing
    // left then ends it.
    if (mouse.down) SetCapture(hwnd_);
    else if (!(wParam & kAnyButton)) ReleaseCapture();
    if (events_) {
      if (mouse.down) events_->MouseDown(mouse.button, x, y);
      else events_->MouseUp(mouse.button, x, y);
    }
    return true;
  }
  return false;
}

// Joins surrogate pairs: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low half
// without a high one is dropped, and so is a high half followed by an ordinary character.
void TWin32Window::HandleChar(wchar_t unit) {
  char32_t character = unit;
  if (IS_HIGH_SURROGATE(unit)) {
    highSurrogate_ = unit;
    return;
  }
  if (IS_LOW_SURROGATE(unit)) {
    if (!highSurrogate_) return;
    character = 0x10000 + ((char32_t(highSurrogate_) - 0xD800) << 10) + (char32_t(unit) - 0xDC00);
  }
  highSurrogate_ = 0;
  if (events_) events_->KeyPress(character);
}

void TWin32Window::Paint() {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(hwnd_, &paint);
  if (!doubleBuffered_) {
    PaintOn(screen);
  } else {
    // The frame is composed in memory and copied to the screen in one step.
    RECT client;
    GetClientRect(hwnd_, &client);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would give a
    // monochrome frame.
    HBITMAP frame = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, frame);
    PaintOn(memory);
    // The whole client area is drawn in memory, but only the part that needs repainting is copied.
    const RECT& dirty = paint.rcPaint;
    BitBlt(screen, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, memory,
           dirty.left, dirty.top, SRCCOPY);
    // A bitmap cannot be deleted properly while selected into a DC, so the old one goes back
    // first.
    SelectObject(memory, old);
    DeleteObject(frame);
    DeleteDC(memory);
  }
  EndPaint(hwnd_, &paint);
}

void TWin32Window::PaintOn(HDC dc) {
  if (!events_) return;
  HTHEME theme = nullptr;
  if (VisualStyles()) {
    // Opened only when needed and kept for later paints; SetScale and WM_THEMECHANGED drop it.
    if (!buttonTheme_) buttonTheme_ = OpenThemeForDpi(hwnd_, L"BUTTON", Scale().Dpi());
    theme = buttonTheme_;
  }
  TGdiCanvas canvas(dc, fonts_, theme);
  events_->Paint(canvas);
}

int RunMessageLoop() {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Produces the WM_CHAR messages that HandleChar depends on.
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace forms::win32
