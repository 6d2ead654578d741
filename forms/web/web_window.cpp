// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web_window.h"

#include <emscripten/emscripten.h>

#include <iterator>
#include <vector>

#include "page_calls.h"
#include "region_outline.h"
#include "web_canvas.h"

namespace forms::web {

namespace {

TWebWindow* current = nullptr;

// The pointer's buttons as the page numbers them (PointerEvent.button).
constexpr TMouseButton kPageButtons[] = {TMouseButton::Left, TMouseButton::Middle, TMouseButton::Right};

// The events of the page's window, or null once it is closed.
IWindowEvents* CurrentEvents() {
  TWebWindow* window = TWebWindow::Current();
  return window ? window->Events() : nullptr;
}

// The mouse button of a PointerEvent.button, if it is one the form knows.
const TMouseButton* PageButton(int button) {
  return button >= 0 && button < static_cast<int>(std::size(kPageButtons)) ? &kPageButtons[button] : nullptr;
}

}  // namespace

TWebWindow::TWebWindow() { current = this; }

TWebWindow::~TWebWindow() {
  if (current == this) current = nullptr;
}

TWebWindow* TWebWindow::Current() { return current; }

void TWebWindow::SetClientSize(int width, int height) {
  width_ = width;
  height_ = height;
  dt_page_set_size(width, height);
}

void TWebWindow::SetPosition(int left, int top) { dt_page_set_position(left, top); }

void TWebWindow::SetRoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                                    int ellipseHeight) {
  const std::vector<TOutlinePoint> outline =
      RoundRectOutline(left, top, right, bottom, ellipseWidth, ellipseHeight);
  std::vector<int> coordinates;
  coordinates.reserve(outline.size() * 2);
  for (const TOutlinePoint& point : outline) {
    coordinates.push_back(point.x);
    coordinates.push_back(point.y);
  }
  dt_page_set_region(coordinates.data(), static_cast<int>(outline.size()));
}

TDesktopColors TWebWindow::DesktopColors() const {
  if (paintColours_) return *paintColours_;
  int read[7] = {};
  TDesktopColors colours;
  if (dt_page_desktop_colors(read) < 7 || !read[0]) return colours;
  const auto colour = [](int rgb) {
    return TColor{static_cast<std::uint8_t>(rgb >> 16 & 255), static_cast<std::uint8_t>(rgb >> 8 & 255),
                  static_cast<std::uint8_t>(rgb & 255)};
  };
  colours.HighContrast = true;
  colours.Window = colour(read[1]);
  colours.WindowText = colour(read[2]);
  colours.ButtonFace = colour(read[3]);
  colours.ButtonText = colour(read[4]);
  colours.Highlight = colour(read[5]);
  colours.HighlightText = colour(read[6]);
  return colours;
}

TSize TWebWindow::TextExtent(std::string_view text, const TFont& font) {
  TSize size;
  dt_page_text_extent(text.data(), text.size(), WebFace(font.Name).c_str(), font.Height, font.Bold,
                      &size.Width, &size.Height);
  return size;
}

void TWebWindow::Invalidate(const TBounds& box) {
  // Until the card is shown nothing is drawn, and showing it asks for the whole card.
  if (!shown_ || box.Width <= 0 || box.Height <= 0) return;
  dt_page_invalidate(box.Left, box.Top, box.Width, box.Height);
}

void TWebWindow::Show() {
  if (closed_) return;
  shown_ = true;
  dt_page_show();
  dt_page_invalidate(0, 0, width_, height_);
}

void TWebWindow::SetAccessibleTree(IAccessibleTree* tree) {
  tree_ = tree;
  if (!closed_) mirror_.SetTree(tree);
}

void TWebWindow::AccessibleNameChanged(int) {
  if (shown_ && mirrored_) mirror_.Sync();
}

void TWebWindow::Announce(const TAnnouncement& announcement) {
  if (shown_ && mirrored_) mirror_.Announce(announcement);
}

void TWebWindow::Press(int id) {
  if (shown_ && tree_) tree_->Press(id);
}

void TWebWindow::Close() {
  if (closed_) return;
  closed_ = true;
  shown_ = false;
  events_ = nullptr;
  mirror_.SetTree(nullptr);
  if (current == this) current = nullptr;
  dt_page_close();
}

void TWebWindow::PaintFrame() {
  if (!shown_ || !events_) return;
  const TDesktopColors colours = DesktopColors();
  TWebCanvas canvas(colours);
  paintColours_ = &colours;   // the page's colours cannot change while a frame paints
  events_->Paint(canvas);
  paintColours_ = nullptr;
}

void TWebWindow::SyncMirror() {
  if (!shown_) return;
  mirrored_ = true;
  mirror_.Sync();
}

}  // namespace forms::web

// The entry points of the page's script: one animation frame's paint, the pointer and the keys.
extern "C" {

EMSCRIPTEN_KEEPALIVE void dt_web_paint() {
  if (forms::web::TWebWindow* window = forms::web::TWebWindow::Current()) window->PaintFrame();
}

// The primary pointer went down, came up, moved (or came in), or left; button as
// PointerEvent.button, x and y in client pixels.
EMSCRIPTEN_KEEPALIVE void dt_web_pointer_down(int button, int x, int y) {
  forms::IWindowEvents* events = forms::web::CurrentEvents();
  if (const forms::TMouseButton* pressed = forms::web::PageButton(button); events && pressed)
    events->MouseDown(*pressed, x, y);
}

EMSCRIPTEN_KEEPALIVE void dt_web_pointer_up(int button, int x, int y) {
  forms::IWindowEvents* events = forms::web::CurrentEvents();
  if (const forms::TMouseButton* released = forms::web::PageButton(button); events && released)
    events->MouseUp(*released, x, y);
}

EMSCRIPTEN_KEEPALIVE void dt_web_pointer_move(int x, int y) {
  if (forms::IWindowEvents* events = forms::web::CurrentEvents()) events->MouseMove(x, y);
}

EMSCRIPTEN_KEEPALIVE void dt_web_pointer_leave() {
  if (forms::IWindowEvents* events = forms::web::CurrentEvents()) events->MouseLeave();
}

// After a frame: the screen-reader mirror follows what it showed.
EMSCRIPTEN_KEEPALIVE void dt_web_mirror() {
  if (forms::web::TWebWindow* window = forms::web::TWebWindow::Current()) window->SyncMirror();
}

// A screen reader pressed the mirror's button of accessible item id.
EMSCRIPTEN_KEEPALIVE void dt_web_press(int id) {
  if (forms::web::TWebWindow* window = forms::web::TWebWindow::Current()) window->Press(id);
}

// A typed character as a Unicode code point (Esc 27, Enter 13, Backspace 8).
EMSCRIPTEN_KEEPALIVE void dt_web_key(int character) {
  if (forms::IWindowEvents* events = forms::web::CurrentEvents()) events->KeyPress(static_cast<char32_t>(character));
}

}  // extern "C"
