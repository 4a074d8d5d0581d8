"""The other translations beside the King James text: the World English Bible and the
Reina-Valera 1909, read with diatheke from Debian's SWORD modules.

Every translation's pack holds the King James pack's references in the same order, so chapters,
series and level numbers are shared; only the passages, the book names and the target words are
the translation's own.
"""

import html
import re
import subprocess
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

from . import curve, levels, lexicon_es
from .kjv import Verse


@dataclass(frozen=True)
class Translation:
    code: str  # prefix of the player's saves and of the pack's name
    name: str
    module: str  # the SWORD module diatheke reads
    locale: str  # diatheke's locale for the book names
    language: str  # the language of the words: "en" or "es"
    english_books: bool  # the book names are the King James ones (diatheke's English differ)

    @property
    def pack(self):
        return f"bible_level_{self.code}"


WEB = Translation("web", "World English Bible", "engWEB2015eb", "en", "en", True)
RV = Translation("rv", "Reina-Valera 1909", "spaRV1909eb", "es", "es", False)
ALL = [WEB, RV]


def _diatheke(module, locale, key, fmt="internal", options="f"):
    args = ["diatheke", "-b", module, "-l", locale, "-f", fmt]
    if options:
        args += ["-o", options]
    try:
        return subprocess.run(args + ["-k", key], check=True, capture_output=True, text=True,
                              env={"PATH": "/usr/bin:/bin", "HOME": "/nonexistent"}).stdout
    except FileNotFoundError:
        raise SystemExit("diatheke is missing: install diatheke, sword-text-web and "
                         "sword-text-sparv (scripts/setup.sh)")


def book_names(tr, english):
    """diatheke's names of the 66 books for the translation's locale (the names it heads each
    verse with), from their English (King James) names."""
    out = _diatheke(tr.module, tr.locale, ";".join(f"{b} 1:1" for b in english), "plain", "")
    names = re.findall(r"^(.+?) 1:1:", out, re.M)
    if len(names) != len(english):
        raise RuntimeError(f"diatheke {tr.module}: {len(names)} book names, expected "
                           f"{len(english)}")
    return names


# Chapter openings are set in capitals in the printed Reina-Valera ("EN el principio"): a
# typesetting habit, not a word in capitals. The divine name stays as the translation writes it.
_KEEP_CAPS = {"JEHOVÁ", "LORD", "GOD", "YAHWEH"}
_OPENING_CAPS = re.compile(r"^([^\W\d_]{2,})(?=[\s,;:.])")


def _soften_opening(text):
    m = _OPENING_CAPS.match(text)
    if m and m.group(1).isupper() and m.group(1) not in _KEEP_CAPS:
        return m.group(1).capitalize() + text[m.end():]
    return text


def clean(raw):
    """A verse's text from diatheke's internal form: notes, headings and markup removed."""
    t = re.sub(r"<note\b[^>]*/>|<note\b[^>]*>.*?</note>", " ", raw, flags=re.S)
    t = re.sub(r"<title\b[^>]*>.*?</title>", " ", t, flags=re.S)
    # Two words of the text whose elements touch ("estamos" + added "firmes").
    t = re.sub(r"</(?:w|transChange)>(?=<(?:w|transChange)\b)", " ", t)
    # Elements that break a line stand for a space; the rest (words, quotes, names) for nothing.
    t = re.sub(r"<(?:l|lb|lg|p|div|milestone|chapter|verse)\b[^>]*>", " ", t)
    t = re.sub(r"<[^>]*>", "", t)
    t = html.unescape(t)
    t = re.sub(r"\s+", " ", t).strip()
    # A note between a word and its punctuation left a space before it.
    t = re.sub(r" (?=[,.;:!?)\]”’])", "", t)
    t = re.sub(r"(?<=[(\[“]) ", "", t)
    return t


