// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the web boundary: the card (a canvas clipped to the window's region), its
// scale and pixel density, the web fonts, the pointer and the keys, and one repaint per animation
// frame. Nothing here runs unless the pupil does something or the window asks for a repaint.

// The page's payload, decoded first of all: the fonts made from their bytes and the WebAssembly
// compiled before the program starts. Each is a <script type="application/octet-stream"> in the
// page (assemble_page.py): no data: address is fetched, which the page's policy forbids.
function dtDecode(element) {
  var text = element.textContent;
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  var binary = atob(text), bytes = new Uint8Array(binary.length);
  for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The web fonts: family, weight and line metrics (in ems), and the face made from the bytes.
var dtWebFonts = Array.prototype.map.call(document.querySelectorAll('script.dt-font'), function (element) {
  return { family: element.dataset.family, weight: element.dataset.weight,
           ascent: Number(element.dataset.ascent), descent: Number(element.dataset.descent), element: element };
});
var dtFontsLoaded = typeof FontFace === 'undefined' ? Promise.resolve() : Promise.all(dtWebFonts.map(function (font) {
  var face = new FontFace(font.family, dtDecode(font.element), { weight: font.weight });
  document.fonts.add(face);
  return face.load();
}));

// The program's WebAssembly, compiled from the page's payload at once (it is small, and the main
// thread has nothing else to do meanwhile), so that the first frame comes as early as it can;
// Emscripten instantiates it through instantiateWasm. Without WebAssembly the runtime itself says
// so (onAbort).
var dtWasm = null, dtWasmError = 'no WebAssembly';
if (typeof WebAssembly === 'object') {
  try {
    dtWasm = new WebAssembly.Module(dtDecode(document.getElementById('dt-wasm')));
  } catch (error) {
    dtWasmError = String(error);
  }
}
Module['instantiateWasm'] = function (imports, receive) {
  if (!dtWasm) abort(dtWasmError);
  var instance = new WebAssembly.Instance(dtWasm, imports);
  receive(instance, dtWasm);
  return instance.exports;
};

// The card: the program's one window on the page.
var dtPage = (function () {
  var card = null, canvas = null, context = null;
  var width = 0, height = 0;       // client size in the program's pixels
  var left = 0, top = 0;           // where the window asked to stand
  var scale = 1;                   // CSS pixels per client pixel (below 1 when the viewport is small)
  var frameRequested = false, shown = false, closed = false;
  var densityQuery = null;

  // A font as the canvas names it.
  function cssFont(face, height, bold) {
    return (bold ? 'bold ' : '') + height + 'px "' + face + '"';
  }
  function cssColour(r, g, b) { return 'rgb(' + r + ',' + g + ',' + b + ')'; }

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

  function ensureCard() {
    if (card) return;
    card = document.getElementById('card');
    canvas = document.getElementById('surface');
    context = canvas.getContext('2d', { alpha: false });
    listen();
  }

  // Whether the card fills the viewport: on a touch screen (a tablet, a phone, a classroom board)
  // and whenever the address asks for it (?fit); otherwise it stands where the window asked.
  var coarseQuery = window.matchMedia('(pointer: coarse)');
  var fitAsked = /[?&]fit(=|&|$)/.test(location.search);
  function fills() { return fitAsked || coarseQuery.matches; }

  // The card's place (CSS pixels) and its scale: where the window asked, moved in and shrunk only as
  // far as the viewport needs; or, filling, the largest that fits, centred.
  function place(viewWidth, viewHeight) {
    var x = left, y = top, s = 1;
    if (fills()) {
      s = Math.min(viewWidth / width, viewHeight / height);
      return { x: (viewWidth - width * s) / 2, y: (viewHeight - height * s) / 2, scale: s };
    }
    if (viewWidth < left + width || viewHeight < top + height) {
      x = Math.min(left, Math.max(0, viewWidth - width));
      y = Math.min(top, Math.max(0, viewHeight - height));
      if (viewWidth < width || viewHeight < height) {
        s = Math.min(viewWidth / width, viewHeight / height);
        x = (viewWidth - width * s) / 2;
        y = 0;
      }
    }
    return { x: x, y: y, scale: s };
  }

  // Places and scales the card for the viewport, and sizes its backing store for the screen's
  // pixel density: whole device pixels each way, the card's box exactly that many, so that every
  // canvas pixel is one screen pixel and the edges stay sharp. Then the whole card is painted again.
  function layout() {
    if (!card || closed) return;
    var viewWidth = document.documentElement.clientWidth, viewHeight = document.documentElement.clientHeight;
    var density = window.devicePixelRatio || 1;
    var at = place(viewWidth, viewHeight);
    scale = at.scale;
    var backingWidth = Math.max(1, Math.round(width * scale * density));
    var backingHeight = Math.max(1, Math.round(height * scale * density));
    var scaleX = backingWidth / density / width, scaleY = backingHeight / density / height;
    card.style.left = Math.round(at.x * density) / density + 'px';
    card.style.top = Math.round(at.y * density) / density + 'px';
    card.style.width = width + 'px';
    card.style.height = height + 'px';
    card.style.transform = scaleX === 1 && scaleY === 1 ? '' : 'scale(' + scaleX + ',' + scaleY + ')';
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    if (canvas.width !== backingWidth) canvas.width = backingWidth;
    if (canvas.height !== backingHeight) canvas.height = backingHeight;
    watchDensity(density);
    hintTurning(viewWidth, viewHeight);
    requestFrame();
  }

  // A phone held sideways, where the keys would be too small for a finger (below 24 CSS pixels,
  // the least a touch target should have), asks to be turned upright; the card stays, for a screen
  // reader's pupil needs no finger on a key. The line is a status, which a screen reader reads out.
  var kLeastTouchTarget = 24, kTurnUpright = 'Поверните телефон вертикально';
  var smallestKey = 0;   // the lowest button's height in client pixels, from the mirror
  function hintTurning(viewWidth, viewHeight) {
    var hint = document.getElementById('turn');
    if (!hint) return;
    var tooSmall = coarseQuery.matches && viewWidth > viewHeight && smallestKey > 0 &&
                   smallestKey * scale < kLeastTouchTarget;
    hint.style.width = Math.max(0, (viewWidth - width * scale) / 2) + 'px';
    var text = tooSmall ? kTurnUpright : '';
    if (hint.textContent !== text) hint.textContent = text;
  }

  // A change of the pixel density alone (a window dragged to another screen) fires no resize.
  function watchDensity(density) {
    if (densityQuery) densityQuery.removeEventListener('change', layout);
    densityQuery = window.matchMedia('(resolution: ' + density + 'dppx)');
    densityQuery.addEventListener('change', layout);
  }

  function requestFrame() {
    if (frameRequested || !shown || closed) return;
    frameRequested = true;
    window.requestAnimationFrame(frame);
  }

  // One repaint: the whole card, composed here and shown by the browser when the frame ends. The
  // first one is marked for the page's benchmark ("dt-first-frame" in the performance timeline).
  var painted = false;
  function frame() {
    frameRequested = false;
    if (!shown || closed) return;
    context.setTransform(canvas.width / width, 0, 0, canvas.height / height, 0, 0);
    context.save();
    _dt_web_paint();
    context.restore();
    if (painted) {
      _dt_web_mirror();
    } else {   // the mirror is built once the first frame is on screen
      painted = true;
      performance.mark('dt-first-frame');
      setTimeout(function () { if (!closed) _dt_web_mirror(); }, 0);
    }
  }

  // The pointer's place in client pixels.
  function clientPoint(event) {
    var box = canvas.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - box.left) * width / box.width),
      y: Math.floor((event.clientY - box.top) * height / box.height),
    };
  }

  var kPointerDown = 0, kPointerUp = 1, kPointerMove = 2, kPointerLeave = 3;
  function pointer(kind, event) {
    if (closed || !event.isPrimary) return;
    var at = clientPoint(event);
    _dt_web_pointer(kind, event.button, at.x, at.y);
  }

  // Keys the keyboard event names rather than types.
  var kNamedKeys = { Escape: 27, Enter: 13, Backspace: 8 };
  function key(event) {
    if (closed || event.ctrlKey || event.metaKey || event.altKey) return;
    // A screen reader's focus on a mirror button: Enter and Space press it, as on any button.
    if (event.target.closest && event.target.closest('#mirror button') && (event.key === 'Enter' || event.key === ' ')) return;
    var character = kNamedKeys[event.key];
    if (character === undefined && Array.from(event.key).length === 1) character = event.key.codePointAt(0);
    if (character === undefined) return;
    event.preventDefault();
    _dt_web_key(character);
  }

  var listeners = [];
  function on(target, type, handler, options) {
    target.addEventListener(type, handler, options);
    listeners.push([target, type, handler, options]);
  }
  function listen() {
    on(canvas, 'pointerdown', function (event) {
      if (event.isPrimary) canvas.setPointerCapture(event.pointerId);
      pointer(kPointerDown, event);
    });
    on(canvas, 'pointerup', function (event) { pointer(kPointerUp, event); });
    on(canvas, 'pointermove', function (event) { pointer(kPointerMove, event); });
    // Coming in is a move to where the pointer is: what lies under it lights up even if it moves no further.
    on(canvas, 'pointerenter', function (event) { pointer(kPointerMove, event); });
    on(canvas, 'pointerleave', function (event) { pointer(kPointerLeave, event); });
    on(canvas, 'pointercancel', function (event) { pointer(kPointerLeave, event); });
    on(canvas, 'contextmenu', function (event) { event.preventDefault(); });
    on(document, 'keydown', key);
    on(window, 'resize', layout);
    on(coarseQuery, 'change', layout);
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

  // The light button style, after the Linux build's: a pale face with a soft gradient and a grey
  // rim; under the pointer it is outlined in the highlight colour and tinted with it, as there; a
  // press sinks the face in.
  var kButtonFaces = [
    { top: '#fdfdfd', bottom: '#e9e9e9', rim: '#b3b3b3', shade: null },       // up
    { top: '#fdfdfd', bottom: '#e9e9e9', rim: '#b3b3b3', shade: null },       // hot: up, then the highlight
    { top: '#d2d2d2', bottom: '#e1e1e1', rim: '#8a8a8a', shade: '#b8b8b8' },  // down
  ];
  var kHot = 1, kHighlight = 'rgb(48,140,198)', kHighlightTint = 'rgba(48,140,198,0.14)';

  // The screen-reader mirror: an element per accessible item over the canvas, in reading order,
  // inside the page's main landmark; the label that names the program is the page's one heading.
  // It takes neither the pointer nor Tab (the canvas has the one, only Esc the other); a screen
  // reader reads it and presses its buttons. Its live region speaks what the form announces.
  var landmark = null, mirror = null, mirrorItems = {}, announcement = null;
  var kMirrorTags = ['div', 'h1', 'button'], kMirrorButton = 2;   // by TMirrorKind
  function placeItem(element, left, top, w, h, visible) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = w + 'px';
    element.style.height = h + 'px';
    element.hidden = !visible;
  }
  function nameItem(element, name, description) {
    if (element.textContent !== name) element.textContent = name;
    if (description) element.setAttribute('aria-description', description);
    else element.removeAttribute('aria-description');
  }
  function ensureMirror() {
    if (mirror) return;
    ensureCard();
    landmark = document.getElementById('mirror');
    mirror = document.getElementById('mirror-items');
    announcement = document.getElementById('announcement');
  }

  return {
    mirrorBegin: function (name) {
      ensureMirror();
      mirror.textContent = '';
      mirrorItems = {};
      if (name === null) landmark.removeAttribute('role');
      else landmark.setAttribute('role', 'main');
    },
    mirrorItem: function (add, id, kind, name, description, left, top, w, h, visible, enabled) {
      ensureMirror();
      var element = mirrorItems[id];
      var button = kind === kMirrorButton;
      if (add || !element) {
        element = document.createElement(kMirrorTags[kind] || 'div');
        element.className = 'item';
        element.tabIndex = -1;
        if (button) {
          element.type = 'button';
          element.addEventListener('click', function () {
            // The press runs from the event loop, after the screen reader's own call has returned.
            setTimeout(function () { if (!closed) _dt_web_press(id); }, 0);
          });
        }
        mirror.appendChild(element);
        mirrorItems[id] = element;
      }
      nameItem(element, name, description);
      placeItem(element, left, top, w, h, visible);
      if (button) element.setAttribute('aria-disabled', enabled ? 'false' : 'true');
      if (button && visible && h > 0 && (smallestKey === 0 || h < smallestKey)) {
        smallestKey = h;
        if (shown) layout();
      }
    },
    // The words replace the live region's one line by a new line, so that the same words said
    // twice in a row are heard twice.
    announce: function (text) {
      ensureMirror();
      var line = document.createElement('p');
      line.textContent = text;
      announcement.replaceChildren(line);
    },

    // The card is laid out once it is shown, and again whenever its size or place changes after that.
    setSize: function (w, h) { width = w; height = h; ensureCard(); if (shown) layout(); },
    setPosition: function (x, y) { left = x; top = y; ensureCard(); if (shown) layout(); },
    // The window's region as the canvas' clip path: the page shows through outside it, and a
    // pointer there reaches no part of the card.
    setRegion: function (points) {
      ensureCard();
      var corners = [];
      for (var i = 0; i + 1 < points.length; i += 2) corners.push(points[i] + 'px ' + points[i + 1] + 'px');
      canvas.style.clipPath = canvas.style.webkitClipPath = 'polygon(' + corners.join(', ') + ')';
    },
    show: function () {
      ensureCard();
      shown = true;
      card.hidden = false;
      layout();
    },
    // The program has ended: the card goes, and nothing of it listens any more.
    close: function () {
      closed = true;
      shown = false;
      listeners.forEach(function (l) { l[0].removeEventListener(l[1], l[2], l[3]); });
      listeners = [];
      if (densityQuery) densityQuery.removeEventListener('change', layout);
      if (card) card.remove();
    },
    invalidate: function () { requestFrame(); },
    // The same few texts are measured again and again (on every paint, for every label placed):
    // each is measured once.
    textExtent: function (text, face, size, bold) {
      var font = cssFont(face, size, bold);
      var key = font + '\n' + text;
      var extent = extents.get(key);
      if (!extent) {
        var line = lineMetrics(face, size, bold, font);
        extent = { width: Math.round(measure(text, font).width), height: line.ascent + line.descent };
        extents.set(key, extent);
      }
      return extent;
    },

    setClip: function (x, y, w, h) {
      context.restore();
      context.save();
      context.beginPath();
      context.rect(x, y, w, h);
      context.clip();
    },
    fillRect: function (x, y, w, h, r, g, b) {
      context.fillStyle = cssColour(r, g, b);
      context.fillRect(x, y, w, h);
    },
    textOut: function (x, y, text, face, size, bold, r, g, b) {
      var font = cssFont(face, size, bold);
      context.font = font;
      context.fontKerning = 'normal';
      context.textBaseline = 'alphabetic';
      context.fillStyle = cssColour(r, g, b);
      context.fillText(text, x, y + lineMetrics(face, size, bold, font).ascent);
    },
    // The pen lies inside the box: its centre line runs half a pen width in from every edge.
    roundRect: function (x, y, w, h, ellipseWidth, ellipseHeight, r, g, b, penWidth) {
      var half = penWidth / 2;
      roundedPath(x + half, y + half, w - penWidth, h - penWidth,
                  Math.max(0, ellipseWidth / 2 - half), Math.max(0, ellipseHeight / 2 - half));
      context.strokeStyle = cssColour(r, g, b);
      context.lineWidth = penWidth;
      context.lineJoin = 'miter';
      context.stroke();
    },
    buttonFace: function (x, y, w, h, face) {
      var style = kButtonFaces[face] || kButtonFaces[0];
      var gradient = context.createLinearGradient(0, y, 0, y + h);
      gradient.addColorStop(0, style.top);
      gradient.addColorStop(1, style.bottom);
      roundedPath(x + 0.5, y + 0.5, w - 1, h - 1, 3, 3);
      context.fillStyle = gradient;
      context.fill();
      context.strokeStyle = style.rim;
      context.lineWidth = 1;
      context.stroke();
      if (style.shade) {   // the shadow of the rim on a sunken face
        context.beginPath();
        context.moveTo(x + 2, y + 1.5);
        context.lineTo(x + w - 2, y + 1.5);
        context.strokeStyle = style.shade;
        context.stroke();
      }
      if (face === kHot) {
        roundedPath(x + 0.5, y + 0.5, w - 1, h - 1, 2, 2);
        context.fillStyle = kHighlightTint;
        context.fill();
        context.strokeStyle = kHighlight;
        context.stroke();
      }
    },
  };
})();

// A browser that cannot run the program (no WebAssembly, say) says so on the page.
Module['onAbort'] = function (what) {
  var failure = document.getElementById('failure');
  if (!failure) return;
  failure.textContent = 'Этот браузер не может запустить программу (' + what + '). Откройте страницу в современном браузере.';
  failure.hidden = false;
};

// The program starts once the web fonts are ready: its first frame and every measurement are
// already in the faces it draws with.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  addRunDependency('dt-web-fonts');
  dtFontsLoaded.catch(function (error) {
    console.error('decimal-trainer: a web font did not load (' + error + '); the browser draws a fallback');
  }).then(function () { removeRunDependency('dt-web-fonts'); });
});
