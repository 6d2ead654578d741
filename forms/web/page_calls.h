// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The page's script functions the boundary calls (defined in page_library.js). Colours are
// 0xRRGGBB; a colour below 0 is none.

#include <cstddef>

// The card (page_window.js).
extern "C" {
void dt_page_set_size(int width, int height);
void dt_page_set_position(int left, int top);
// The region's outline as a polygon of count points, x and y in turn.
void dt_page_set_region(const int* points, int count);
void dt_page_show();
void dt_page_close();
void dt_page_invalidate(int left, int top, int width, int height);
// The desktop's colours into colours[0..6]: high contrast (0 or 1), then Window, WindowText,
// ButtonFace, ButtonText, Highlight, HighlightText; returns how many it wrote (1: a standard
// light desktop, the rest unwritten).
int dt_page_desktop_colors(int* colours);
}

// Drawing and measuring (page_canvas.js). A face is a family's name from WebFace, which stays at
// its address for the program's life (the page reads each name once).
extern "C" {
// The advance width and the line height of one line of text; width and height are written back.
void dt_page_text_extent(const char* text, std::size_t length, const char* face, int height, int bold,
                         int* width, int* lineHeight);
void dt_page_set_clip(int left, int top, int width, int height);
void dt_page_fill_rect(int left, int top, int width, int height, int rgb);
void dt_page_text_out(int x, int y, const char* text, std::size_t length, const char* face, int height,
                      int bold, int rgb);
void dt_page_round_rect(int left, int top, int width, int height, int ellipseWidth, int ellipseHeight,
                        int rgb, int penWidth);
// A button face: a gradient from top to bottom, a rim, a sunken face's shade under its top edge, a
// hot face's highlight outline and its tint (in 255ths) over the face.
void dt_page_button_face(int left, int top, int width, int height, int faceTop, int faceBottom, int rim,
                         int shade, int highlight, int tint);
// A flat face of one colour in a rim rimWidth wide (the desktop's colours in high contrast).
void dt_page_plain_button_face(int left, int top, int width, int height, int face, int rim, int rimWidth);
}

// The screen-reader mirror (page_mirror.js): begin empties it and names the form (a null name: no
// mirror at all, and no landmark); item adds an element of that tag (add) or updates the one of
// that id; announce makes the mirror's live region speak text, once.
extern "C" {
void dt_page_mirror_begin(const char* name, std::size_t length);
void dt_page_mirror_item(int add, int id, const char* tag, const char* name, std::size_t nameLength,
                         const char* description, std::size_t descriptionLength, int left, int top,
                         int width, int height, int visible, int enabled);
void dt_page_announce(const char* text, std::size_t length);
}