def read_verses(tr, english):
    """{(book index, chapter, verse): text} of the 66 books, and the book names."""
    heads = book_names(tr, english)
    names = list(english) if tr.english_books else heads
    out = {}
    # One diatheke a book, several at once: reading a module is the slow part.
    with ThreadPoolExecutor(max_workers=8) as pool:
        raws = list(pool.map(lambda eng: _diatheke(tr.module, tr.locale, eng), english))
    for b, (eng, head, raw) in enumerate(zip(english, heads, raws)):
        # The end of the last book carries the module's glossary and introductions.
        raw = re.split(r'<div\b[^>]*type="(?:glossary|introduction)"', raw)[0]
        raw = raw.rsplit(f"\n({tr.module})", 1)[0]
        key = re.compile(r"(?:^|(?<=[\s>]))" + re.escape(head) +
                         r" (\d+):(\d+): ")
        parts = key.split(raw)
        for i in range(1, len(parts) - 2, 3):
            text = clean(parts[i + 2])
            if text:
                ch, vs = int(parts[i]), int(parts[i + 1])
                out[(b, ch, vs)] = _soften_opening(text) if vs == 1 else text
    return out, names


def plain_text(tr, english_name, chapter, verse):
    """diatheke's own plain rendering of one verse (notes and headings off), for the check."""
    out = _diatheke(tr.module, tr.locale, f"{english_name} {chapter}:{verse}", "plain", "")
    m = re.search(r"\d+:\d+: (.*)\n\(" + re.escape(tr.module) + r"\)", out, re.S)
    # The plain renderer leaves the Strong's numbers of some words behind as "<H1758>".
    return re.sub(r"\s*<[GH]\d+>", "", m.group(1)).strip() if m else ""


_VERSES = re.compile(r"^(\d+):(\d+)(?:-(\d+))?$")


@dataclass
class Passage:
    book_index: int
    chapter: int
    first: int
    last: int
    text: str
    note: str = ""  # what took the place of a verse the translation lacks

    def name(self, books):
        ref = f"{self.chapter}:{self.first}" + (f"-{self.last}" if self.last != self.first else "")
        return f"{books[self.book_index].upper()} {ref}"


def passages(kjv_names, english, verses):
    """The translation's passage of each King James level name, in pack order.

    A verse the translation lacks is left out of a passage of several verses; a passage left
    without any takes the nearest verse of the same chapter the translation has (the next one
    first), and its note says so.
    """
    index = {b.upper(): i for i, b in enumerate(english)}
    out = []
    for name in kjv_names:
        book, ref = name.rsplit(" ", 1)
        m = _VERSES.match(ref)
        b, ch, a = index[book], int(m.group(1)), int(m.group(2))
        z = int(m.group(3) or a)
        have = [v for v in range(a, z + 1) if (b, ch, v) in verses]
        note = ""
        if not have:
            near = sorted((abs(v - a) + (0.5 if v < a else 0), v) for (bb, cc, v) in verses
                          if bb == b and cc == ch)
            if not near:
                raise ValueError(f"the translation has no verse of {book.title()} {ch}")
            have = [near[0][1]]
            note = f"the translation has no verse {ref}; verse {have[0]} stands instead"
        elif len(have) < z - a + 1:
            missing = ", ".join(str(v) for v in range(a, z + 1) if v not in have)
            note = f"the translation lacks verse {missing}; the passage holds the rest"
        text = " ".join(verses[(b, ch, v)] for v in have)
        out.append(Passage(b, ch, have[0], have[-1], text, note))
    return out


def as_verses(verses, names):
    """The translation's verses as kjv.Verse records in canonical order (for the word chooser)."""
    return [Verse(names[b], b, ch, vs, verses[(b, ch, vs)]) for (b, ch, vs) in sorted(verses)]


# --- target words ----------------------------------------------------------------------------

_UTOKEN = re.compile(r"[^\W\d_]+(?:['’\-][^\W\d_]+)*")
_UWORDCHAR = re.compile(r"[^\W\d_]|['’\-]")


def whole_first(text, word):
    """The whole-word rule for the translations' texts (letters beyond A-Z, curly apostrophes)."""
    return levels.is_whole_first(text, word, _UWORDCHAR)


def in_colour_tags(token):
    """The passage view finds a word by its text, also inside its own colour tags ("olor")."""
    return token in "<Color=#" or token in "</Color>" or bool(re.fullmatch(r"[0-9A-F]+", token))


