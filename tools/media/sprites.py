"""Sprites: our SVG art rendered to PNG with rsvg-convert, plus Sprites/atlas.json.

Sources (assets-src/art/): sprites.json lists the fixed-size sprites; the sized families below are
derived from the board's geometry; one background per name in tools/scenes.txt comes from
scenes/<name>.svg and lands at Sprites/bg/<name>.png (the game loads backgrounds as "bg/<name>").

atlas.json: {"sprites": {name: {"file", "width", "height", "border"?, "padding"?}}}, where
border is the nine-slice border and padding the transparent margin round the shape (a shadow),
both as [left, bottom, right, top] in pixels. Each sprite with a border also gets the sidecar
Sprites/<name>.border.json ({"border": [left, bottom, right, top]}) that the engine reads.
"""

import json
import os
import re

from media_cache import digest, write_if_changed
from tools_run import run

SCENE_SIZE = (1080, 1920)
ROW_SIZE = (720, 300)
# Where the row's band sits in a scene, as the fraction of its height at the band's middle: low
# down, where the scenes have their landscape (the upper part is mostly sky).
ROW_BAND_MIDDLE = 0.72
# The letter board is 924 units wide; a grid of n cells a side has cells of 924 / n, and a
# found-word capsule is 0.75 of a cell high. Index i serves grids of i + 4 cells (5 to 10).
BOARD_SIDE = 924
GRID_SIDES = range(5, 11)
# Hinted-word boxes in the passage, picked by height: index int(height / 10) - 2.
WORDBOX_HEIGHTS = [20, 30, 40, 50, 60, 70, 80]
NAME = re.compile(r"^[a-z][a-z0-9_]*(/[a-z][a-z0-9_]*)*$")


class SpriteError(Exception):
    pass


def capsule_height(grid_side):
    return round(0.75 * BOARD_SIDE / grid_side)


