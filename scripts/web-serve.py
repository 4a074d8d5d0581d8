#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1 for a local try and for the browser test.

The page runs threads on shared memory, which browsers allow only on a cross-origin isolated
page: every answer carries the two headers that make it so. Files are sent gzip-compressed when
the browser accepts it (compressed once and kept), as a web server in front of the game would.

usage: web-serve.py FOLDER [--port N] [--port-file FILE] | FOLDER --precompress"""
import argparse
import gzip
import http.server
import os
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
# Already compressed: sent as they are.
STORED = {".png", ".ogg", ".bytes"}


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
        # Nothing outside the served folder: no "..", no hidden files.
        if any(p in ("..", ".") or p.startswith(".") for p in parts):
            return None
        full = os.path.realpath(os.path.join(self.root, *parts))
        if not full.startswith(os.path.realpath(self.root) + os.sep) or not os.path.isfile(full):
            return None
        return full

    def body(self, full, gz):
        key = (full, gz, os.path.getmtime(full))
        with self.lock:
            if key in self.cache:
                return self.cache[key]
        packed = full + ".gz"
        if gz and os.path.exists(packed) and os.path.getmtime(packed) >= os.path.getmtime(full):
            # Compressed at build time (--precompress): the first visit does not wait for it.
            with open(packed, "rb") as f:
                data = f.read()
        else:
            with open(full, "rb") as f:
                data = f.read()
            if gz:
                data = gzip.compress(data, compresslevel=6)
        with self.lock:
            self.cache[key] = data
        return data

    def do_GET(self):
        self.send(True)

    def do_HEAD(self):
        self.send(False)

    def send(self, with_body):
        full = self.resolve()
        if not full:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        ext = os.path.splitext(full)[1]
        gz = "gzip" in self.headers.get("Accept-Encoding", "") and ext not in STORED
        data = self.body(full, gz)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        if gz:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if with_body:
            self.wfile.write(data)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def precompress(folder):
    """Writes NAME.gz beside each file the server would compress, where it is missing or older."""
    # The page's files: those beside it and the assets fetched on demand, not the build's own.
    places = [(folder, [n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n))])]
    places += [(root, files) for root, _, files in os.walk(os.path.join(folder, "assets"))]
    for root, files in places:
        for name in files:
            full = os.path.join(root, name)
            ext = os.path.splitext(name)[1]
            if ext not in TYPES or ext in STORED or name.endswith(".gz") or name == "compile_commands.json" or name.startswith("CMake"):
                continue
            packed = full + ".gz"
            if os.path.exists(packed) and os.path.getmtime(packed) >= os.path.getmtime(full):
                continue
            with open(full, "rb") as f:
                data = gzip.compress(f.read(), compresslevel=9, mtime=0)
            with open(packed + ".tmp", "wb") as f:
                f.write(data)
            os.replace(packed + ".tmp", packed)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("--precompress", action="store_true", help="only write the .gz files, then stop")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--port-file", help="write the port taken here (with --port 0: any free one)")
    a = ap.parse_args()
    if a.precompress:
        precompress(a.folder)
        return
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
