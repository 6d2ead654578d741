// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of web_window.cpp (IWindow, IWindowEvents): the card, the program's one window.
//   IWindow::SetClientSize, SetPosition   the card's size and place; filling a touch screen or ?fit
//   IWindow::SetRoundRectRegion           the canvas' clip path
//   IWindow::Show, Close, Invalidate      the card shown, gone; one repaint per animation frame
//   IWindowEvents::Paint                  each frame, then the mirror follows (page_mirror.js)
//   IWindowEvents::Mouse*, KeyPress       pointer events on the canvas, keys on the page
//   IWindow::DesktopColors                forced colours (a contrast theme) and their system colours
// Not here: SetCaption (the page keeps its title, the program's name), SetDoubleBuffered (every
// frame is shown whole), TextMetricsChanged (the backing store follows the density instead).
// Also the WebAssembly's instantiation, and the service worker that keeps the page for a visit
// without the network. Nothing here runs unless the pupil does
// something or the window asks for a repaint.

// The program's WebAssembly (compiled by page_boot.js) is instantiated as the program's script
// runs; its faces come after the script, so that on a slow network the script is compiled and run
// while they still arrive, and main waits for them (a run dependency of Emscripten's runtime). The
// page's next to last script (dtStart) lets it go: then main follows in that script (the card
// shown and its first frame asked for), and the page's last script builds the mirror
// (dtBuildMirror), all of it before the page has loaded, so that a screen reader, which reads a
// page once the browser reports it loaded, finds the whole card there. Emscripten instantiates
// the module through instantiateWasm. Without WebAssembly the runtime itself says so (onAbort).
// main is called here, once the runtime is ready, not by the runtime (-sINVOKE_RUN=0): the runtime
// ends main's return by throwing an exit status that it catches at once, which costs the slowed
// thread of a cheap computer about 3 ms; the program lives on in the page's handlers anyway.
performance.mark('dt-script');
var dtWaiting = false;   // main waits for dtStart
var dtStarted = false;   // main has returned
Module['instantiateWasm'] = function (imports, receive) {
  if (!dtWasm) {
    try { abort(dtWasmError); } catch (aborted) {}   // onAbort has told the pupil
    return false;
  }
  var instance = new WebAssembly.Instance(dtWasm, imports);
  addRunDependency('dt-faces');
  dtWaiting = true;
  addOnPostRun(function () {
    _main(0, 0);
    dtStarted = true;
    performance.mark('dt-started');
  });
  receive(instance, dtWasm);
  return instance.exports;
};
// Called by the page's last two scripts, so named on the window (which keeps them from
// Emscripten's pruning of what its own script does not call).
window['dtStart'] = function () {
  dtFindFaces();
  if (dtWaiting) removeRunDependency('dt-faces');
  dtWaiting = false;
};
// The mirror, built by a script of its own after dtStart's, once main has returned: the browser
// ends the page only after that script, so a screen reader still finds the whole card on load,
// but a slow computer's browser shows the card's first frame between the two scripts and lays out
// the mirror's texts after it (the first text a fresh renderer lays out costs it several
// milliseconds, none of them for the card the pupil sees). Where the browser reads on without
// a frame between (a fast computer), the first frame lays out both.
window['dtBuildMirror'] = function () {
  if (!dtStarted || dtCard.closed()) return;
  _dt_web_mirror();
  performance.mark('dt-mirrored');
};

// Served over HTTP(S), once the card is on screen, the page links its web app manifest (beside it,
// with its icons), which makes it an app to install, and registers its service worker (sw.js), which
// keeps it for a visit without the network (both made with the page by assemble_page.py). Opened
// from a file, where the browser could read neither, the page is the same without them.
function dtKeepOffline() {
  if (!/^https?:$/.test(location.protocol)) return;
  [['manifest', 'manifest.webmanifest'], ['apple-touch-icon', 'icons/apple-touch-icon.png']].forEach(function (link) {
    if (document.querySelector('link[rel="' + link[0] + '"]')) return;
    var element = document.createElement('link');
    element.rel = link[0];
    element.href = link[1];
    document.head.appendChild(element);
  });
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js', { scope: './' }).catch(function () {});
}

// A browser that cannot run the program (no WebAssembly, say) says so on the page (page_boot.js).
Module['onAbort'] = function (what) { dtFail(what); };

