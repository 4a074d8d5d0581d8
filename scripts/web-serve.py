#!/usr/bin/env python3
"""Serves the web build's site (build-web/site) on 127.0.0.1 for a local try and for the browser
test, with the headers a production server sends (README, "The browser build on a real host"):

- every answer carries the cross-origin isolation headers: the page runs threads on shared
  memory, which browsers allow only on a cross-origin isolated page;
- a file whose name carries a hash of its content is cached for a year, immutable;
- the page, the service worker and the manifest are revalidated on every start (no-cache with an
  ETag: an unchanged file costs a 304 and no body);
- the brotli copy made at build time goes to a browser that accepts it, else the gzip one.

usage: web-serve.py SITE [--port N] [--port-file FILE]"""
import argparse
import gzip
import hashlib
import http.server
import os
import re
import socketserver
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".bytes": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ttf": "font/ttf",
    ".ogg": "audio/ogg",
    ".wav": "audio/wav",
    ".txt": "text/plain; charset=utf-8",
    ".md": "text/markdown; charset=utf-8",
}
# Compressed on the fly where the build left no compressed copy (the rest is sent as it is).
TEXT = {".html", ".js", ".json", ".webmanifest", ".svg", ".txt", ".md"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[A-Za-z0-9]+$")
YEAR = "public, max-age=31536000, immutable"


def accepts(header, coding):
    """Whether an Accept-Encoding header takes `coding` (not with q=0)."""
    for part in header.split(","):
        bits = [b.strip() for b in part.split(";")]
        if bits[0].lower() == coding:
            return not any(b.replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000") for b in bits[1:])
    return False


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    cache = {}
    lock = threading.Lock()
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        if os.environ.get("WORDLAMP_WEB_VERBOSE"):
            sys.stderr.write("web-serve: " + fmt % args + "\n")

    def resolve(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        path = "/index.html" if path == "/" else path
        from urllib.parse import unquote
        parts = [p for p in unquote(path).split("/") if p]
        # Nothing outside the served folder: no "..", no hidden files, no compressed copies by name.
        if any(p in ("..", ".") or p.startswith(".") for p in parts):
            return None
        full = os.path.realpath(os.path.join(self.root, *parts))
        if not full.startswith(os.path.realpath(self.root) + os.sep) or not os.path.isfile(full):
            return None
        return full

    def body(self, full, coding):
        """The bytes sent for `full` in `coding` ("br", "gzip" or ""), and their ETag."""
        key = (full, coding, os.path.getmtime(full))
        with self.lock:
            if key in self.cache:
                return self.cache[key]
        packed = full + {"br": ".br", "gzip": ".gz"}.get(coding, "")
        # The site is written whole by the build: its compressed copies belong to their files.
        if coding and os.path.exists(packed):
            with open(packed, "rb") as f:
                data = f.read()
        else:
            with open(full, "rb") as f:
                data = f.read()
            if coding == "gzip":
                data = gzip.compress(data, compresslevel=6, mtime=0)
        etag = '"' + hashlib.sha256(data).hexdigest()[:20] + (("-" + coding) if coding else "") + '"'
        with self.lock:
            self.cache[key] = (data, etag)
        return data, etag

    def do_GET(self):
        self.send(True)

    def do_HEAD(self):
        self.send(False)

    def send(self, with_body):
        full = self.resolve()
        if not full or full.endswith((".br", ".gz")):
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
            self.end_headers()
            return
        ext = os.path.splitext(full)[1]
        offered = self.headers.get("Accept-Encoding", "")
        coding = ""
        if accepts(offered, "br") and os.path.exists(full + ".br"):
            coding = "br"
        elif accepts(offered, "gzip") and (os.path.exists(full + ".gz") or ext in TEXT):
            coding = "gzip"
        data, etag = self.body(full, coding)
        hashed = bool(HASHED.search(os.path.basename(full)))
        fresh = not hashed and etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]
        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        if not fresh:
            self.send_header("Content-Length", str(len(data)))
        else:
            self.send_header("Content-Length", "0")
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", YEAR if hashed else "no-cache")
        if not hashed:
            self.send_header("ETag", etag)
        self.end_headers()
        if with_body and not fresh:
            self.wfile.write(data)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--port-file", help="write the port taken here (with --port 0: any free one)")
    a = ap.parse_args()
    Handler.root = os.path.realpath(a.folder)
    server = Server(("127.0.0.1", a.port), Handler)
    port = server.server_address[1]
    if a.port_file:
        with open(a.port_file + ".tmp", "w") as f:
            f.write(str(port))
        os.replace(a.port_file + ".tmp", a.port_file)
    print(f"web-serve: http://127.0.0.1:{port}/ serves {Handler.root}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
