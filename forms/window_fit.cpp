// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fit.h"

#include <algorithm>

namespace forms {

namespace {

// The fewest logical pixels at `scale` whose device pixels hold `device` device pixels.
int LogicalToHold(const TDpiScale& scale, int device) {
  int logical = scale.LengthToLogical(device);
  while (logical > 0 && scale.ToDevice(logical - 1) >= device) --logical;
  while (scale.ToDevice(logical) < device) ++logical;
  return logical;
}

// A place along one axis for a window `length` logical and `device` device pixels long, between
// the logical edges first and end: design where it fits there, else the nearest place where its
// device pixels too lie inside (a platform maps a place and a size each to device pixels).
int PlaceAlong(const TDpiScale& screen, int design, int length, int device, int first, int end) {
  int place = std::max(first, std::min(design, end - length));
  while (place > first && screen.ToDevice(place) + device > screen.ToDevice(end)) --place;
  return place;
}

}  // namespace

TSize DrawnSize(TSize client, int drawnDpi, int screenDpi) {
  if (drawnDpi == screenDpi) return client;
  const TDpiScale drawn(drawnDpi), screen(screenDpi);
  return {LogicalToHold(screen, drawn.ToDevice(client.Width)), LogicalToHold(screen, drawn.ToDevice(client.Height))};
}

TWindowFit FitWindow(const TBounds& design, const TWorkArea& area) {
  const TDpiScale screen(area.Dpi);
  TWindowFit fit{design.Left, design.Top, design.Width, design.Height, screen.Dpi()};
  const TBounds& room = area.Box;
  if (room.Width <= 0 || room.Height <= 0) return fit;
  if (design.Left >= room.Left && design.Top >= room.Top && design.Right() <= room.Right() &&
      design.Bottom() <= room.Bottom())
    return fit;
  // The work area's size in device pixels (its edges mapped, and its length: the smaller, so that
  // the window fits in logical pixels too), and the highest density at which the window fits it.
  const TBounds edges = screen.ToDevice(room);
  const int roomWidth = std::min(edges.Width, screen.ToDevice(room.Width));
  const int roomHeight = std::min(edges.Height, screen.ToDevice(room.Height));
  const auto fits = [&](int dpi) {
    const TDpiScale drawn(dpi);
    return drawn.ToDevice(design.Width) <= roomWidth && drawn.ToDevice(design.Height) <= roomHeight;
  };
  int dpi = screen.Dpi();
  if (design.Width > room.Width || design.Height > room.Height || !fits(dpi)) {
    do --dpi;
    while (dpi > 1 && !fits(dpi));
  }
  const TDpiScale drawn(dpi);
  const TSize size = DrawnSize({design.Width, design.Height}, dpi, screen.Dpi());
  fit = {PlaceAlong(screen, design.Left, size.Width, drawn.ToDevice(design.Width), room.Left, room.Right()),
         PlaceAlong(screen, design.Top, size.Height, drawn.ToDevice(design.Height), room.Top, room.Bottom()),
         size.Width, size.Height, dpi};
  return fit;
}

}  // namespace forms
