// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of web_canvas.cpp (ICanvas) and of IWindow::TextExtent: drawing one frame on
// the card's 2D context, and measuring text, in the faces the page ships as outlines.
//   ICanvas::SetClip, FillRect, TextOut, RoundRect   as GDI draws them, on whole client pixels
//   ICanvas::ButtonFace, ButtonCaption               the face's colours come from web_canvas.cpp
//   IWindow::TextExtent                              the advance width and the line's height

// A face the page ships (embed_fonts.py): family, weight, em size and line metrics in ems from its
// element's data attributes; its characters, advances, kerning and outlines in the element's
// comment, deflated where the element says data-packed (assemble_page.py). The faces come after
// the page's script, and are found once the page has read them, before the program starts
// (dtStart, page_window.js); each is unpacked and read the first time it is used.
var dtFaces = [];
function dtFindFaces() {
  dtFaces = Array.prototype.map.call(document.querySelectorAll('.dt-font'), function (element) {
    return { family: element.dataset.family, weight: element.dataset.weight, em: Number(element.dataset.em),
             ascent: Number(element.dataset.ascent), descent: Number(element.dataset.descent),
             element: element, characters: null };
  });
}
function dtReadFace(face) {
  if (face.characters !== null) return face;
  var element = face.element, text = element.firstChild.data;
  if (element.hasAttribute('data-packed')) text = new TextDecoder('latin1').decode(dtUnpack(dtBase64(text)));
  var lines = text.split('\n');
  face.advances = JSON.parse('[' + lines[1] + ']');
  face.kerningPairs = JSON.parse('"' + lines[2] + '"');
  face.kerningValues = JSON.parse('[' + lines[3] + ']');
  face.outlines = lines[4].split(';');
  face.paths = [];
  face.characters = JSON.parse('"' + lines[0] + '"');
  return face;
}

// A family's name as the program hands it over (web_canvas.cpp's WebFace): one of the few names
// it resolves every font to, each at one address in the program's memory for the program's life,
// so each is read out of that memory once.
var dtFamilyNames = {};
function dtFamilyName(address) {
  return dtFamilyNames[address] || (dtFamilyNames[address] = UTF8ToString(address));
}

// What a face's kerning adds to the first character's advance before the second, in font units.
function dtKerning(face, first, second) {
  var pair = first + second, at = face.kerningPairs.indexOf(pair);
  while (at > 0 && at % 2) at = face.kerningPairs.indexOf(pair, at + 1);   // a pair starts at an even place
  return at < 0 ? 0 : face.kerningValues[at / 2];
}

