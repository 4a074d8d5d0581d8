#!/usr/bin/env python3
"""Checks the built content against the game's rules and exits non-zero naming every fault.

Reads the asset folder as the game would: it opens each archive with the password, parses
every line and file, and checks the level pack, the chapter catalogues, the bonus-word lists,
the meanings, the default configuration and the interface texts.
"""

import argparse
import json
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from wlcontent import bonus, curve, grid, kjv, levels, lexicon_es, meanings, textfit  # noqa: E402
from wlcontent import translations, zipcrypto  # noqa: E402
from wlcontent.lexicon import STOP  # noqa: E402
from wlcontent.pools import open_pool  # noqa: E402

HEX6 = re.compile(r"^[0-9a-fA-F]{6}$")
REF = re.compile(r"^(\d+):(\d+)(?:-(\d+))?$")
WELL_KNOWN = ["Genesis", "Psalms", "Proverbs", "Isaiah", "Matthew", "Mark", "Luke", "John",
              "Romans"]
PLACEMENT_SEEDS = range(10)


class Faults:
    def __init__(self, limit=40):
        self.items = []
        self.limit = limit
        self.count = 0

    def __call__(self, msg):
        self.count += 1
        if len(self.items) < self.limit:
            self.items.append(msg)


def open_single(path, password, fault, entry=None):
    """Text of the archive's one entry (or the named entry); None after a fault."""
    if not os.path.exists(path):
        fault(f"{path}: missing")
        return None
    try:
        entries = zipcrypto.read_zip(path, password)
    except Exception as e:  # a damaged archive or a wrong password
        fault(f"{path}: cannot be read with the password: {e}")
        return None
    if entry is None:
        if len(entries) != 1:
            fault(f"{path}: expected one entry, found {len(entries)}")
            return None
        data = entries[0][1]
    else:
        named = dict(entries)
        if entry not in named:
            fault(f"{path}: no entry {entry}")
            return None
        data = named[entry]
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError as e:
        fault(f"{path}: not UTF-8: {e}")
        return None


def _placement_job(args):
    order, words = args
    for variant in (words, [w.upper() for w in words]):
        for seed in PLACEMENT_SEEDS:
            failed = grid.place(variant, random.Random(seed * 7919 + order))
            if failed:
                return order, seed, failed
    return None


def check_pack(text, fault, verses):
    """Checks the level lines; returns [(name, passage, words)] of the pack."""
    if "\r" in text:
        fault("level pack: carriage returns in the text")
    lines = [l for l in re.split(r"\r\n|\r|\n", text) if l]
    if len(lines) != levels.TOTAL_LEVELS:
        fault(f"level pack: {len(lines)} lines, expected {levels.TOTAL_LEVELS}")
    by_ref = {(v.book.upper(), v.chapter, v.verse): v for v in verses}
    book_index = {}
    for v in verses:
        book_index.setdefault(v.book.upper(), v.book_index)
    parsed = []
    last_key = (-1, 0, 0)
    books_seen = set()
    for i, line in enumerate(lines, 1):
        fields = line.split("#")
        if len(fields) != 3:
            fault(f"level {i}: {len(fields)} '#' fields, expected 3: {line[:60]}")
            continue
        name, passage, wordlist = fields
        words = wordlist.split(";")
        parsed.append((name, passage, words))
        if " " not in name or name != name.upper():
            fault(f"level {i}: name {name!r} is not an upper-case book and reference")
            continue
        book, ref = name.rsplit(" ", 1)
        m = REF.match(ref)
        if book not in book_index or not m:
            fault(f"level {i}: {name!r} does not name a book and a verse reference")
            continue
        ch, a = int(m.group(1)), int(m.group(2))
        b = int(m.group(3) or a)
        if not 0 <= b - a <= 2:
            fault(f"level {i}: {name} spans {b - a + 1} verses")
        key = (book_index[book], ch, a)
        if key <= last_key:
            fault(f"level {i}: {name} is out of canonical order")
        last_key = (book_index[book], ch, b)
        books_seen.add(book)
        try:
            expected = " ".join(by_ref[(book, ch, v)].text for v in range(a, b + 1))
        except KeyError:
            fault(f"level {i}: {name} is not in the text")
            continue
        if passage != expected:
            fault(f"level {i}: the passage differs from the text of {name}")
        if not passage[:1].isupper() or passage.rstrip(")")[-1:] not in ".?!:;":
            fault(f"level {i}: {name} begins or ends in the middle of a sentence")
        n_words = len(passage.split())
        if not levels.MIN_WORDS <= n_words <= levels.MAX_WORDS:
            fault(f"level {i}: {name} has {n_words} words")
        check_words(i, passage, words, fault)
    missing = set(book_index) - books_seen
    if missing:
        fault(f"level pack: books without a level: {sorted(missing)}")
    counts = {}
    for name, _, _ in parsed:
        counts[name.rsplit(" ", 1)[0]] = counts.get(name.rsplit(" ", 1)[0], 0) + 1
    mean = len(parsed) / max(1, len(counts))
    for b in WELL_KNOWN:
        if counts.get(b.upper(), 0) <= 1.5 * mean:
            fault(f"level pack: {b} has only {counts.get(b.upper(), 0)} levels")
    return parsed


