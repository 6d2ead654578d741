// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The form library's window on an HTML canvas: the page's one card, drawn by a 2D context
// (page_window.js is its page side). Of platform.h's IWindow:
//   SetClientSize, SetPosition       the card's size, and its place when the viewport has room
//                                    (a touch screen, or ?fit, fills the viewport instead)
//   SetRoundRectRegion               GDI's region as the canvas' clip path (region_outline.h)
//   TextExtent                       measured by the page from its faces' advances (page_canvas.js)
//   Invalidate, Show, Close          one repaint per animation frame; the card goes on Close
//   SetAccessibleTree, AccessibleNameChanged, Announce
//                                    the DOM mirror and its live region (web_mirror.h)
//   SetCaption                       not mapped: the page keeps its title, the program's name
//   SetDoubleBuffered                not needed: the browser shows each frame whole
//   VisualStyles                     the page's own light style, except under forced colours
//   DesktopColors                    forced colours (a contrast theme) and the browser's system
//                                    colours, else a standard light desktop's
// and feeds IWindowEvents: Paint each frame, MouseDown/Up/Move/Leave from the primary pointer,
// KeyPress from the page's keys. Not fed: CloseRequest (a page has no close button of its own)
// and TextMetricsChanged (the page's backing store follows the pixel density; text is measured
// in CSS pixels, which do not change with it).

#include <string>

#include "forms/platform.h"
#include "web_mirror.h"

namespace forms::web {

// The page's card as a form's native window. The page has room for one: the program's main window.
// Its events come from the page's script through the exported entry points in web_window.cpp.
class TWebWindow final : public IWindow {
 public:
  TWebWindow();
  ~TWebWindow() override;
  TWebWindow(const TWebWindow&) = delete;
  TWebWindow& operator=(const TWebWindow&) = delete;

  void SetEvents(IWindowEvents* events) override { events_ = events; }
  // The page keeps its own title, the program's name: a caption is a desktop title bar's text.
  void SetCaption(std::string_view) override {}
  void SetClientSize(int width, int height) override;
  // Where the card stands on the page when the viewport has room for it there.
  void SetPosition(int left, int top) override;
  void SetRoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                          int ellipseHeight) override;
  // The browser shows each frame whole once the animation frame that drew it ends, whatever this asks.
  void SetDoubleBuffered(bool) override {}
  // The page draws its own light button style, hover highlight included, except under forced
  // colours, where its buttons are plain faces in the desktop's colours.
  bool VisualStyles() const override { return !DesktopColors().HighContrast; }
  TDesktopColors DesktopColors() const override;
  TSize TextExtent(std::string_view text, const TFont& font) override;
  void Invalidate(const TBounds& box) override;
  void Show() override;
  void Close() override;
  void SetAccessibleTree(IAccessibleTree* tree) override;
  // The page's mirror follows at once, so that a live region speaks the new text.
  void AccessibleNameChanged(int id) override;
  // The mirror's live region speaks the words.
  void Announce(const TAnnouncement& announcement) override;

  // The window the page's events go to, or null once it is closed.
  static TWebWindow* Current();
  IWindowEvents* Events() const { return events_; }
  // Paints the whole card through the form; the page calls this in an animation frame.
  void PaintFrame();
  // Brings the screen-reader mirror up to date with what the card shows; the page calls this first
  // once main has returned (before the page has loaded, for a screen reader reads it then), and
  // after each frame. Until then the mirror neither follows nor announces.
  void SyncMirror();
  // A screen reader pressed the mirror's button of item id.
  void Press(int id);

 private:
  IWindowEvents* events_ = nullptr;
  IAccessibleTree* tree_ = nullptr;
  TWebMirror mirror_;
  bool shown_ = false;
  bool closed_ = false;
  bool mirrored_ = false;   // the mirror is built and follows the form
  const TDesktopColors* paintColours_ = nullptr;   // while a frame paints: the colours it was begun in
  int width_ = 0, height_ = 0;
};

}  // namespace forms::web
