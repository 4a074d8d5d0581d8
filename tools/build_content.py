#!/usr/bin/env python3
"""Builds the game's text content from Debian packages into an asset folder.

Writes the level pack, the chapter catalogue, the bonus-word lists, the meanings, the
default configuration and a content report. Same input, same bytes. The slow steps (word
lists, meanings) are skipped when a stamp shows that nothing they read has changed.

It says what it built in one line; WORDLAMP_CONTENT_VERBOSE=1 adds each step and the notes of
the level choice (passages that gave way to others).
"""

import argparse
import hashlib
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
DATA = os.path.join(os.path.dirname(HERE), "assets-src", "data")

from wlcontent import (bonus, catalogue, grid, kjv, levels, meanings, report,  # noqa: E402
                       textfit, translations, wordnet, wsconfig, zipcrypto)
from wlcontent.pools import open_pool  # noqa: E402

PLACEMENT_SEEDS = range(20)
VERBOSE = os.environ.get("WORDLAMP_CONTENT_VERBOSE", "") == "1"


def detail(message):
    """A line for whoever works on the content: shown with WORDLAMP_CONTENT_VERBOSE=1."""
    if VERBOSE:
        print(message, file=sys.stderr)


def read_lines(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")]


def write_atomic(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))
    os.replace(tmp, path)


def zip_atomic(path, entries, password):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    zipcrypto.write_zip(tmp, entries, password)
    os.replace(tmp, path)


