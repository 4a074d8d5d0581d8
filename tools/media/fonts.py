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