def check_words(i, passage, words, fault, letters=bonus.LATIN, stop=STOP, whole=levels.is_whole_first,
                where="level", tutorial=True):
    where = f"{where} {i}"
    if not 3 <= len(words) <= 8:
        fault(f"{where}: {len(words)} target words")
    for w in words:
        if not (w.isalpha() and set(w.upper()) <= set(letters) and 3 <= len(w) <= 10):
            fault(f"{where}: target word {w!r} is not 3-10 letters of its language")
        elif i > 1 and w.lower() in stop:
            fault(f"{where}: {w!r} is a function word")
        elif w in "<Color=#" or w in "</Color>" or re.fullmatch(r"[0-9A-F]+", w):
            fault(f"{where}: {w!r} could be found inside the passage's colour tags")
        elif not whole(passage, w):
            fault(f"{where}: {w!r} does not first stand as a whole word in the passage")
    low = [w.lower() for w in words]
    for x in range(len(low)):
        for y in range(len(low)):
            if x != y and low[x] in low[y]:
                fault(f"{where}: {words[x]!r} lies inside {words[y]!r}")
    if words and all(w.isalpha() for w in words) and not levels.fits(words):
        fault(f"{where}: words {words} take too much of their grid")
    if i == 1 and tutorial:
        if len(words) < 3 or len(words[0]) != 3 or len(words[1]) != 3 or \
                words[0][-1].lower() != words[1][-1].lower() or len(words[2]) > 5:
            fault(f"level 1: {words} do not fit the tutorial board")


def check_curve(parsed, fault, series_sizes):
    """The opening levels as players know them, then the difficulty curve's rules."""
    if not parsed:
        return
    for i, ((name, _, words), (ref, want)) in enumerate(zip(parsed, levels.OPENING), 1):
        if name != ref.upper() or words != want:
            fault(f"level {i}: an opening level changed: {name} {words}, expected "
                  f"{ref.upper()} {want}")
    if grid.panel_size(parsed[0][2]) != (6, 5):
        fault(f"level 1: grid {grid.panel_size(parsed[0][2])}, expected 6 x 5")

    check_growth(parsed, fault, "level pack")
    if series_sizes is None:
        fault("level pack: no English catalogue to lay the series over the levels")
        series_sizes = []
    for msg in curve.faults([w for _, _, w in parsed], series_sizes):
        fault(f"difficulty curve: {msg}")


