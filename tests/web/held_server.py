#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The decimal-trainer developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the built site on 127.0.0.1 as a school's server does, but holds back the program's
script (every *.js but the service worker's) until the file GO exists: the page's program then
starts only when the test lets it, however long after the page's document is there.

usage: held_server.py SITE GO PORT_FILE    writes the port it listens on to PORT_FILE
"""
import functools
import http.server
import os
import sys
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    go = None

    def do_GET(self):
        name = self.path.split("?")[0].rsplit("/", 1)[-1]
        if name.endswith(".js") and name != "sw.js":
            while not os.path.exists(self.go):
                time.sleep(0.05)
        super().do_GET()

    def log_message(self, format, *args):
        print(format % args, file=sys.stderr, flush=True)


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    Handler.go = argv[2]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=argv[1]))
    with open(argv[3] + ".new", "w") as port:
        print(server.server_address[1], file=port)
    os.replace(argv[3] + ".new", argv[3])
    server.serve_forever()


if __name__ == "__main__":
    main(sys.argv)
