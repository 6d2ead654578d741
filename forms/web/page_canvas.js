// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of web_canvas.cpp (ICanvas) and of IWindow::TextExtent: drawing one frame on
// the card's 2D context, and measuring text, in the web fonts the page ships.
//   ICanvas::SetClip, FillRect, TextOut, RoundRect   as GDI draws them, on whole client pixels
//   ICanvas::ButtonFace, ButtonCaption               the face's colours come from web_canvas.cpp
//   IWindow::TextExtent                              the advance width and the line's height

// The web fonts, made from the page's payload as the program starts (page_window.js decodes it):
// family, weight, line metrics in ems (data attributes of each font's payload).
var dtWebFonts = Array.prototype.map.call(document.querySelectorAll('.dt-font'), function (element) {
  return { family: element.dataset.family, weight: element.dataset.weight,
           ascent: Number(element.dataset.ascent), descent: Number(element.dataset.descent), element: element };
});
function dtMakeFonts() {
  if (typeof FontFace === 'undefined') return Promise.resolve();
  return Promise.all(dtWebFonts.map(function (font) {
    var face = new FontFace(font.family, dtDecode(font.element), { weight: font.weight });
    document.fonts.add(face);
    return face.load();
  }));
}

// The program starts once the web fonts are ready: its first frame and every measurement are
// already in the faces it draws with. Faces made from bytes are ready at once, so that main
// follows in the same task as the WebAssembly's instantiation (page_window.js).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  addRunDependency('dt-web-fonts');
  dtMakeFonts().catch(function (error) {
    console.error('decimal-trainer: a web font did not load (' + error + '); the browser draws a fallback');
  }).then(function () { removeRunDependency('dt-web-fonts'); });
});

var dtCanvas = (function () {
  var context = null;   // the card's, once it exists (dtCard attaches it)

  // A font as the canvas names it.
  function cssFont(face, height, bold) {
    return (bold ? 'bold ' : '') + height + 'px "' + face + '"';
  }
  function cssColour(rgb) {
    return 'rgb(' + (rgb >> 16 & 255) + ',' + (rgb >> 8 & 255) + ',' + (rgb & 255) + ')';
  }

  // A face's ascent and descent in pixels at a size, as the desktops round them; the web fonts
  // bring their own (in ems), a face the page does not ship takes the browser's.
  function lineMetrics(face, size, bold, font) {
    var weight = bold ? '700' : '400';
    for (var i = 0; i < dtWebFonts.length; i++) {
      if (dtWebFonts[i].family === face && dtWebFonts[i].weight === weight)
        return { ascent: Math.round(dtWebFonts[i].ascent * size), descent: Math.round(dtWebFonts[i].descent * size) };
    }
    var metrics = measure('', font);
    return { ascent: Math.round(metrics.fontBoundingBoxAscent), descent: Math.round(metrics.fontBoundingBoxDescent) };
  }

  // A context that only measures, so that text can be measured before the card is shown; and the
  // extents measured so far, by font and text.
  var measurer = null, measurerFont = '', extents = new Map();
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

  // The drawing context's font and fill as last set, so that each is set only when it changes
  // (null: not known, after the clip's restore took the state back).
  var drawnFont = null, drawnFill = null;
  function setFill(rgb) {
    if (rgb === drawnFill) return;
    context.fillStyle = cssColour(rgb);
    drawnFill = rgb;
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
    // Each frame starts from the context's saved state: the text's settings, which no clip undoes,
    // are made once there.
    beginFrame: function () {
      context.fontKerning = 'normal';
      context.textBaseline = 'alphabetic';
      drawnFont = drawnFill = null;
    },

    // The same few texts come to be measured again (a label as it is placed, every control when the
    // screen's density changes): each is measured once, and an empty one not at all (a font's
    // first use costs the browser more than anything else it measures).
    textExtent: function (text, face, size, bold) {
      var font = cssFont(face, size, bold);
      var key = font + '\n' + text;
      var extent = extents.get(key);
      if (!extent) {
        var line = lineMetrics(face, size, bold, font);
        extent = { width: text ? Math.round(measure(text, font).width) : 0, height: line.ascent + line.descent };
        extents.set(key, extent);
      }
      return extent;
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
    textOut: function (x, y, text, face, size, bold, rgb) {
      if (!text) return;
      var font = cssFont(face, size, bold);
      if (font !== drawnFont) {
        context.font = font;
        drawnFont = font;
      }
      setFill(rgb);
      context.fillText(text, x, y + lineMetrics(face, size, bold, font).ascent);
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
