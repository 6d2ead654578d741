// SPDX-FileCopyrightText: 2026 The decimal-trainer developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of web_mirror.cpp (IWindow::SetAccessibleTree, AccessibleNameChanged, Announce):
// the screen-reader mirror, an element per accessible item over the canvas, in reading order,
// inside the page's main landmark, each the element web_mirror.cpp names (the label that names the
// program is the page's one h1, a key a button); and the one polite live region that speaks what
// the form announces. The mirror takes neither the pointer nor Tab (the canvas has the one, only
// Esc the other); a screen reader reads it and presses its buttons.
var dtMirror = (function () {
  var landmark = null, items = null, byId = {}, announcement = null;

  // The mirror's texts in the page's own blank face (embed_fonts.py), which the browser takes from
  // its bytes at once: laid out in it, they need no font of the system's looked up, loaded and
  // shaped before the card's first frame reaches the screen. Without it (a browser that refuses
  // it) they take the system's sans-serif, as unseen.
  function addMirrorFace() {
    var element = document.getElementById('dt-mirror-face');
    if (!element || typeof FontFace !== 'function') return;
    try {
      document.fonts.add(new FontFace('dt-mirror', dtPayload(element)));
    } catch (error) { /* the system's face then */ }
  }

  function ensureMirror() {
    if (items) return;
    addMirrorFace();
    landmark = document.getElementById('mirror');
    items = document.getElementById('mirror-items');
    announcement = document.getElementById('announcement');
  }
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

  return {
    // Empties the mirror; a null name: no mirror at all, and no landmark.
    begin: function (name) {
      ensureMirror();
      items.textContent = '';
      byId = {};
      if (name === null) landmark.removeAttribute('role');
      else landmark.setAttribute('role', 'main');
    },
    item: function (add, id, tag, name, description, left, top, w, h, visible, enabled) {
      ensureMirror();
      var element = byId[id];
      if (add || !element) {
        element = document.createElement(tag);
        element.className = 'item';
        element.tabIndex = -1;
        if (tag === 'button') {
          element.type = 'button';
          element.addEventListener('click', function () {
            // The press runs from the event loop, after the screen reader's own call has returned.
            setTimeout(function () { if (!dtCard.closed()) _dt_web_press(id); }, 0);
          });
        }
        items.appendChild(element);
        byId[id] = element;
      }
      nameItem(element, name, description);
      placeItem(element, left, top, w, h, visible);
      if (element.tagName === 'BUTTON') {
        element.setAttribute('aria-disabled', enabled ? 'false' : 'true');
        if (visible) dtCard.keyHeight(h);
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
  };
})();