// The card: the canvas and the mirror over it, placed and scaled for the viewport.
var dtCard = (function () {
  var card = null, canvas = null, context = null;
  var width = 0, height = 0;       // client size in the program's pixels
  var left = 0, top = 0;           // where the window asked to stand
  var scale = 1;                   // CSS pixels per client pixel
  var frameRequested = false, shown = false, closed = false, painted = false;
  var view = null;                 // the viewport as the card was last laid out for
  var densityQuery = null;

  function ensureCard() {
    if (card) return;
    card = document.getElementById('card');
    canvas = document.getElementById('surface');
    context = canvas.getContext('2d', { alpha: false });
    dtCanvas.attach(context);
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

  // The viewport's size in CSS pixels. Filling, the root's client size: a phone's viewport is only
  // known once the page is laid out. Otherwise the window's inner size, the same where nothing
  // scrolls (the page never does); Chromium lays the page out for it as the page then stands (once
  // at the program's start, about 1 ms; the visual viewport's size costs the same).
  function viewport() {
    if (fills()) return { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight };
    return { width: window.innerWidth, height: window.innerHeight };
  }

  // Places and scales the card for the viewport, and sizes its backing store for the screen's
  // pixel density: whole device pixels each way, the card's box exactly that many, so that every
  // canvas pixel is one screen pixel and the edges stay sharp. Then the whole card is painted again.
  function layout() {
    if (!card || closed) return;
    view = viewport();
    var viewWidth = view.width, viewHeight = view.height;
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
  // reader's pupil needs no finger on a key. The line is a status, which a screen reader reads too.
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
    hint.hidden = !tooSmall;   // an empty status would still be read out, as "status bar"
  }

  // The desktop's colours: under forced colours (Windows' contrast themes in a browser) the
  // system colours the browser reports, as [high contrast, Window, WindowText, ButtonFace,
  // ButtonText, Highlight, HighlightText] in 0xRRGGBB; otherwise a standard light desktop's,
  // which the form keeps (just [0]). Read once per change of the setting, which repaints the card.
  var forcedQuery = window.matchMedia('(forced-colors: active)');
  var kSystemColours = ['Canvas', 'CanvasText', 'ButtonFace', 'ButtonText', 'Highlight', 'HighlightText'];
  var desktopColours = null;
  function readDesktopColours() {
    if (!forcedQuery.matches) return [0];
    var probe = document.createElement('span');
    probe.style.forcedColorAdjust = 'none';   // the colour asked for, not the one forced on it
    probe.hidden = true;
    document.body.appendChild(probe);
    var colours = [1].concat(kSystemColours.map(function (name) {
      probe.style.color = name;
      var rgb = getComputedStyle(probe).color.match(/\d+/g).map(Number);
      return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
    }));
    probe.remove();
    return colours;
  }
  function coloursChanged() {
    desktopColours = null;
    requestFrame();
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

  // One repaint: the whole card, composed here and shown by the browser when the frame ends; then
  // the mirror follows (for the first, the page's last script builds it: dtBuildMirror). The
  // first frame is marked for the page's benchmark ("dt-first-frame" in the performance
  // timeline); the page is kept for a visit without the network only after it.
  function frame() {
    frameRequested = false;
    if (!shown || closed) return;
    dtCanvas.beginFrame(canvas.width / width, canvas.height / height);
    context.save();
    _dt_web_paint();
    context.restore();
    if (painted) {
      _dt_web_mirror();
    } else {
      painted = true;
      performance.mark('dt-first-frame');
      setTimeout(dtKeepOffline, 0);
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

  // One of the primary pointer's events, handed on with its button and its place in client pixels.
  function pointer(report) {
    return function (event) {
      if (closed || !event.isPrimary) return;
      var at = clientPoint(event);
      report(event.button, at.x, at.y);
    };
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
    var down = pointer(function (button, x, y) { _dt_web_pointer_down(button, x, y); });
    var move = pointer(function (button, x, y) { _dt_web_pointer_move(x, y); });
    var leave = pointer(function () { _dt_web_pointer_leave(); });
    on(canvas, 'pointerdown', function (event) {
      if (event.isPrimary) canvas.setPointerCapture(event.pointerId);
      down(event);
    });
    on(canvas, 'pointerup', pointer(function (button, x, y) { _dt_web_pointer_up(button, x, y); }));
    on(canvas, 'pointermove', move);
    // Coming in is a move to where the pointer is: what lies under it lights up even if it moves no further.
    on(canvas, 'pointerenter', move);
    on(canvas, 'pointerleave', leave);
    on(canvas, 'pointercancel', leave);
    on(canvas, 'contextmenu', function (event) { event.preventDefault(); });
    on(document, 'keydown', key);
    on(window, 'resize', layout);
    on(coarseQuery, 'change', layout);
    on(forcedQuery, 'change', coloursChanged);
  }

  return {
    // The card is laid out once it is shown, and again whenever its size or place changes after that.
    setSize: function (w, h) { width = w; height = h; ensureCard(); if (shown) layout(); },
    setPosition: function (x, y) { left = x; top = y; ensureCard(); if (shown) layout(); },
    // The window's region as the canvas' clip path: the page shows through outside it, and a
    // pointer there reaches no part of the card.
    setRegion: function (points) {
      ensureCard();
      var corners = [];
      for (var i = 0; i + 1 < points.length; i += 2) corners.push(points[i] + 'px ' + points[i + 1] + 'px');
      var polygon = 'polygon(' + corners.join(', ') + ')';   // parsed once: the prefixed name is an alias
      if ('clipPath' in canvas.style) canvas.style.clipPath = polygon;
      else canvas.style.webkitClipPath = polygon;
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
    closed: function () { return closed; },
    desktopColours: function () {
      if (!desktopColours) desktopColours = readDesktopColours();
      return desktopColours;
    },
    // The mirror's buttons tell the card how small a key is, for the line about turning a phone.
    keyHeight: function (h) {
      if (h <= 0 || (smallestKey > 0 && h >= smallestKey)) return;
      smallestKey = h;
      if (shown && view) hintTurning(view.width, view.height);
    },
  };
})();
