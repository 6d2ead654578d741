// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The functions the boundary calls into the page (declared in page_calls.h); each hands its
// arguments to the page's card (dtCard, page_window.js), its drawing (dtCanvas, page_canvas.js) or
// its screen-reader mirror (dtMirror, page_mirror.js).
mergeInto(LibraryManager.library, {
  dt_page_set_size: function (width, height) { dtCard.setSize(width, height); },
  dt_page_set_position: function (left, top) { dtCard.setPosition(left, top); },
  dt_page_set_region: function (points, count) {
    dtCard.setRegion(Array.from(HEAP32.subarray(points >> 2, (points >> 2) + 2 * count)));
  },
  dt_page_show: function () { dtCard.show(); },
  dt_page_close: function () { dtCard.close(); },
  dt_page_invalidate: function (left, top, width, height) { dtCard.invalidate(left, top, width, height); },
  dt_page_desktop_colors: function (colours) {
    var read = dtCard.desktopColours();
    for (var i = 0; i < read.length; i++) HEAP32[(colours >> 2) + i] = read[i];
    return read.length;
  },

  dt_page_text_extent: function (text, length, face, height, bold, width, lineHeight) {
    var extent = dtCanvas.textExtent(UTF8ToString(text, length), dtFamilyName(face), height, bold);
    HEAP32[width >> 2] = extent.width;
    HEAP32[lineHeight >> 2] = extent.height;
  },
  dt_page_set_clip: function (left, top, width, height) { dtCanvas.setClip(left, top, width, height); },
  dt_page_fill_rect: function (left, top, width, height, rgb) { dtCanvas.fillRect(left, top, width, height, rgb); },
  dt_page_text_out: function (x, y, text, length, face, height, bold, rgb) {
    dtCanvas.textOut(x, y, UTF8ToString(text, length), dtFamilyName(face), height, bold, rgb);
  },
  dt_page_round_rect: function (left, top, width, height, ellipseWidth, ellipseHeight, rgb, penWidth) {
    dtCanvas.roundRect(left, top, width, height, ellipseWidth, ellipseHeight, rgb, penWidth);
  },
  dt_page_plain_button_face: function (left, top, width, height, face, rim, rimWidth) {
    dtCanvas.plainButtonFace(left, top, width, height, face, rim, rimWidth);
  },
  dt_page_button_face: function (left, top, width, height, faceTop, faceBottom, rim, shade, highlight, tint) {
    dtCanvas.buttonFace(left, top, width, height, faceTop, faceBottom, rim, shade, highlight, tint);
  },

  dt_page_mirror_begin: function (name, length) { dtMirror.begin(name ? UTF8ToString(name, length) : null); },
  dt_page_mirror_item: function (add, id, tag, name, nameLength, description, descriptionLength,
                                 left, top, width, height, visible, enabled) {
    dtMirror.item(add, id, UTF8ToString(tag), UTF8ToString(name, nameLength), UTF8ToString(description, descriptionLength),
                  left, top, width, height, visible, enabled);
  },
  dt_page_announce: function (text, length) { dtMirror.announce(UTF8ToString(text, length)); },
});
