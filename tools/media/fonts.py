"""Copies the game's fonts and their licence notices from the installed Debian packages."""

import os
import shutil

# (output name, Debian package, installed path, required)
FONTS = [
    ("Comfortaa-Bold.ttf", "fonts-comfortaa", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", True),
    ("NotoSans-Regular.ttf", "fonts-noto-core", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", True),
    ("NotoSans-Bold.ttf", "fonts-noto-core", "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", True),
    ("NotoSerif-Regular.ttf", "fonts-noto-core", "/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf", True),
    ("NotoSerif-Bold.ttf", "fonts-noto-core", "/usr/share/fonts/truetype/noto/NotoSerif-Bold.ttf", True),
    ("NotoSerif-Italic.ttf", "fonts-noto-core", "/usr/share/fonts/truetype/noto/NotoSerif-Italic.ttf", False),
    ("VL-Gothic-Regular.ttf", "fonts-vlgothic", "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf", True),
]


class FontError(Exception):
    pass


def _copy(src, dst, cache, rel):
    from media_cache import digest
    key = digest("copy", [src])
    if cache.fresh(rel, key):
        return
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(src, dst)
    cache.record(rel, key)


def build(out_dir, cache):
    fonts_dir = os.path.join(out_dir, "Fonts")
    missing = [f"{name} (package {pkg}, {path})" for name, pkg, path, required in FONTS
               if required and not os.path.isfile(path)]
    if missing:
        raise FontError("font files not installed: " + "; ".join(missing))
    packages = []
    for name, pkg, path, _ in FONTS:
        if os.path.isfile(path):
            _copy(path, os.path.join(fonts_dir, name), cache, "Fonts/" + name)
            if pkg not in packages:
                packages.append(pkg)
    for pkg in packages:
        notice = f"/usr/share/doc/{pkg}/copyright"
        if not os.path.isfile(notice):
            raise FontError(f"licence notice of {pkg} not found at {notice}")
        _copy(notice, os.path.join(fonts_dir, "LICENSES", pkg + ".txt"), cache, f"Fonts/LICENSES/{pkg}.txt")


def codepoints(path):
    """The set of code points a TrueType font maps to glyphs (cmap formats 4 and 12)."""
    import struct
    with open(path, "rb") as f:
        data = f.read()
    num_tables = struct.unpack_from(">H", data, 4)[0]
    cmap = None
    for i in range(num_tables):
        tag, _, offset, _ = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        if tag == b"cmap":
            cmap = offset
    if cmap is None:
        raise FontError(f"{path}: no cmap table")
    result = set()
    for i in range(struct.unpack_from(">H", data, cmap + 2)[0]):
        platform, encoding, offset = struct.unpack_from(">HHI", data, cmap + 4 + 8 * i)
        if platform not in (0, 3):
            continue
        sub = cmap + offset
        fmt = struct.unpack_from(">H", data, sub)[0]
        if fmt == 4:
            segs = struct.unpack_from(">H", data, sub + 6)[0] // 2
            ends = struct.unpack_from(f">{segs}H", data, sub + 14)
            starts = struct.unpack_from(f">{segs}H", data, sub + 16 + 2 * segs)
            deltas = struct.unpack_from(f">{segs}h", data, sub + 16 + 4 * segs)
            range_at = sub + 16 + 6 * segs
            ranges = struct.unpack_from(f">{segs}H", data, range_at)
            for k in range(segs):
                for c in range(starts[k], ends[k] + 1):
                    if c == 0xFFFF:
                        continue
                    if ranges[k] == 0:
                        glyph = (c + deltas[k]) & 0xFFFF
                    else:
                        at = range_at + 2 * k + ranges[k] + 2 * (c - starts[k])
                        glyph = struct.unpack_from(">H", data, at)[0]
                        glyph = (glyph + deltas[k]) & 0xFFFF if glyph else 0
                    if glyph:
                        result.add(c)
        elif fmt == 12:
            groups = struct.unpack_from(">I", data, sub + 12)[0]
            for k in range(groups):
                start, end, _ = struct.unpack_from(">III", data, sub + 16 + 12 * k)
                result.update(range(start, end + 1))
    return result