var dtCanvas = (function () {
  var context = null;   // the card's, once it exists (dtCard attaches it)

  // A font as the canvas names it, for what the page's faces lack.
  function cssFont(family, height, bold) {
    return (bold ? 'bold ' : '') + height + 'px "' + family + '"';
  }
  function cssColour(rgb) {
    return 'rgb(' + (rgb >> 16 & 255) + ',' + (rgb >> 8 & 255) + ',' + (rgb & 255) + ')';
  }

  // The face the page ships for a family and weight, or null.
  function shippedFace(family, bold) {
    var weight = bold ? '700' : '400';
    for (var i = 0; i < dtFaces.length; i++) {
      if (dtFaces[i].family === family && dtFaces[i].weight === weight) return dtReadFace(dtFaces[i]);
    }
    return null;
  }

  // A face's ascent and descent in pixels at a size, as the desktops round them; a face the page
  // does not ship (null) takes the browser's for the font.
  function lineMetrics(face, size, font) {
    if (face) return { ascent: Math.round(face.ascent * size), descent: Math.round(face.descent * size) };
    var metrics = measure('', font);
    return { ascent: Math.round(metrics.fontBoundingBoxAscent), descent: Math.round(metrics.fontBoundingBoxDescent) };
  }

  // The writing system a character belongs to, as the browser splits a text into runs: Latin,
  // Cyrillic, or neither (digits, signs, spaces), which goes with the run it stands in.
  function writingSystem(code) {
    if ((code >= 0x41 && code <= 0x5a) || (code >= 0x61 && code <= 0x7a) || (code >= 0xc0 && code <= 0x24f)) return 1;
    if (code >= 0x400 && code <= 0x52f) return 2;
    return 0;
  }

  // A text laid out in a face: each character's glyph (its index in the face, -1 for one the
  // face lacks, which the browser measures and draws) and the pen's place before it in font
  // units, kerned as the face says within a run of one writing system (as the browser shapes it,
  // run by run); and where the pen ends.
  function layOut(text, face, size, font) {
    var characters = Array.from(text), systems = characters.map(function (c) { return writingSystem(c.codePointAt(0)); });
    var run = 0, i;
    for (i = 0; i < characters.length; i++) {              // each character of neither in the run before it,
      if (systems[i]) run = systems[i];
      else systems[i] = run;
    }
    for (i = characters.length - 1, run = 0; i >= 0; i--) {   // or, at the start, in the run after it
      if (systems[i]) run = systems[i];
      else systems[i] = run;
    }
    var glyphs = [], pen = 0;
    for (i = 0; i < characters.length; i++) {
      var index = face.characters.indexOf(characters[i]);
      if (i > 0 && index >= 0 && glyphs[i - 1].index >= 0 && systems[i] === systems[i - 1])
        pen += dtKerning(face, characters[i - 1], characters[i]);
      glyphs.push({ index: index, pen: pen, character: characters[i] });
      pen += index >= 0 ? face.advances[index] : measure(characters[i], font).width * face.em / size;
    }
    return { glyphs: glyphs, advance: pen };
  }

  // A glyph's outline as a path in font units, y upwards, made the first time it is drawn (null:
  // a blank).
  function glyphPath(face, index) {
    if (face.paths[index] === undefined) face.paths[index] = face.outlines[index] ? new Path2D('M' + face.outlines[index]) : null;
    return face.paths[index];
  }

  // A context that only measures, for the characters the page's faces lack and the faces it does
  // not ship, so that text can be measured before the card is shown.
  var measurer = null, measurerFont = '';
  function measure(text, font) {
    if (!measurer) {
      measurer = document.createElement('canvas').getContext('2d');
      measurer.fontKerning = 'normal';
    }
    if (font !== measurerFont) {   // the browser parses the font anew on every assignment
      measurer.font = font;
      measurerFont = font;
    }
    return measurer.measureText(text);
  }

  // A text's layout in a font, made once: the same few texts come to be measured and drawn again
  // (a label as it is placed and on every frame, every control when the screen's density changes).
  // Every answer typed and every exercise is a text of its own, so the layouts kept are bounded.
  var lines = new Map(), kKeptLines = 256;
  function line(text, family, size, bold) {
    var font = cssFont(family, size, bold);
    var key = font + '\n' + text;
    var laidOut = lines.get(key);
    if (!laidOut) {
      if (lines.size >= kKeptLines) lines.clear();
      var face = shippedFace(family, bold);
      laidOut = face ? layOut(text, face, size, font) : { glyphs: null, advance: text ? measure(text, font).width : 0 };
      laidOut.face = face;
      laidOut.font = font;
      laidOut.scale = face ? size / face.em : 1;
      laidOut.metrics = lineMetrics(face, size, font);
      lines.set(key, laidOut);
    }
    return laidOut;
  }

  // The drawing context's font and fill as last set, so that each is set only when it changes
  // (null: not known, after the clip's restore took the state back); and the frame's scale, from
  // client pixels to the backing store's.
  var drawnFont = null, drawnFill = null, frame = null;
  function setFill(rgb) {
    if (rgb === drawnFill) return;
    context.fillStyle = cssColour(rgb);
    drawnFill = rgb;
  }
  // The font for text the browser draws, kerned as measure() measures it; set with the font,
  // since the clip's restore takes both back.
  function setFont(font) {
    if (font === drawnFont) return;
    context.font = font;
    context.fontKerning = 'normal';
    drawnFont = font;
  }

  // A rectangle with elliptic corners of radii rx, ry, as a path.
  function roundedPath(x, y, w, h, rx, ry) {
    rx = Math.min(rx, w / 2);
    ry = Math.min(ry, h / 2);
    context.beginPath();
    context.moveTo(x + rx, y);
    context.lineTo(x + w - rx, y);
    context.ellipse(x + w - rx, y + ry, rx, ry, 0, -Math.PI / 2, 0);
    context.lineTo(x + w, y + h - ry);
    context.ellipse(x + w - rx, y + h - ry, rx, ry, 0, 0, Math.PI / 2);
    context.lineTo(x + rx, y + h);
    context.ellipse(x + rx, y + h - ry, rx, ry, 0, Math.PI / 2, Math.PI);
    context.lineTo(x, y + ry);
    context.ellipse(x + rx, y + ry, rx, ry, 0, Math.PI, Math.PI * 1.5);
    context.closePath();
  }

  return {
    attach: function (drawingContext) { context = drawingContext; },
    // Each frame starts from the context's saved state, scaled from client pixels to the backing
    // store's (the browser's text, where it draws any, on the default alphabetic baseline).
    beginFrame: function (scaleX, scaleY) {
      context.setTransform(scaleX, 0, 0, scaleY, 0, 0);
      drawnFont = drawnFill = null;
      frame = { scaleX: scaleX, scaleY: scaleY };
    },

    textExtent: function (text, family, size, bold) {
      var laidOut = line(text, family, size, bold);
      return { width: Math.round(laidOut.advance * laidOut.scale), height: laidOut.metrics.ascent + laidOut.metrics.descent };
    },

    setClip: function (x, y, w, h) {
      context.restore();
      context.save();
      drawnFont = drawnFill = null;
      context.beginPath();
      context.rect(x, y, w, h);
      context.clip();
    },
    fillRect: function (x, y, w, h, rgb) {
      setFill(rgb);
      context.fillRect(x, y, w, h);
    },
    // Each glyph's path filled at its pen's place on the baseline, scaled from font units; a
    // character the face lacks, and a face the page does not ship, drawn by the browser.
    textOut: function (x, y, text, family, size, bold, rgb) {
      if (!text) return;
      var laidOut = line(text, family, size, bold), baseline = y + laidOut.metrics.ascent;
      setFill(rgb);
      if (!laidOut.glyphs) {
        setFont(laidOut.font);
        context.fillText(text, x, baseline);
        return;
      }
      var face = laidOut.face, scale = laidOut.scale;
      laidOut.glyphs.forEach(function (placed) {
        var left = x + placed.pen * scale, path = placed.index >= 0 ? glyphPath(face, placed.index) : null;
        if (path) {
          context.setTransform(frame.scaleX * scale, 0, 0, -frame.scaleY * scale, frame.scaleX * left, frame.scaleY * baseline);
          context.fill(path);
        } else if (placed.index < 0) {
          setFont(laidOut.font);
          context.setTransform(frame.scaleX, 0, 0, frame.scaleY, 0, 0);
          context.fillText(placed.character, left, baseline);
        }
      });
      context.setTransform(frame.scaleX, 0, 0, frame.scaleY, 0, 0);
    },
    // The pen lies inside the box: its centre line runs half a pen width in from every edge.
    roundRect: function (x, y, w, h, ellipseWidth, ellipseHeight, rgb, penWidth) {
      var half = penWidth / 2;
      roundedPath(x + half, y + half, w - penWidth, h - penWidth,
                  Math.max(0, ellipseWidth / 2 - half), Math.max(0, ellipseHeight / 2 - half));
      context.strokeStyle = cssColour(rgb);
      context.lineWidth = penWidth;
      context.lineJoin = 'miter';
      context.stroke();
    },
    plainButtonFace: function (x, y, w, h, face, rim, rimWidth) {
      setFill(rim);
      context.fillRect(x, y, w, h);
      setFill(face);
      context.fillRect(x + rimWidth, y + rimWidth, w - 2 * rimWidth, h - 2 * rimWidth);
    },
    // A face with a soft gradient from top to bottom and a rim; a sunken face has the rim's shadow
    // under its top edge (shade), a face under the pointer an outline in the highlight colour and
    // a tint of it (tint in 255ths). A colour below 0: none.
    buttonFace: function (x, y, w, h, top, bottom, rim, shade, highlight, tint) {
      var gradient = context.createLinearGradient(0, y, 0, y + h);
      gradient.addColorStop(0, cssColour(top));
      gradient.addColorStop(1, cssColour(bottom));
      roundedPath(x + 0.5, y + 0.5, w - 1, h - 1, 3, 3);
      context.fillStyle = gradient;
      drawnFill = null;
      context.fill();
      context.strokeStyle = cssColour(rim);
      context.lineWidth = 1;
      context.stroke();
      if (shade >= 0) {
        context.beginPath();
        context.moveTo(x + 2, y + 1.5);
        context.lineTo(x + w - 2, y + 1.5);
        context.strokeStyle = cssColour(shade);
        context.stroke();
      }
      if (highlight >= 0) {
        roundedPath(x + 0.5, y + 0.5, w - 1, h - 1, 2, 2);
        context.globalAlpha = tint / 255;
        setFill(highlight);
        context.fill();
        context.globalAlpha = 1;
        context.strokeStyle = cssColour(highlight);
        context.stroke();
      }
    },
  };
})();