def check_growth(parsed, fault, pack):
    """More words as the pack goes on, up to the most a level may have."""
    def mean(block):
        return sum(len(w) for _, _, w in block) / len(block)

    if len(parsed) >= 360 and \
            not mean(parsed[-120:]) > mean(parsed[120:240]) > mean(parsed[:120]):
        fault(f"{pack}: the number of words does not rise through the pack")
    tail = parsed[-200:]
    if max(len(w) for _, _, w in tail) != 8 or \
            max(len(x) for _, _, w in tail for x in w) != 10:
        fault(f"{pack}: the last levels never reach 8 words or 10 letters")


def check_passages_fit(parsed, fault, font, exempt=(), where="level"):
    """Every passage fits the play screen's passage area beside its grid, on any screen (but
    those in `exempt`, which the content report lists), at the usual text size; at the larger
    ones each of its words fits a line of the card."""
    for i, (name, passage, words) in enumerate(parsed, 1):
        if not all(w.isalpha() for w in words) or i in exempt:
            continue
        rows, cols = grid.panel_size(words)
        for tall in (True, False):
            box = textfit.passage_box(rows, cols, tall)
            if textfit.best_size(font, passage, *box) is None:
                fault(f"{where} {i}: {name} overflows the passage area beside its {rows} x {cols} "
                      f"grid on a {'tall' if tall else 'wide'} screen, even at text size "
                      f"{textfit.MIN_SIZE}")
                break
            # A larger text size grows the card and scrolls the rest, but it cannot show a word
            # wider than the card: the line would break inside it.
            failed = False
            for step, scale in textfit.LARGER_STEPS:
                px = textfit.step_min_size(scale)
                width, word = textfit.widest_word(font, passage, px)
                if width > box[0] + 1e-3:
                    fault(f"{where} {i}: {name} has a word wider than the passage card beside its "
                          f"{rows} x {cols} grid on a {'tall' if tall else 'wide'} screen at the "
                          f"{step} text size ({word!r}, {width} of {box[0]} at size {px})")
                    failed = True
                    break
            if failed:
                break


def check_placement(parsed, fault, jobs, where="level"):
    work = [(i, words) for i, (_, _, words) in enumerate(parsed, 1)]
    pool = open_pool(jobs)
    if pool is None:
        results = map(_placement_job, work)
    else:
        with pool:
            results = list(pool.imap_unordered(_placement_job, work, chunksize=40))
    for r in results:
        if r:
            fault(f"{where} {r[0]}: the greedy placement left out {r[2]} (seed {r[1]})")


SAMPLE_LEVELS = 24  # levels a pack whose every verse is compared with diatheke's own text


def _squeeze(text):
    return re.sub(r"\s+", "", text)