def _sized_families():
    out = []
    for i, side in enumerate(GRID_SIDES, start=1):
        h = capsule_height(side)
        # Stretched sideways only: the ends stay whole, one middle row stays between them.
        edge = [h // 2 + 2, (h - 1) // 2, h // 2 + 2, h - 1 - (h - 1) // 2]
        out.append({"name": f"ui/capsule_{i}", "svg": "ui/capsule.svg", "width": 2 * h, "height": h,
                    "border": edge})
        out.append({"name": f"ui/capsule_border_{i}", "svg": "ui/capsule_border.svg", "width": 2 * h,
                    "height": h, "border": edge})
    for i, h in enumerate(WORDBOX_HEIGHTS):
        r = round(h * 14 / 50)
        out.append({"name": f"ui/wordbox_{i}", "svg": "ui/wordbox.svg", "width": 2 * h, "height": h,
                    "border": [r, r, r, r]})
    return out


def read_scene_names(scenes_list):
    try:
        with open(scenes_list, encoding="utf-8") as f:
            names = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    except OSError as e:
        raise SpriteError(f"cannot read the scene list {scenes_list} ({e.strerror})")
    bad = [n for n in names if not NAME.match(n) or "/" in n]
    if bad:
        raise SpriteError(f"{scenes_list}: bad scene name(s) {', '.join(bad)}")
    if not names:
        raise SpriteError(f"{scenes_list}: no scene names")
    return list(dict.fromkeys(names))


def load_manifest(art_src, scenes_list):
    path = os.path.join(art_src, "sprites.json")
    try:
        with open(path, encoding="utf-8") as f:
            manifest = json.load(f)
    except OSError as e:
        raise SpriteError(f"cannot read {path} ({e.strerror})")
    except ValueError as e:
        raise SpriteError(f"{path}: not valid JSON ({e})")
    entries = list(manifest.get("sprites", [])) + _sized_families()
    missing_scenes = []
    for name in read_scene_names(scenes_list):
        svg = f"scenes/{name}.svg"
        if not os.path.isfile(os.path.join(art_src, svg)):
            missing_scenes.append(svg)
        entries.append({"name": f"bg/{name}", "svg": svg, "width": SCENE_SIZE[0], "height": SCENE_SIZE[1]})
        # The chapter list shows a band of each scene in a short, wide row: a small picture of just
        # that band loads in a fraction of the time of the whole scene.
        entries.append({"name": f"bg_row/{name}", "svg": svg, "width": ROW_SIZE[0], "height": ROW_SIZE[1], "band": True})
    if missing_scenes:
        raise SpriteError("no art for the scene(s) in the scene list: " + ", ".join(missing_scenes))
    seen = set()
    for e in entries:
        name = e.get("name", "")
        if not NAME.match(name) or name in seen:
            raise SpriteError(f"{path}: sprite name {name!r} is malformed or used twice")
        seen.add(name)
        w, h = e.get("width"), e.get("height")
        if not (isinstance(w, int) and isinstance(h, int) and 0 < w <= 4096 and 0 < h <= 4096):
            raise SpriteError(f"{path}: {name} needs a pixel width and height")
        if not os.path.isfile(os.path.join(art_src, e.get("svg", ""))):
            raise SpriteError(f"{path}: {name} names a missing file {e.get('svg')!r}")
        for field in ("border", "padding"):
            box = e.get(field)
            if box is None:
                continue
            if len(box) != 4 or any(not isinstance(v, int) or v < 0 for v in box):
                raise SpriteError(f"{path}: {name} {field} must be four pixel counts")
            left, bottom, right, top = box
            if left + right > w or top + bottom > h:
                raise SpriteError(f"{path}: {name} {field} {box} does not fit in {w}x{h}")
    return entries


def band_svg(svg_path, width, height):
    """The scene's SVG text looking at the row's band of it, in the given shape."""
    with open(svg_path, encoding="utf-8") as f:
        text = f.read()
    full = f'viewBox="0 0 {SCENE_SIZE[0]} {SCENE_SIZE[1]}"'
    if full not in text:
        raise SpriteError(f"{svg_path}: a scene needs the root viewBox 0 0 {SCENE_SIZE[0]} {SCENE_SIZE[1]}")
    band = SCENE_SIZE[0] * height / width
    top = min(max(SCENE_SIZE[1] * ROW_BAND_MIDDLE - band / 2, 0), SCENE_SIZE[1] - band)
    text = text.replace(full, f'viewBox="0 {top:g} {SCENE_SIZE[0]} {band:g}"', 1)
    return text.replace(f'width="{SCENE_SIZE[0]}" height="{SCENE_SIZE[1]}"', f'width="{width}" height="{height}"', 1)


def render(svg_path, width, height, out_path, band=False):
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    tmp = out_path + ".tmp.png"
    if band:
        source = out_path + ".band.svg"
        with open(source, "w", encoding="utf-8") as f:
            f.write(band_svg(svg_path, width, height))
        try:
            run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", tmp, source])
        finally:
            os.remove(source)
    else:
        run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", tmp, svg_path])
    os.replace(tmp, out_path)


def build(art_src, scenes_list, out_dir, cache):
    entries = load_manifest(art_src, scenes_list)
    atlas = {}
    for e in entries:
        rel_file = e["name"] + ".png"
        rel = "Sprites/" + rel_file
        svg = os.path.join(art_src, e["svg"])
        band = f" band at {ROW_BAND_MIDDLE}" if e.get("band") else ""
        key = digest(f"rsvg {e['width']}x{e['height']}{band}", [svg])
        if not cache.fresh(rel, key):
            render(svg, e["width"], e["height"], os.path.join(out_dir, rel), e.get("band", False))
            cache.record(rel, key)
        item = {"file": rel_file, "width": e["width"], "height": e["height"]}
        for field in ("border", "padding"):
            if field in e:
                item[field] = e[field]
        atlas[e["name"]] = item
        if "border" in e:
            # The engine reads a nine-slice border from "<path>.border.json" beside the image.
            side = json.dumps({"border": e["border"]}) + "\n"
            write_if_changed(os.path.join(out_dir, "Sprites", e["name"] + ".border.json"), side.encode("utf-8"))
    data = json.dumps({"sprites": dict(sorted(atlas.items()))}, indent=1) + "\n"
    write_if_changed(os.path.join(out_dir, "Sprites", "atlas.json"), data.encode("utf-8"))
    return len(entries)