class _FitExemptions:
    """Passages that overflow the passage area beside every grid are taken as they are (and
    listed in the report): the reference is shared, the text is the translation's. They keep to
    the smallest grid their words allow, which leaves the passage the most room."""
    overflowing = {}  # passage -> the largest grid area it may take

    def text_fits(self, text, shape):
        if text in self.overflowing:
            return shape[0] * shape[1] <= self.overflowing[text]
        return super().text_fits(text, shape)

    def word_score(self, token, p):
        return None if in_colour_tags(token) else super().word_score(token, p)


class EnglishChooser(_FitExemptions, levels.Chooser):
    """The King James rules on a modern English text: "don’t" is one word, not "don"."""
    TOKEN = _UTOKEN
    WORDCHAR = _UWORDCHAR
    # The divine name as the modern text writes it, where the King James has "LORD".
    OWN_NAMES = {"Yahweh", "Yah"}

    def word_score(self, token, p):
        if token in self.OWN_NAMES:
            return 2.2 - min(2.5, 0.45 * self.uses[token.lower()])
        return super().word_score(token, p)


class SpanishChooser(_FitExemptions, levels.Chooser):
    """Spanish targets: words the Spanish dictionary knows in that very form (accents kept), no
    function words, names only where people know them."""
    TOKEN = _UTOKEN
    WORDCHAR = _UWORDCHAR

    def __init__(self, verses, forms, font=None):
        super().__init__(verses, None, font)
        self.forms = forms

    def word_score(self, token, p):
        if not token.isalpha() or not levels.MIN_LETTERS <= len(token) <= levels.MAX_LETTERS or \
                in_colour_tags(token):
            return None
        lw = token.lower()
        if lw in lexicon_es.STOP or lw in lexicon_es.SENSITIVE:
            return None
        if token in lexicon_es.NAMES:
            score = 2.2
        elif lw in self.names or (token.isupper() and len(token) > 1) or lw not in self.forms:
            return None
        else:
            score = 2.8
        if lw in lexicon_es.THEMES:
            score += 1.5
        if lw in lexicon_es.WEAK:
            score -= 2.0
        score -= min(2.5, 0.45 * self.uses[lw])
        score += 0.12 * len(token) * p
        return score


def spanish_forms():
    """Every written form the Spanish dictionary knows (aspell-es, affixes expanded), lower case."""
    try:
        master = subprocess.run(["aspell", "-d", "es", "dump", "master"], check=True,
                                capture_output=True).stdout
        out = subprocess.run(["aspell", "-l", "es", "expand"], input=master, check=True,
                             capture_output=True).stdout.decode("utf-8")
    except (FileNotFoundError, subprocess.CalledProcessError) as e:
        raise SystemExit(f"the Spanish dictionary cannot be read ({e}): install aspell-es "
                         "(scripts/setup.sh)")
    return {w.lower() for w in out.split()}


class _FixedPicker(levels._CurvePicker):
    """The King James curve picker on passages that may not grow: the references are shared."""

    def _lengthen(self, k, need):
        return False

    def settle(self, stuck):
        """A series whose last level cannot be among its hardest: the last takes its hardest
        set and every harder level of the series steps down below it where it can."""
        for lo, last, _ in stuck:
            top = max(curve.difficulty(ws) for ws in self.options(last)[0])
            self.levels[last].words = list(self._best(last, lambda d: d == top))
            for i in range(max(lo, curve.TUTORIAL_LEVELS), last):
                if curve.difficulty(self.levels[i].words) > top:
                    ws = self._best(i, lambda d: d <= top)
                    if ws is not None:
                        self.levels[i].words = list(ws)


def pack_text(passages_, books, levels_):
    return "".join(f"{p.name(books)}#{p.text}#{';'.join(l.words)}\n"
                   for p, l in zip(passages_, levels_))


def report(tr, passages_, books):
    """The report's section on a translation: every passage that is not its reference's verses
    as the King James pack has them."""
    notes = [f"- level {k + 1}, {p.name(books)}: {p.note}" for k, p in enumerate(passages_) if p.note]
    lines = [f"## {tr.name} (`Data/Bible/{tr.pack}`)", "",
             f"{len(passages_)} levels on the King James pack's references, words chosen from "
             f"`{tr.module}` read with diatheke.", ""]
    if notes:
        lines += ["Passages that differ from their reference:", ""] + notes
    else:
        lines += ["Every passage holds the verses of its reference."]
    return "\n".join(lines) + "\n"