def check_translation(tr, root, pw, fault, kjv_parsed, series_sizes, font, jobs):
    """A translation's pack: the King James references in their order, the translation's own
    text (a sample against diatheke's plain rendering), the target-word rules, the curve, the
    passage area and the placement. Returns its target words."""
    where = f"{tr.code} level"
    text = open_single(os.path.join(root, "Data", "Bible", f"{tr.pack}.bytes"), pw, fault)
    if text is None:
        return set()
    lines = [l for l in re.split(r"\r\n|\r|\n", text) if l]
    if len(lines) != len(kjv_parsed):
        fault(f"{tr.pack}: {len(lines)} levels, the King James pack has {len(kjv_parsed)}")
    english = []
    for name, _, _ in kjv_parsed:
        book = name.rsplit(" ", 1)[0]
        if book not in english:
            english.append(book)
    kjv_books = [b.title() for b in english]
    try:
        heads = translations.book_names(tr, _english_names(kjv_books))
    except (RuntimeError, SystemExit) as e:
        fault(f"{tr.pack}: the book names cannot be read: {e}")
        return set()
    names = list(english) if tr.english_books else [h.upper() for h in heads]
    report_path = os.path.join(root, "CONTENT.md")
    listed = open(report_path, encoding="utf-8").read() if os.path.exists(report_path) else ""
    section = listed.split(f"## {tr.name}", 1)[1].split("\n## ", 1)[0] if f"## {tr.name}" in listed else ""
    letters = bonus.LATIN + bonus.SOURCES[tr.language][3]
    stop = STOP if tr.language == "en" else lexicon_es.STOP
    parsed, sample_every = [], max(1, len(lines) // SAMPLE_LEVELS)
    exempt = set()
    for i, (line, (kname, _, _)) in enumerate(zip(lines, kjv_parsed), 1):
        fields = line.split("#")
        if len(fields) != 3:
            fault(f"{where} {i}: {len(fields)} '#' fields, expected 3")
            continue
        name, passage, wordlist = fields
        words = wordlist.split(";")
        parsed.append((name, passage, words))
        book, ref = name.rsplit(" ", 1) if " " in name else (name, "")
        kbook, kref = kname.rsplit(" ", 1)
        m, km = REF.match(ref), REF.match(kref)
        if book not in names or not m or names.index(book) != english.index(kbook):
            fault(f"{where} {i}: {name} is not the book of {kname}")
            continue
        ch, a, b = int(m.group(1)), int(m.group(2)), int(m.group(3) or m.group(2))
        kch, ka, kb = int(km.group(1)), int(km.group(2)), int(km.group(3) or km.group(2))
        if ref != kref:
            # A verse the translation lacks, or a verse more for three words: the next or the
            # one before, in the same chapter, and the report says so.
            if ch != kch or a < ka - 1 or b > kb + 1 or f"level {i}, {name}:" not in section:
                fault(f"{where} {i}: {name} stands for {kname} and the report does not say why")
        if f"level {i}, {name}: the passage overflows" in section:
            exempt.add(i)
        if i % sample_every == 1 or ref != kref:
            eng = _english_names(kjv_books)[english.index(kbook)]
            want = []
            for v in range(a, b + 1):
                t = translations.plain_text(tr, eng, ch, v)
                want.append(translations._soften_opening(t) if v == 1 else t)
            if _squeeze(" ".join(want)) != _squeeze(passage):
                fault(f"{where} {i}: {name} differs from diatheke's text: {passage[:60]!r}")
        check_words(i, passage, words, fault, letters, stop, translations.whole_first, where,
                    tutorial=tr.language == "en")
    if parsed and [w for _, _, w in parsed[:len(translations.OPENING[tr.code])]] != \
            translations.OPENING[tr.code]:
        fault(f"{tr.pack}: the opening levels changed")
    if parsed:
        check_growth(parsed, fault, tr.pack)
    if tr.language == "en" and parsed and grid.panel_size(parsed[0][2]) != (6, 5):
        fault(f"{tr.pack}: level 1 has a {grid.panel_size(parsed[0][2])} grid, not the tutorial's 6 x 5")
    for msg in curve.faults([w for _, _, w in parsed], series_sizes or []):
        fault(f"{tr.pack}: difficulty curve: {msg}")
    check_passages_fit(parsed, fault, font, exempt, where)
    check_placement(parsed, fault, jobs, where)
    return {w for _, _, ws in parsed for w in ws}


def _english_names(titled):
    """The King James pack's book names as written in the text ("Song of Solomon")."""
    fixed = {"Song Of Solomon": "Song of Solomon"}
    return [fixed.get(b, b) for b in titled]


def check_catalogue(path, password, fault, scenes):
    """Checks the catalogues; returns the English series' sizes in order, or None."""
    docs = {}
    try:
        names = [n for n, _ in zipcrypto.read_zip(path, password)]
    except Exception as e:
        fault(f"{path}: cannot be read with the password: {e}")
        return None
    expected = [f"chapters_{c}.json" for c in bonus.CODES]
    if sorted(names) != sorted(expected):
        fault(f"{path}: entries {names}, expected {expected}")
    for code in bonus.CODES:
        text = open_single(path, password, fault, f"chapters_{code}.json")
        if text is None:
            continue
        try:
            docs[code] = json.loads(text)
        except json.JSONDecodeError as e:
            fault(f"catalogue {code}: broken JSON: {e}")
    shape = None
    for code, doc in docs.items():
        where = f"catalogue {code}"
        if not isinstance(doc, list) or len(doc) < 40:
            fault(f"{where}: expected at least 40 chapters")
            continue
        total = 0
        series_names, chapter_names, this_shape = [], [], []
        for ci, ch in enumerate(doc):
            chapter_names.append(ch.get("package_name"))
            items = ch.get("chapters", [])
            if not 2 <= len(items) <= 6:
                fault(f"{where}: chapter {ci + 1} has {len(items)} series")
            for s in items:
                series_names.append(s.get("name"))
                n = s.get("levels")
                if not isinstance(n, int) or n < 1:
                    fault(f"{where}: series {s.get('name')!r} has levels {n!r}")
                    continue
                total += n
                bg = str(s.get("bgimg", ""))
                if bg.split(".", 1)[0] not in scenes or not bg.endswith(".png"):
                    fault(f"{where}: series {s.get('name')!r} has background {bg!r}")
                for k in ("fill_color", "digit_color"):
                    if not HEX6.match(str(s.get(k, ""))):
                        fault(f"{where}: series {s.get('name')!r} has {k} {s.get(k)!r}")
                this_shape.append((ci, n, bg, s.get("fill_color"), s.get("digit_color")))
        if total != levels.TOTAL_LEVELS:
            fault(f"{where}: series add up to {total} levels")
        if sum(len(ch.get("chapters", [])) for ch in doc[:10]) < 48:
            fault(f"{where}: fewer than 48 series in the first ten chapters")
        for kind, ns in (("series", series_names), ("chapter", chapter_names)):
            dup = {n for n in ns if ns.count(n) > 1}
            if dup or not all(isinstance(n, str) and n.strip() for n in ns):
                fault(f"{where}: {kind} names not unique or empty: {sorted(map(str, dup))[:5]}")
        if this_shape and this_shape[0][1] > 6:
            fault(f"{where}: the first series has {this_shape[0][1]} levels; keep it short")
        if shape is None:
            shape = this_shape
        elif this_shape != shape:
            fault(f"{where}: series sizes, pictures or colours differ from the English catalogue")
    if "en" in docs:
        en = [s["name"] for ch in docs["en"] for s in ch.get("chapters", [])]
        for code, doc in docs.items():
            names = [s.get("name") for ch in doc for s in ch.get("chapters", [])]
            if code != "en" and sum(a == b for a, b in zip(en, names)) > len(en) // 4:
                fault(f"catalogue {code}: most series names are not translated")
    for code, pattern in (("jp", r"[\u3040-\u30ff\u4e00-\u9fff]"), ("ru", r"[\u0400-\u04ff]")):
        if code in docs:
            names = [s.get("name", "") for ch in docs[code] for s in ch.get("chapters", [])]
            if not all(re.search(pattern, n) for n in names):
                fault(f"catalogue {code}: names not written in the language's script")
    en = docs.get("en")
    if not isinstance(en, list):
        return None
    sizes = [s.get("levels") for ch in en if isinstance(ch, dict) for s in ch.get("chapters", [])]
    return sizes if all(isinstance(n, int) and n > 0 for n in sizes) else None


def check_bonus(folder, password, fault):
    lists = {}
    for code in bonus.CODES:
        path = os.path.join(folder, f"{code}_dict.bytes")
        text = open_single(path, password, fault)
        if text is None:
            continue
        words = [w for w in re.split(r"\r\n|\r|\n", text) if w]
        lists[code] = words
        letters = set(bonus.LATIN + bonus.SOURCES["en" if code in bonus.ENGLISH_LIST else code][3])
        bad = [w for w in words if not (3 <= len(w) <= 10 and w == w.upper() and set(w) <= letters)]
        if bad:
            fault(f"bonus list {code}: {len(bad)} bad words, e.g. {bad[:5]}")
        if words != sorted(set(words)):
            fault(f"bonus list {code}: not sorted or not unique")
        if len(words) < 10000:
            fault(f"bonus list {code}: only {len(words)} words")
    for code in bonus.ENGLISH_LIST:
        if code in lists and "en" in lists and lists[code] != lists["en"]:
            fault(f"bonus list {code}: should be the English list")
    return lists.get("en", [])


def check_meanings(folder, fault, en_words, targets):
    path = os.path.join(folder, "en_meanings.bytes")
    try:
        with open(path, "rb") as f:
            index = meanings.unpack(f.read())
    except (OSError, ValueError, UnicodeDecodeError) as e:
        fault(f"{path}: cannot be read: {e}")
        return
    known = {}
    for w, pos in index.items():
        if w != w.lower() or not pos:
            fault(f"meanings: malformed entry {w[:80]}")
            continue
        for name, glosses in pos:
            if name not in ("noun", "verb", "adjective", "adverb") or not glosses or \
                    not all(glosses):
                fault(f"meanings: {w}: malformed part of speech {name[:80]}")
        known[w] = pos
    lemmas = set()
    for suffix in ("noun", "verb", "adj", "adv"):
        with open(f"/usr/share/wordnet/index.{suffix}", encoding="latin-1") as f:
            lemmas.update(l.split(" ", 1)[0] for l in f if not l.startswith("  "))
    lost = [w for w in set(x.lower() for x in en_words) | {t.lower() for t in targets}
            if w in lemmas and w not in known]
    if lost:
        fault(f"meanings: {len(lost)} words WordNet knows have none, e.g. {sorted(lost)[:5]}")
    lic = os.path.join(folder, "LICENSE.WordNet.txt")
    if not os.path.exists(lic) or "Princeton University" not in open(lic, encoding="utf-8").read():
        fault(f"{lic}: missing or without WordNet's notice")


def check_config(path, fault):
    try:
        with open(path, encoding="utf-8") as f:
            c = json.load(f)
    except (OSError, json.JSONDecodeError) as e:
        fault(f"{path}: cannot be read: {e}")
        return
    nums = ["init_coins", "hint_coins", "fan_coins", "bonus_coins", "star_coins",
            "video_reward_coins", "chapter_reward_coins", "daily_verse_reward"]
    for k in nums:
        if not isinstance(c.get(k), (int, float)) or c[k] <= 0:
            fault(f"ws_config: {k} must be a positive number, is {c.get(k)!r}")
    try:
        if c["init_coins"] < 3 * c["hint_coins"]:
            fault("ws_config: a new player cannot buy a few hints")
        if 3 * c["bonus_coins"] * 4 < c["hint_coins"]:
            fault("ws_config: three bonus words a level do not buy a hint within four levels")
        if not (isinstance(c["brilliance_number"], list) and c["brilliance_number"] and
                all(isinstance(x, int) for x in c["brilliance_number"])):
            fault("ws_config: brilliance_number must be a list of integers")
        reviews = c["review_level"]
        if reviews != sorted(reviews) or not all(1 <= r <= levels.TOTAL_LEVELS for r in reviews):
            fault("ws_config: review_level must be rising level orders")
        daily = c["daily_reward"]
        if not daily or not all(isinstance(d.get("type"), str) and isinstance(d.get("count"), int)
                                and d["count"] > 0 and d.get("prob", 0) > 0 for d in daily):
            fault("ws_config: daily_reward entries need a type, a count and a weight")
        if c["full_ads"]["after_level"] < 10 or c["banner_ads"]["after_level"] < 5 or \
                c["full_ads"]["time_restrict"] < 60:
            fault("ws_config: ads start too early")
        if not c["notification"] or c["notification"][0].get("after_day", 0) < 1:
            fault("ws_config: the notification needs an after_day of at least 1")
    except (KeyError, TypeError, AttributeError) as e:
        fault(f"ws_config: missing or mistyped field: {e}")


def check_texts(root, fault):
    cfg = os.path.join(root, "LocalizationConfig.json")
    try:
        with open(cfg, encoding="utf-8") as f:
            names = list(json.load(f).values())
    except (OSError, json.JSONDecodeError, AttributeError) as e:
        fault(f"{cfg}: cannot be read: {e}")
        return
    if len(names) != len(bonus.CODES):
        fault(f"{cfg}: {len(names)} languages, expected {len(bonus.CODES)}")
    base = None
    for name in names:
        folder = os.path.join(root, "Localization", str(name))
        keys = {}
        try:
            for fn in sorted(os.listdir(folder)):
                with open(os.path.join(folder, fn), encoding="utf-8") as f:
                    keys[fn] = set(json.load(f))
        except (OSError, json.JSONDecodeError) as e:
            fault(f"texts {name}: cannot be read: {e}")
            continue
        if base is None:
            base = (name, keys)
        elif keys != base[1]:
            miss = {fn: sorted(base[1][fn] - keys.get(fn, set()))[:5] for fn in base[1]
                    if base[1][fn] - keys.get(fn, set())}
            fault(f"texts {name}: files or keys differ from {base[0]}: missing {miss}")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--password", required=True)
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    ap.add_argument("--skip-translations", action="store_true",
                    help="leave out the World English Bible's and the Reina-Valera's packs")
    ap.add_argument("--skip-texts", action="store_true",
                    help="leave out the interface texts (when only the data half is built)")
    args = ap.parse_args()
    root, pw = args.assets, args.password
    fault = Faults()
    with open(os.path.join(HERE, "scenes.txt")) as f:
        scenes = [s.strip() for s in f if s.strip()]
    if len(scenes) < 8:
        fault("tools/scenes.txt: fewer than eight scenes")

    verses = kjv.read_verses()
    text = open_single(os.path.join(root, "Data", "Bible", "bible_level_en.bytes"), pw, fault)
    parsed = check_pack(text, fault, verses) if text is not None else []
    series_sizes = check_catalogue(os.path.join(root, "Data", "chapters.bytes"), pw, fault, scenes)
    check_curve(parsed, fault, series_sizes)
    if parsed:
        check_placement(parsed, fault, args.jobs)
        # The game's own copy of the font when the media are built, else the one it comes from.
        font = os.path.join(root, "Fonts", os.path.basename(textfit.PASSAGE_FONT))
        font = textfit.Font(font if os.path.exists(font) else textfit.PASSAGE_FONT)
        check_passages_fit(parsed, fault, font)
    english_targets = {w for _, _, ws in parsed for w in ws}
    if parsed and not args.skip_translations:
        for tr in translations.ALL:
            words = check_translation(tr, root, pw, fault, parsed, series_sizes, font, args.jobs)
            if tr.language == "en":
                english_targets |= words
    en_words = check_bonus(os.path.join(root, "Data", "Bonus"), pw, fault)
    check_meanings(os.path.join(root, "Data", "Dictionary"), fault, en_words, english_targets)
    check_config(os.path.join(root, "Data", "ws_config.json"), fault)
    if not args.skip_texts:
        check_texts(root, fault)
    if not os.path.exists(os.path.join(root, "CONTENT.md")):
        fault("CONTENT.md: missing")

    if fault.count:
        print(f"content check: {fault.count} fault(s) in {root}", file=sys.stderr)
        for m in fault.items:
            print("  " + m, file=sys.stderr)
        if fault.count > len(fault.items):
            print(f"  ... and {fault.count - len(fault.items)} more", file=sys.stderr)
        return 1
    print(f"content check: {root} is sound ({len(parsed)} levels)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
