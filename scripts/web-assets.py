#!/usr/bin/env python3
"""Sorts the built content for the page: what the first level needs goes into the packed file,
the rest (other languages' word lists, the Japanese font, the content notes) is served beside the
page and fetched when the game first reads it. Writes the index of every asset, the web app
manifest and the icons.

usage: web-assets.py CONTENT PACKED ONDEMAND WEBSRC OUT"""
import fnmatch
import os
import shutil
import subprocess
import sys

# Paths (relative to the content) left out of the packed file.
ON_DEMAND = [
    "Data/Bonus/*_dict.bytes",
    "Fonts/VL-Gothic-Regular.ttf",
    "Fonts/LICENSES/*",
    "CONTENT.md",
    "content-curve.png",
]
# ...except these, which the first start reads.
PACKED_ALWAYS = ["Data/Bonus/en_dict.bytes"]


def on_demand(rel):
    if any(fnmatch.fnmatch(rel, p) for p in PACKED_ALWAYS):
        return False
    return any(fnmatch.fnmatch(rel, p) for p in ON_DEMAND)


def place(src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(src, dst)


def main():
    content, packed, ondemand, websrc, out = sys.argv[1:6]
    for folder in (packed, ondemand):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    index = []
    packed_bytes = demand_bytes = 0
    for root, _, files in os.walk(content):
        for name in files:
            src = os.path.join(root, name)
            rel = os.path.relpath(src, content).replace(os.sep, "/")
            index.append(rel)
            size = os.path.getsize(src)
            if on_demand(rel):
                place(src, os.path.join(ondemand, rel))
                demand_bytes += size
            else:
                place(src, os.path.join(packed, rel))
                packed_bytes += size
    index.sort()
    with open(os.path.join(packed, "asset-index.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(index) + "\n")
    shutil.copyfile(os.path.join(websrc, "manifest.webmanifest"), os.path.join(out, "manifest.webmanifest"))
    shutil.copyfile(os.path.join(websrc, "icon.svg"), os.path.join(out, "icon.svg"))
    # The page draws the loading screen before the packed file arrives: its lamp comes apart.
    shutil.copyfile(os.path.join(content, "Sprites/icons/lamp.png"), os.path.join(out, "loading-lamp.png"))
    for size in (192, 512):
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        os.path.join(out, f"icon-{size}.png"), os.path.join(websrc, "icon.svg")], check=True)
    print(f"web-assets: {len(index)} assets, {packed_bytes // 1024} KiB packed, "
          f"{demand_bytes // 1024} KiB fetched on demand")


if __name__ == "__main__":
    main()