def series_positions(sizes):
    return [(j, m) for m in sizes for j in range(m)]


def make_room(passages_, verses, chooser):
    """Passages that cannot carry three target words take the next verse of their chapter (the
    one before at a chapter's end); passages that overflow beside every grid are let through.
    Each case goes into the passage's note for the report."""
    over = {}
    for k, p in enumerate(passages_):
        pk = k / max(1, len(passages_) - 1)
        for _ in range(3):
            if chooser.word_sets(p.text, pk)[0]:
                break
            chooser.overflowing = {p.text: 100}
            sets = chooser.word_sets(p.text, pk)[0]
            chooser.overflowing = {}
            if sets:
                over[p.text] = min(curve.difficulty(ws)[0] for ws in sets)
                p.note = (p.note + "; " if p.note else "") + \
                    "the passage overflows the passage area beside every grid"
                break
            nxt, prev = (p.book_index, p.chapter, p.last + 1), (p.book_index, p.chapter, p.first - 1)
            if nxt in verses:
                p.last, p.text = p.last + 1, p.text + " " + verses[nxt]
            elif prev in verses:
                p.first, p.text = p.first - 1, verses[prev] + " " + p.text
            else:
                raise ValueError(f"passage {k + 1}: no three target words and no verse to add")
            p.note = (p.note + "; " if p.note else "") + \
                f"too few target words: verses {p.first}-{p.last} stand instead"
        else:
            raise ValueError(f"passage {k + 1}: no three target words in three verses")
    chooser.overflowing = over


def choose_words(passages_, books, chooser, series_sizes, opening, verify=None):
    """Every level's target words for the translation's passages (after make_room), following
    the curve.

    `opening` holds the words of the first levels, chosen by hand as in the King James pack.
    `verify` is as for levels.choose_pack: words the game's placement may leave out are swapped.
    """
    lv = [levels.Level(books[p.book_index], p.chapter, p.first, p.last, p.text) for p in passages_]
    series = series_positions(series_sizes)
    if len(series) != len(lv):
        raise ValueError(f"the series hold {len(series)} levels, the pack {len(lv)}")
    cache, banned = {}, {}
    for _ in range(24):
        for level, words in zip(lv, opening):
            missing = [w for w in words if not whole_first(level.text, w)]
            if missing:
                raise ValueError(f"{level.name}: opening words {missing} are not whole words of "
                                 f"{level.text!r}")
            level.words = list(words)
        picker = _FixedPicker(chooser, lv, series, None, cache)
        stuck = picker.assign(banned)
        if stuck:
            picker.settle(stuck)
        faults = curve.faults([l.words for l in lv], series_sizes)
        if faults:
            raise ValueError("the pack misses its difficulty curve: " + "; ".join(faults[:5]))
        failing = verify([l.words for l in lv]) if verify else {}
        if not failing:
            return lv
        for k, words in failing.items():
            if k < len(opening):
                raise ValueError(f"opening level {k + 1} does not place: {words}")
            banned.setdefault(lv[k].text, set()).update(words)
    raise ValueError("the word choice does not settle: levels that never place")


# The first levels' words by hand, as players of the King James pack know them. The Spanish
# Genesis 1:1 has no two three-letter words, so its first level gets a normal grid.
OPENING = {
    "web": [["God", "and", "earth"], ["God", "said", "light"], ["light", "day", "night"],
            ["rule", "night", "stars"], ["birds", "earth", "sky"], ["fill", "seas", "earth"],
            ["God", "image", "male"], ["good", "sixth", "day"], ["dust", "life", "soul"],
            ["river", "Eden", "water"]],
    "rv": [["Dios", "cielos", "tierra"], ["dijo", "Dios", "luz"], ["luz", "Día", "Noche"],
           ["día", "noche", "estrellas"], ["aguas", "aves", "tierra"], ["aguas", "mares", "tierra"],
           ["hombre", "imagen", "varón"], ["bueno", "día", "sexto"], ["polvo", "vida", "alma"],
           ["Edén", "río", "huerto"]],
}
