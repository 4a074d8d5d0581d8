#!/usr/bin/env python3
"""Builds the game's media into an asset folder: interface texts, fonts, sounds, music, sprites.

  build_media.py --out DIR      build everything into DIR (unchanged outputs are skipped)
  build_media.py --check-keys   list the interface text keys each language lacks; exit 1 if any
  build_media.py --out DIR --only texts,fonts,sounds,music,sprites   build a subset
Exits non-zero with a clear message when a source is missing or incomplete. Says what it built in
one line; WORDLAMP_CONTENT_VERBOSE=1 adds a line for each part.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fonts  # noqa: E402
import localization  # noqa: E402
import music  # noqa: E402
import sounds  # noqa: E402
import sprites  # noqa: E402
from media_cache import MediaCache  # noqa: E402
from tools_run import ToolError  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LOCALIZATION_SRC = os.path.join(ROOT, "assets-src", "localization")
ART_SRC = os.path.join(ROOT, "assets-src", "art")
SCENES_LIST = os.path.join(ROOT, "tools", "scenes.txt")
PARTS = ["texts", "fonts", "sounds", "music", "sprites"]


def detail(message):
    if os.environ.get("WORDLAMP_CONTENT_VERBOSE", "") == "1":
        print(message)


def check_keys(src_dir):
    languages = localization.load_languages(src_dir)
    table = localization.load_key_table(src_dir)
    translations = localization.load_translations(src_dir, languages)
    lacking = localization.missing_keys(table, translations)
    if not lacking:
        print(f"all {len(languages)} languages have all {len(table)} keys")
        return 0
    for code, keys in lacking.items():
        print(f"{code} ({languages[code]}) lacks {len(keys)}: {', '.join(keys)}")
    return 1


def build(out_dir, parts, localization_src, art_src, scenes_list):
    os.makedirs(out_dir, exist_ok=True)
    cache = MediaCache(out_dir)
    texts = ""
    try:
        if "texts" in parts:
            written, total = localization.build(localization_src, out_dir)
            texts = f"; texts: {total} files, {written} changed"
        if "fonts" in parts:
            fonts.build(out_dir, cache)
            detail("fonts: copied")
        if "sounds" in parts:
            names = sounds.build(out_dir, cache)
            detail(f"sounds: {len(names)} clips")
        if "music" in parts:
            detail(f"music: {music.build(out_dir, cache)}")
        if "sprites" in parts:
            count = sprites.build(art_src, scenes_list, out_dir, cache)
            detail(f"sprites: {count} images")
    finally:
        # Keep the stamps of what did get built, even when a later step failed.
        cache.save()
    print(f"media: {cache.built} built, {cache.skipped} unchanged{texts}")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Build the game's media assets.")
    parser.add_argument("--out", help="asset folder to write into")
    parser.add_argument("--check-keys", action="store_true",
                        help="list interface text keys missing from a language and exit")
    parser.add_argument("--only", help="comma-separated subset of " + ",".join(PARTS))
    args = parser.parse_args(argv)
    try:
        if args.check_keys:
            return check_keys(LOCALIZATION_SRC)
        if not args.out:
            parser.error("--out DIR is required (or --check-keys)")
        parts = PARTS if not args.only else [p.strip() for p in args.only.split(",") if p.strip()]
        unknown = [p for p in parts if p not in PARTS]
        if unknown:
            parser.error(f"unknown part(s) {', '.join(unknown)}; choose from {', '.join(PARTS)}")
        build(os.path.abspath(args.out), parts, LOCALIZATION_SRC, ART_SRC, SCENES_LIST)
        return 0
    except (localization.LocalizationError, fonts.FontError, sprites.SpriteError, ToolError, RuntimeError) as e:
        print(f"build_media.py: error: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
