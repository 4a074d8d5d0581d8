"""Skips rebuilding an output whose inputs did not change.

Each output is keyed by a digest of its recipe (a string naming the tool and its settings) and the
bytes of its input files. The digests live in one stamp file in the output folder, so a fresh
output folder always rebuilds everything.
"""

import hashlib
import json
import os

STAMP_NAME = ".media-stamps.json"


def digest(recipe, inputs=(), data=b""):
    h = hashlib.sha256()
    h.update(recipe.encode("utf-8"))
    h.update(b"\0")
    h.update(data)
    for path in inputs:
        h.update(b"\0" + os.fsencode(os.path.basename(path)) + b"\0")
        with open(path, "rb") as f:
            h.update(f.read())
    return h.hexdigest()


class MediaCache:
    def __init__(self, out_dir):
        self.out_dir = out_dir
        self.path = os.path.join(out_dir, STAMP_NAME)
        self.stamps = {}
        self.built = 0
        self.skipped = 0
        try:
            with open(self.path, encoding="utf-8") as f:
                loaded = json.load(f)
            if isinstance(loaded, dict):
                self.stamps = loaded
        except (OSError, ValueError):
            # A missing or damaged stamp file only costs a full rebuild.
            self.stamps = {}

    def fresh(self, rel, key):
        """True when `rel` exists and was built from inputs with digest `key`."""
        if self.stamps.get(rel) == key and os.path.exists(os.path.join(self.out_dir, rel)):
            self.skipped += 1
            return True
        return False

    def record(self, rel, key):
        self.stamps[rel] = key
        self.built += 1

    def forget(self, rel):
        self.stamps.pop(rel, None)

    def save(self):
        tmp = self.path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(self.stamps, f, indent=0, sort_keys=True)
        os.replace(tmp, self.path)


def write_if_changed(path, data):
    """Writes bytes only when they differ, so file times stay put for unchanged outputs."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True
