#!/usr/bin/python3
"""Serves the browser build (build/web) over plain http.

Usage: serve.py [PORT] [--lan] [--mount PATH=FOLDER]...

On 127.0.0.1 only, unless --lan asks for every interface, so that a phone on
the same network can open the page (plain http is enough: the page needs no
cross-origin isolation). PORT 0 takes a free port. --mount serves FOLDER
under /PATH/ beside the page (the browser tests serve their scripts so).
The first line printed names the address; the server runs until stopped.
"""

import argparse
import functools
import http.server
import os
import posixpath
import socket
import sys
import urllib.parse
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
PAGE = ROOT / "build" / "web"

# WebAssembly is compiled while it downloads only when served as application/wasm.
TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html",
    ".data": "application/octet-stream",
    ".txt": "text/plain; charset=utf-8",
}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def __init__(self, *args, mounts, **kwargs):
        self.mounts = mounts
        super().__init__(*args, **kwargs)

    def translate_path(self, path):
        # A mounted prefix is served from its own folder, with the same
        # sanitising of the rest of the path as the page's folder.
        route = urllib.parse.unquote(urllib.parse.urlsplit(path).path)
        for prefix, folder in self.mounts.items():
            if route.startswith(f"/{prefix}/"):
                parts = [
                    part
                    for part in posixpath.normpath(route[len(prefix) + 1 :]).split("/")
                    if part and part not in (".", "..")
                ]
                return os.path.join(folder, *parts)
        return super().translate_path(path)

    def end_headers(self):
        # A rebuilt page is loaded as it is now, never from a cache.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *_):
        pass


def parse_mount(text):
    prefix, _, folder = text.partition("=")
    prefix = prefix.strip("/")
    if not prefix or "/" in prefix or not folder or not Path(folder).is_dir():
        raise argparse.ArgumentTypeError(f"{text}: needs NAME=FOLDER with an existing folder")
    return prefix, str(Path(folder).resolve())


def lan_addresses():
    try:
        infos = socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET)
    except OSError:
        return []
    return sorted({info[4][0] for info in infos if not info[4][0].startswith("127.")})


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("port", nargs="?", type=int, default=8000)
    parser.add_argument("--lan", action="store_true", help="serve on every interface")
    parser.add_argument("--mount", type=parse_mount, action="append", default=[])
    options = parser.parse_args()
    if not (PAGE / "index.html").is_file():
        print(f"serve: no page in {PAGE}; build it with ./x web", file=sys.stderr)
        return 1
    handler = functools.partial(PageHandler, directory=str(PAGE), mounts=dict(options.mount))
    host = "0.0.0.0" if options.lan else "127.0.0.1"
    try:
        server = http.server.ThreadingHTTPServer((host, options.port), handler)
    except OSError as error:
        print(f"serve: cannot listen on {host}:{options.port}: {error}", file=sys.stderr)
        return 1
    port = server.server_address[1]
    print(f"serving {PAGE} at http://127.0.0.1:{port}/", flush=True)
    if options.lan:
        for address in lan_addresses() or ["<this machine's address>"]:
            print(f"  on the local network: http://{address}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
