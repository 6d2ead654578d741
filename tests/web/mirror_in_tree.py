#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Waits until a browser's accessibility tree (the application named APP: Chromium, Firefox), read
over AT-SPI as a screen reader reads it, holds the page's mirror: a web document with a heading and a
push button named LAST_KEY (the mirror is built whole in one go, so its last item stands for all of
it).

usage: mirror_in_tree.py SECONDS APP LAST_KEY    exit status 0 once it is there, 1 after SECONDS
       mirror_in_tree.py SECONDS APP ""          the same once there is a web document, mirror or not
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def documents(app):
    """The web documents in an application's tree (not looked into)."""
    found, stack = [], [app]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        if node.get_role() == Atspi.Role.DOCUMENT_WEB:
            found.append(node)
        else:
            stack.extend(children(node))
    return found


def holds_mirror(document, last_key):
    if not last_key:
        return True
    heading = key = False
    stack = [document]
    while stack and not (heading and key):
        node = stack.pop()
        if node is None:
            continue
        role = node.get_role()
        heading = heading or role == Atspi.Role.HEADING
        key = key or (role == Atspi.Role.PUSH_BUTTON and node.get_name() == last_key)
        stack.extend(children(node))
    return heading and key


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    deadline, app_name, last_key = time.monotonic() + float(argv[1]), argv[2], argv[3]
    while True:
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app is None or app.get_name() != app_name:
                    continue
                app.clear_cache()
                for document in documents(app):
                    if holds_mirror(document, last_key):
                        print(f"the mirror is in the document {document.get_name()!r}")
                        return 0
            except GLib.Error:
                pass   # the tree changed under the walk: read it again
        if time.monotonic() > deadline:
            print(f"after {argv[1]} s no web document in {app_name}'s tree with a heading and the key {last_key!r}")
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
