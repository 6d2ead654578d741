// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the end-to-end scripts know of the main window, printed from its layout table so that they
// never keep a copy: one line "NAME LEFT TOP WIDTH HEIGHT" for the window (its place on the screen
// and its client size) and then for each control (its box in the client area); with --region
// WIDTH HEIGHT, the window's region at that size in device pixels instead, one band a line:
// "TOP BOTTOM LEFT RIGHT" (rows TOP .. BOTTOM - 1, columns LEFT .. RIGHT - 1), its corners' ellipse
// scaled as the window is.
//   layout_dump
//   layout_dump --region 590 918

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "forms/round_rect_bands.h"
#include "layout.h"

namespace {

// A logical length in device pixels at percent.
int Device(int length, int percent) { return (length * percent + 50) / 100; }

void PrintBox(std::string_view name, int left, int top, int width, int height) {
  std::printf("%.*s %d %d %d %d\n", static_cast<int>(name.size()), name.data(), left, top, width, height);
}

}  // namespace

int main(int argc, char** argv) {
  const TFormLayout& form = Form1Layout();
  if (argc == 3 && std::strcmp(argv[1], "--region") == 0) {
    const int percent = std::atoi(argv[2]);
    const int ellipse = Device(form.RegionEllipse, percent);
    for (const forms::TRegionBand& band : forms::RoundRectBands(
             0, 0, Device(form.ClientWidth, percent), Device(form.ClientHeight, percent), ellipse, ellipse))
      std::printf("%d %d %d %d\n", band.Top, band.Bottom, band.Left, band.Right);
    return 0;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--region PERCENT]\n", argv[0]);
    return 2;
  }
  PrintBox(form.Caption, form.Left, form.Top, form.ClientWidth, form.ClientHeight);
  for (const TLayoutRow& row : Form1Controls()) PrintBox(row.Name, row.Left, row.Top, row.Width, row.Height);
  return 0;
}
