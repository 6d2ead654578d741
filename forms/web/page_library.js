// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The functions the boundary calls into the page (declared in page_calls.h); each hands its
// arguments to the page's card, dtPage (page.js).
mergeInto(LibraryManager.library, {
  dt_page_set_size: function (width, height) { dtPage.setSize(width, height); },
  dt_page_set_position: function (left, top) { dtPage.setPosition(left, top); },
  dt_page_set_region: function (points, count) {
    dtPage.setRegion(Array.from(HEAP32.subarray(points >> 2, (points >> 2) + 2 * count)));
  },
  dt_page_show: function () { dtPage.show(); },
  dt_page_close: function () { dtPage.close(); },
  dt_page_invalidate: function (left, top, width, height) { dtPage.invalidate(left, top, width, height); },
  dt_page_text_extent: function (text, length, face, height, bold, width, lineHeight) {
    var extent = dtPage.textExtent(UTF8ToString(text, length), UTF8ToString(face), height, bold);
    HEAP32[width >> 2] = extent.width;
    HEAP32[lineHeight >> 2] = extent.height;
  },
  dt_page_set_clip: function (left, top, width, height) { dtPage.setClip(left, top, width, height); },
  dt_page_fill_rect: function (left, top, width, height, r, g, b) {
    dtPage.fillRect(left, top, width, height, r, g, b);
  },
  dt_page_text_out: function (x, y, text, length, face, height, bold, r, g, b) {
    dtPage.textOut(x, y, UTF8ToString(text, length), UTF8ToString(face), height, bold, r, g, b);
  },
  dt_page_round_rect: function (left, top, width, height, ellipseWidth, ellipseHeight, r, g, b, penWidth) {
    dtPage.roundRect(left, top, width, height, ellipseWidth, ellipseHeight, r, g, b, penWidth);
  },
  dt_page_button_face: function (left, top, width, height, face) {
    dtPage.buttonFace(left, top, width, height, face);
  },
  dt_page_mirror_begin: function (name, length) { dtPage.mirrorBegin(name ? UTF8ToString(name, length) : null); },
  dt_page_mirror_item: function (add, id, kind, name, nameLength, description, descriptionLength,
                                 left, top, width, height, visible, enabled) {
    dtPage.mirrorItem(add, id, kind, UTF8ToString(name, nameLength), UTF8ToString(description, descriptionLength),
                      left, top, width, height, visible, enabled);
  },
  dt_page_announce: function (text, length) { dtPage.announce(UTF8ToString(text, length)); },
});
