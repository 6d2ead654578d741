// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_connection.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace forms::qt {

namespace {

// Borrowed from Qt and not closed here; null until WatchDisplayConnection finds an X11 connection.
// Atomic, so storing and reading the pointer may happen on different threads.
std::atomic<xcb_connection_t*> watched{nullptr};

}  // namespace

// Needs the QGuiApplication to exist: before that, or on a platform other than X11, it stores null
// and DisplayConnectionLost answers false.
void WatchDisplayConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  watched = x11 ? x11->connection() : nullptr;
}

// Empty when the default visual will do or there is no X11 screen to judge; otherwise a
// description such as "8-bit PseudoColor".
std::string UnpaintableVisual() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return {};
  // The screen DISPLAY names (":0.1" is screen 1), and its default visual.
  int number = 0;
  const char* display = std::getenv("DISPLAY");
  char* host = nullptr;
  int displayNumber = 0;
  if (!display || !xcb_parse_display(display, &host, &displayNumber, &number)) number = 0;
  // The parser allocates host; it is still null if DISPLAY is unset, and freeing null does
  // nothing.
  std::free(host);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // Screen 1 takes one step; a number past the last screen leaves rem at 0.
  for (; screens.rem && number > 0; --number) xcb_screen_next(&screens);
  if (!screens.rem) return {};
  const xcb_screen_t* screen = screens.data;
  for (xcb_depth_iterator_t depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
    for (xcb_visualtype_iterator_t visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
         xcb_visualtype_next(&visuals)) {
      if (visuals.data->visual_id != screen->root_visual) continue;
      const int depth = depths.data->depth;
      const std::uint8_t kind = visuals.data->_class;
      if ((kind == XCB_VISUAL_CLASS_TRUE_COLOR || kind == XCB_VISUAL_CLASS_DIRECT_COLOR) && depth >= 15) return {};
      // Indexed by the X11 visual class, StaticGray being 0 and DirectColor 5.
      static constexpr const char* kClasses[] = {"StaticGray", "GrayScale", "StaticColor", "PseudoColor", "TrueColor",
                                                 "DirectColor"};
      return std::to_string(depth) + "-bit " + (kind < std::size(kClasses) ? kClasses[kind] : "colour");
    }
  }
  return {};
}

bool DisplayConnectionLost() {
  // Loaded once, so the null test and the query see the same pointer.
  xcb_connection_t* connection = watched;
  return connection && xcb_connection_has_error(connection) != 0;
}

}  // namespace forms::qt