def render_svg(svg, path):
    """Renders an SVG text to a PNG with librsvg's converter."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    src, tmp = path + ".svg.tmp", path + ".tmp"
    write_atomic(src, svg)
    try:
        subprocess.run(["rsvg-convert", "--format", "png", "--output", tmp, src], check=True,
                       capture_output=True, text=True)
    except FileNotFoundError:
        raise SystemExit("rsvg-convert is missing: install librsvg2-bin (scripts/setup.sh)")
    except subprocess.CalledProcessError as e:
        raise SystemExit(f"rsvg-convert could not draw {path}: {e.stderr.strip()}")
    finally:
        if os.path.exists(src):
            os.remove(src)
    os.replace(tmp, path)


def stage_key(*parts):
    h = hashlib.sha256()
    for p in parts:
        if isinstance(p, str) and os.path.isfile(p):
            st = os.stat(p)
            h.update(f"{p}:{st.st_size}:{st.st_mtime_ns}".encode())
            if p.endswith(".py"):
                with open(p, "rb") as f:
                    h.update(f.read())
        else:
            h.update(str(p).encode())
        h.update(b"\0")
    return h.hexdigest()


def up_to_date(out, name, key, outputs):
    stamp = os.path.join(out, ".stamps", name)
    if not all(os.path.exists(o) for o in outputs) or not os.path.exists(stamp):
        return False
    with open(stamp) as f:
        return f.read().strip() == key


def mark(out, name, key):
    write_atomic(os.path.join(out, ".stamps", name), key + "\n")


def _bonus_job(args):
    code, path, password = args
    text = bonus.build(code)
    zip_atomic(path, [(f"{code}_dict.txt", text.encode("utf-8"))], password)
    return code, text.count("\n")


def build_translations(out, pw, src, pack, kjv_text, book_order, series_sizes, wn, verify):
    """The World English Bible's and the Reina-Valera's packs on the King James references.

    Answers the English target words of the other packs (they need meanings too), the
    report's section on them and the names of the packs chosen again. A pack is chosen again
    only when the King James pack, the tools or the SWORD modules changed.
    """
    english_words, sections, rebuilt = set(), [], []
    names = [l.name for l in pack]
    for tr in translations.ALL:
        path = os.path.join(out, "Data", "Bible", f"{tr.pack}.bytes")
        report_path = os.path.join(out, ".stamps", f"{tr.code}-report.md")
        key = stage_key(*[os.path.join(src, f) for f in ("translations.py", "lexicon_es.py",
                                                        "levels.py", "lexicon.py", "grid.py",
                                                        "curve.py", "textfit.py", "zipcrypto.py")],
                        f"/usr/share/sword/mods.d/{tr.module}.conf", kjv_text,
                        str(series_sizes), pw)
        if not up_to_date(out, tr.pack, key, [path, report_path]):
            t0 = time.time()
            verses, books = translations.read_verses(tr, book_order)
            passages = translations.passages(names, book_order, verses)
            font = textfit.Font()
            if tr.language == "es":
                chooser = translations.SpanishChooser(translations.as_verses(verses, books),
                                                      translations.spanish_forms(), font)
            else:
                chooser = translations.EnglishChooser(translations.as_verses(verses, books), wn,
                                                      font)
            translations.make_room(passages, verses, chooser)
            chosen = translations.choose_words(passages, books, chooser, series_sizes,
                                               translations.OPENING[tr.code], verify)
            text = translations.pack_text(passages, books, chosen)
            zip_atomic(path, [(f"{tr.pack}.txt", text.encode("utf-8"))], pw)
            write_atomic(report_path, translations.report(tr, passages, books))
            mark(out, tr.pack, key)
            rebuilt.append(tr.name)
            detail(f"{tr.name}: {len(chosen)} levels in {time.time() - t0:.1f} s")
        if tr.language == "en":
            text = zipcrypto.read_zip(path, pw)[0][1].decode("utf-8")
            english_words.update(w for line in text.splitlines() if line
                                 for w in line.split("#")[2].split(";"))
        with open(report_path, encoding="utf-8") as f:
            sections.append(f.read())
    return english_words, "\n".join(sections), rebuilt


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True, help="asset folder to write into")
    ap.add_argument("--password", required=True, help="password of the packed archives")
    ap.add_argument("--stamp", help="file to touch when everything is built")
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    pw = args.password
    t0 = time.time()
    src = os.path.join(HERE, "wlcontent")

    # Word lists first: they are the slow part and run in parallel with the level choice.
    bonus_paths = {c: os.path.join(out, "Data", "Bonus", f"{c}_dict.bytes") for c in bonus.CODES}
    sources = [s[1] for s in bonus.SOURCES.values()]
    bkey = stage_key(os.path.join(src, "bonus.py"), os.path.join(src, "zipcrypto.py"), pw, *sources)
    pool = None
    pending = None
    bonus_jobs = []
    if not up_to_date(out, "bonus", bkey, bonus_paths.values()):
        bonus_jobs = sorted(((c, p, pw) for c, p in bonus_paths.items()),
                            key=lambda j: j[0] not in ("pl", "cs"))  # longest first
        pool = open_pool(min(8, os.cpu_count() or 1))
        if pool is not None:
            pending = pool.map_async(_bonus_job, bonus_jobs)

    verses = kjv.read_verses()
    wn = wordnet.WordNet()
    book_counts = [(l.rsplit(" ", 1)[0], int(l.rsplit(" ", 1)[1])) for l in read_lines("books.txt")]
    # Every level must place under the game's greedy placement for many random draws; the
    # verdicts are kept between builds because they are the slowest part of the choice.
    cache_path = os.path.join(out, ".stamps", "placement.json")
    try:
        with open(cache_path) as f:
            cache = json.load(f)
    except (OSError, ValueError):
        cache = {}
    jobs = os.cpu_count() or 1

    def verify(word_lists):
        return grid.failing(word_lists, PLACEMENT_SEEDS, jobs, cache)

    with open(os.path.join(HERE, "scenes.txt")) as f:
        scenes = [s.strip() for s in f if s.strip()]
    table = catalogue.read_table(os.path.join(DATA, "catalogue.txt"), scenes)
    series_starts = [ref for _, _, series in table for ref, _ in series]
    notes = []

    def note(message):
        notes.append(message)
        detail(message)

    pack = levels.choose_pack(verses, wn, book_counts, read_lines("famous_verses.txt"),
                              series_starts, textfit.Font(), log=note, verify=verify)
    live = {f"{PLACEMENT_SEEDS.start}-{PLACEMENT_SEEDS.stop}:" + ";".join(l.words) for l in pack}
    write_atomic(cache_path, json.dumps({k: v for k, v in cache.items() if k in live}) + "\n")

    book_order = []
    for v in verses:
        if v.book not in book_order:
            book_order.append(v.book)
    cats, _ = catalogue.build(table, pack, book_order)
    # The pack is written only once its catalogue fits it, so the two always agree.
    pack_text = "\n".join(l.line() for l in pack) + "\n"
    zip_atomic(os.path.join(out, "Data", "Bible", "bible_level_en.bytes"),
               [("bible_level_en.txt", pack_text.encode("utf-8"))], pw)
    zip_atomic(os.path.join(out, "Data", "chapters.bytes"),
               [(f"chapters_{c}.json", cats[c].encode("utf-8")) for c in bonus.CODES], pw)

    write_atomic(os.path.join(out, "Data", "ws_config.json"), wsconfig.build())
    catalogue_en = json.loads(cats["en"])
    series_sizes = [s["levels"] for ch in catalogue_en for s in ch["chapters"]]
    other_words, other_report, rebuilt = build_translations(out, pw, src, pack, pack_text,
                                                            book_order, series_sizes, wn, verify)
    write_atomic(os.path.join(out, "CONTENT.md"),
                 report.build(pack, catalogue_en) + "\n" + other_report)
    render_svg(report.curve_svg([l.words for l in pack],
                                [s["levels"] for ch in catalogue_en for s in ch["chapters"]]),
               os.path.join(out, report.PICTURE))

    if bonus_jobs:
        if pending is not None:
            lists = pending.get()
            pool.close()
            pool.join()
        else:
            lists = [_bonus_job(j) for j in bonus_jobs]
        for code, n in lists:
            detail(f"bonus list {code}: {n} words")
        rebuilt.append(f"{len(lists)} bonus lists ({sum(n for _, n in lists)} words)")
        mark(out, "bonus", bkey)

    # Meanings of every English bonus word and every target word.
    # Packed into an index the game reads a word at a time (the JSON is only a step on the way).
    mean_path = os.path.join(out, "Data", "Dictionary", "en_meanings.bytes")
    lic_path = os.path.join(out, "Data", "Dictionary", "LICENSE.WordNet.txt")
    targets = sorted({w for l in pack for w in l.words} | other_words)
    mkey = stage_key(os.path.join(src, "meanings.py"), os.path.join(src, "wordnet.py"), bkey,
                     "\n".join(targets), wordnet.WORDNET_DIR + "/index.noun")
    if not up_to_date(out, "meanings", mkey, [mean_path, lic_path]):
        en_words = zipcrypto.read_zip(bonus_paths["en"], pw)[0][1].decode("utf-8").split()
        write_atomic(mean_path, meanings.pack(meanings.build(wn, en_words, targets)))
        old_json = os.path.join(out, "Data", "Dictionary", "en_meanings.json")
        if os.path.exists(old_json):
            os.remove(old_json)
        write_atomic(lic_path, wn.licence())
        mark(out, "meanings", mkey)
        rebuilt.append("the meanings")

    if args.stamp:
        write_atomic(args.stamp, "built\n")
    said = f" ({len(notes)} notes: WORDLAMP_CONTENT_VERBOSE=1 lists them)" if notes and not VERBOSE else ""
    also = f", rebuilt {', '.join(rebuilt)}" if rebuilt else ""
    print(f"content: {len(pack)} levels{said}{also}; {time.time() - t0:.1f} s into {out}",
          file=sys.stderr)


if __name__ == "__main__":
    main()
