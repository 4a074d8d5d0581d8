"""Chooses the level pack: passages of the King James text and their target words."""

import bisect
import re
from collections import Counter
from dataclasses import dataclass, field

from . import curve, grid, textfit
from .catalogue import MIN_SERIES
from .lexicon import DULL, LEANING_STARTS, NAMES, NOT_TARGETS, SENSITIVE, STOP, THEMES, WEAK

TOTAL_LEVELS = 1680
MIN_WORDS, MAX_WORDS = 8, 40
MIN_LETTERS, MAX_LETTERS = 3, 10
MIN_TARGETS, MAX_TARGETS = 3, 8
MAX_FILL = 0.5  # share of the grid's cells the target letters may take
# The opening levels, kept as players know them. The first is the tutorial board, hand-made for
# three words: two of three letters ending alike, then one of five.
OPENING = [
    ("Genesis 1:1", ["God", "and", "earth"]),
    ("Genesis 1:3", ["God", "said", "light"]),
    ("Genesis 1:5", ["light", "Day", "Night"]),
    ("Genesis 1:16", ["rule", "night", "stars"]),
    ("Genesis 1:20", ["life", "fowl", "earth"]),
    ("Genesis 1:22", ["fill", "seas", "earth"]),
    ("Genesis 1:27", ["God", "image", "male"]),
    ("Genesis 1:31", ["good", "sixth", "day"]),
    ("Genesis 2:7", ["dust", "life", "soul"]),
    ("Genesis 2:10", ["river", "Eden", "water"]),
]
assert len(OPENING) == curve.TUTORIAL_LEVELS
# Grid shapes by tier (see curve.AREAS).
SHAPES = [(6, 5), (6, 6), (7, 6), (7, 7), (8, 7), (8, 8), (9, 8), (9, 9), (10, 9), (10, 10)]

_TOKEN = re.compile(r"[A-Za-z]+(?:['-][A-Za-z]+)*")
_WORDCHAR = re.compile(r"[A-Za-z'\-]")


@dataclass
class Level:
    book: str
    chapter: int
    first: int  # first verse number
    last: int  # last verse number
    text: str
    words: list = field(default_factory=list)

    @property
    def reference(self):
        """The passage as people write it ("1 Kings 22:5-6"), for messages."""
        ref = f"{self.chapter}:{self.first}" + (f"-{self.last}" if self.last != self.first else "")
        return f"{self.book} {ref}"

    @property
    def name(self):
        """The level's name in the pack: the reference with the book in capitals."""
        return self.reference.replace(self.book, self.book.upper(), 1)

    def line(self):
        return f"{self.name}#{self.text}#{';'.join(self.words)}"


def is_whole_first(text, word, wordchar=_WORDCHAR):
    """True when the first exact occurrence of `word` in `text` stands as a word of its own."""
    i = text.find(word)
    if i < 0:
        return False
    before = text[i - 1] if i > 0 else " "
    after = text[i + len(word)] if i + len(word) < len(text) else " "
    return not wordchar.match(before) and not wordchar.match(after)


def compatible(chosen, word):
    lw = word.lower()
    for c in chosen:
        lc = c.lower()
        if lw == lc or lw in lc or lc in lw:
            return False
    return True


def fits(words):
    rows, cols = grid.panel_size(words)
    return max(len(w) for w in words) <= min(rows, cols) and \
        sum(len(w) for w in words) <= MAX_FILL * rows * cols


class Chooser:
    # What a word of the text is, and what may stand next to a whole word; other translations
    # write letters beyond A-Z and curly apostrophes.
    TOKEN = _TOKEN
    WORDCHAR = _WORDCHAR

    def __init__(self, verses, wordnet, font=None, series_starts=()):
        self.verses = verses
        self.wn = wordnet
        self.font = font  # the passage font; without it passages are not measured
        self.series_starts = set(series_starts)  # verse indexes where a series begins
        self._fit_cache = {}
        self.uses = Counter()  # how often each word (lower case) was a target already
        self._pos_cache = {}
        # A word the text never writes in lower case is a name.
        low, cap = Counter(), Counter()
        for v in verses:
            for t in self.TOKEN.findall(v.text):
                (low if t[0].islower() else cap)[t.lower()] += 1
        self.names = {w for w, c in cap.items() if low[w] * 10 < c}

    # --- words -------------------------------------------------------------------------------

    def _pos(self, lw):
        r = self._pos_cache.get(lw)
        if r is None:
            plain = self.wn.parts_of_speech(lw)
            r = (plain, False) if plain else (self.wn.parts_of_speech(lw, archaic=True), True)
            self._pos_cache[lw] = r
        return r

    def word_score(self, token, p):
        """Worth of `token` as a target word, or None when it must not be one."""
        if not token.isalpha() or not MIN_LETTERS <= len(token) <= MAX_LETTERS:
            return None
        lw = token.lower()
        if lw in STOP or lw in SENSITIVE or lw in NOT_TARGETS:
            return None
        if token in NAMES:
            score = 2.2
        elif lw in self.names or (token.isupper() and len(token) > 1):
            return None
        else:
            pos, archaic = self._pos(lw)
            if not pos:
                return None
            score = 3.0 if "noun" in pos else 2.6 if "adjective" in pos else \
                2.2 if "verb" in pos else 0.6
            if archaic:
                score -= 2.2
        if lw in THEMES:
            score += 1.5
        if lw in WEAK:
            score -= 2.0
        if lw in DULL:
            score -= 2.5
        score -= min(2.5, 0.45 * self.uses[lw])
        score += 0.12 * len(token) * p  # longer words as the pack goes on
        return score

    def targets(self, text, n, longest, p, least=1.0, banned=()):
        """Up to n target words for `text`, in passage order, each worth more than `least`."""
        scored = []
        seen = set(banned)
        for t in self.TOKEN.findall(text):
            if t in seen or len(t) > longest:
                continue
            seen.add(t)
            s = self.word_score(t, p)
            if s is not None and s > least and is_whole_first(text, t, self.WORDCHAR):
                scored.append((-s, text.find(t), t))
        scored.sort()
        chosen = self._pick(scored, n)
        if len(chosen) < min(3, n):
            # The strongest words may be too long to share a grid: try the shortest first.
            by_length = sorted(scored, key=lambda c: (len(c[2]), c[0]))
            shorter = self._pick(by_length, n)
            if len(shorter) > len(chosen):
                chosen = shorter
        chosen.sort(key=text.find)
        return chosen

    @staticmethod
    def _pick(ordered, n):
        chosen = []
        for _, _, t in ordered:
            if len(chosen) == n:
                break
            if compatible(chosen, t) and fits(chosen + [t]):
                chosen.append(t)
        return chosen

    def candidates(self, text, p, banned=()):
        """[(-worth, position, word)] of every word of `text` that may be a target, best first."""
        out = []
        seen = set(banned)
        for t in self.TOKEN.findall(text):
            if t in seen:
                continue
            seen.add(t)
            s = self.word_score(t, p)
            if s is not None and is_whole_first(text, t, self.WORDCHAR):
                out.append((-s, text.find(t), t))
        out.sort()
        return out

    def word_sets(self, text, p, banned=()):
        """([word sets, each in passage order], {word: worth}): the sets a level of `text` may
        take, each placeable in its grid and leaving the passage room beside that grid.

        The sets are greedy picks from the best words, the shortest and the longest first, under
        every cap on the longest word, with and without the best word of that length; each prefix
        of three words or more is a set of its own, so there is a set of every size a passage
        carries.
        """
        cands = self.candidates(text, p, banned)
        worth = {t: -s for s, _, t in cands}
        orders = [cands, sorted(cands, key=lambda c: (len(c[2]), c[0])),
                  sorted(cands, key=lambda c: (-len(c[2]), c[0]))]
        out = set()
        for longest in sorted({len(c[2]) for c in cands}):
            for k, order in enumerate(orders):
                pool = [c[2] for c in order if len(c[2]) <= longest]
                anchors = [None]
                if k == 0:
                    anchors += [next(t for t in pool if len(t) == longest)]
                for anchor in anchors:
                    chosen = self._greedy(pool, anchor)
                    for n in range(MIN_TARGETS, len(chosen) + 1):
                        out.add(tuple(sorted(chosen[:n], key=text.find)))
        sets = [ws for ws in out if self.text_fits(text, grid.panel_size(ws))]
        return sorted(sets), worth

    @staticmethod
    def _greedy(pool, anchor=None):
        chosen = [anchor] if anchor else []
        for t in pool:
            if len(chosen) == MAX_TARGETS:
                break
            if compatible(chosen, t) and fits(chosen + [t]):
                chosen.append(t)
        return chosen

    def text_fits(self, text, shape):
        """True when the passage fits the passage area beside a grid of this shape."""
        if self.font is None:
            return True
        key = (text, shape)
        r = self._fit_cache.get(key)
        if r is None:
            r = self._fit_cache[key] = textfit.fits(self.font, text, *shape)
        return r

    # --- passages ----------------------------------------------------------------------------

    def passage_score(self, idx, length, pref):
        """Worth of verses idx..idx+length-1 as a level, or None when they must not be one."""
        vs = self.verses[idx: idx + length]
        text = " ".join(v.text for v in vs)
        n_words = len(text.split())
        if not MIN_WORDS <= n_words <= MAX_WORDS:
            return None
        if not text[0].isupper() or text.rstrip(")")[-1] not in ".?!":
            return None
        if text.count("(") != text.count(")"):
            return None
        score = 0.0
        first = vs[0]
        if first.verse > 1:
            prev = self.verses[idx - 1].text.rstrip(")")
            if prev[-1] in ":;":
                score -= 2.0
            elif prev[-1] not in ".?!":
                return None
        tokens = self.TOKEN.findall(text)
        if tokens[0] in LEANING_STARTS:
            score -= 0.6
        names = sum(1 for t in tokens if t.lower() in self.names and t not in NAMES)
        if names * 5 > len(tokens):
            return None
        score -= 1.2 * names
        if any(t.lower() in SENSITIVE for t in tokens) or \
                re.search(r"\b(lay|lie|lien|lain) with\b", text):
            score -= 4.0
        if re.search(r"\bgenerations of\b|\bthe sons of \w+[;,] \w+", text):
            score -= 3.0  # the opening of a genealogy
        dull = sum(1 for t in tokens if t.lower() in DULL)
        if any(t.lower() in ("begat", "begot") for t in tokens):
            return None
        score -= 1.2 * dull
        score += min(4, sum(1 for t in set(tokens) if t.lower() in THEMES))
        lo, hi = pref
        if n_words < lo:
            score -= 0.15 * (lo - n_words)
        elif n_words > hi:
            score -= 0.15 * (n_words - hi)
        score -= 0.8 * (length - 1)
        return score, text



def parse_ref(ref):
    """"1 Samuel 3:10" or "Psalms 100:1-2" -> (book, chapter, first, last)."""
    m = re.match(r"^(.+) (\d+):(\d+)(?:-(\d+))?$", ref.strip())
    if not m:
        raise ValueError(f"bad reference {ref!r}")
    first = int(m.group(3))
    return m.group(1), int(m.group(2)), first, int(m.group(4) or first)


def choose_pack(verses, wordnet, book_counts, famous, series_starts=(), font=None, log=print,
                verify=None):
    """The whole pack: `book_counts` is [(book, levels)], `famous` references always taken.

    `series_starts` are the references where the catalogue's series begin: a passage never runs
    into the next series, and each level's words follow the curve of its series. `font`, the
    passage font (textfit.Font), keeps every passage inside the play screen's passage area.
    `verify`, given every level's words, answers {level index: words the game's placement
    may leave out}; those words are swapped for others until every level places.
    """
    where = {(v.book, v.chapter, v.verse): i for i, v in enumerate(verses)}
    starts = []
    for ref in series_starts:
        book, ch, a, _ = parse_ref(ref)
        if (book, ch, a) not in where:
            raise ValueError(f"the series start {ref} is not in the text")
        starts.append(where[(book, ch, a)])
    chooser = Chooser(verses, wordnet, font, starts)

    chosen, forced = _choose_passages(chooser, where, book_counts, famous, log)
    cache = {}  # (passage, banned words) -> the passage's word sets
    banned = {}  # passage -> words the game's placement may leave out
    for _ in range(24):
        levels = []
        for idx, length in chosen:
            vs = verses[idx: idx + length]
            levels.append(Level(vs[0].book, vs[0].chapter, vs[0].verse, vs[-1].verse,
                                " ".join(v.text for v in vs)))
        for level, (ref, words) in zip(levels, OPENING):
            if f"{level.book} {level.chapter}:{level.first}" != ref:
                raise ValueError(f"the pack must open with {ref}, not {level.name}")
            level.words = list(words)
        picker = _CurvePicker(chooser, levels, _series_of(chosen, sorted(starts)), chosen, cache)
        stuck = picker.assign(banned)
        if stuck:
            chosen = _rework_series_ends(chooser, picker, chosen, forced, stuck, log)
            continue
        faults = curve.faults([l.words for l in levels], picker.series_sizes())
        if faults:
            raise ValueError("the pack misses its difficulty curve: " + "; ".join(faults[:5]))
        failing = verify([l.words for l in levels]) if verify else {}
        if not failing:
            return levels
        for k, words in failing.items():
            if k < curve.TUTORIAL_LEVELS:
                raise ValueError(f"opening level {k + 1} does not place: {words}")
            banned.setdefault(levels[k].text, set()).update(words)
    raise ValueError("the level choice does not settle: levels that never place or series "
                     "that cannot end on a hard level")


def _rework_series_ends(chooser, picker, chosen, forced, stuck, log):
    """New passages for series whose last level cannot be among their hardest.

    The last level takes another passage of the series' closing stretch that carries harder
    words. A famous passage stays: a new passage after it closes the series instead, and the
    series' hardest level that is not famous makes room.
    """
    verses = chooser.verses
    chosen = list(chosen)
    for lo, last, need in sorted(stuck, reverse=True):
        idx, length = chosen[last]
        nxt = chosen[last + 1][0] if last + 1 < len(chosen) else len(verses)
        limit = min([s for s in chooser.series_starts if s > idx] + [len(verses)])
        if idx in forced:
            begin = idx + length + 1
            others = [i for i in range(lo, last) if chosen[i][0] not in forced]
            if not others:
                raise ValueError(f"{picker.levels[last].name}: its series cannot end on a hard "
                                 "level and holds nothing but famous passages")
            drop = max(others, key=lambda i: curve.difficulty(picker.levels[i].words))
        else:
            begin = chosen[last - 1][0] + chosen[last - 1][1] + 1 if last > lo else idx
            drop = last
        k = last
        p = k / (TOTAL_LEVELS - 1)
        best = None
        for start in range(begin, min(nxt, limit)):
            for n in (1, 2, 3):
                end = start + n - 1
                if end + 1 >= nxt or end >= limit or verses[end].chapter != verses[start].chapter \
                        or verses[end].book != verses[start].book:
                    break
                r = chooser.passage_score(start, n, (8, MAX_WORDS))
                if r is None or not chooser.text_fits(r[1], SHAPES[0]):
                    continue
                sets, _ = chooser.word_sets(r[1], p)
                if not sets:
                    continue
                top = max(curve.difficulty(ws) for ws in sets)
                key = (top >= need, r[0] if top >= need else top, top)
                if best is None or key > best[0]:
                    best = (key, start, n)
        current = max(curve.difficulty(ws) for ws in picker.options(last)[0])
        if best is None or (not best[0][0] and best[0][2] <= current):
            raise ValueError(f"{picker.levels[last].name}: its series cannot end on a hard level "
                             "and no other passage of its closing stretch carries more")
        log(f"note: {picker.levels[drop].reference} gives way to a harder passage closing its series")
        del chosen[drop]
        chosen.append((best[1], best[2]))
        chosen.sort()
    return chosen


def _choose_passages(chooser, where, book_counts, famous, log):
    """[(first verse index, verses)] of every level in pack order."""
    verses = chooser.verses
    books = {}
    for i, v in enumerate(verses):
        books.setdefault(v.book, []).append(i)
    if [b for b, _ in book_counts] != list(books):
        raise ValueError("the book list does not follow the canonical order of the text")
    if sum(c for _, c in book_counts) != TOTAL_LEVELS:
        total = sum(c for _, c in book_counts)
        raise ValueError(f"the book counts add to {total}, not {TOTAL_LEVELS}")

    opening = []
    for ref, _ in OPENING:
        book, ch, a, b = parse_ref(ref)
        if (book, ch, a) not in where:
            raise ValueError(f"the opening passage {ref} is not in the text")
        opening.append((where[(book, ch, a)], b - a + 1))
    # Nothing else may come between the opening levels.
    after_opening = opening[-1][0] + opening[-1][1] + 1
    forced = dict(opening)  # first verse index -> length
    for ref in famous:
        book, ch, a, b = parse_ref(ref)
        if (book, ch, a) not in where or (book, ch, b) not in where or b < a or b - a > 2:
            raise ValueError(f"the famous passage {ref} is not in the text or too long")
        idx = where[(book, ch, a)]
        if idx in forced or idx < after_opening:
            continue
        text = " ".join(verses[j].text for j in range(idx, idx + b - a + 1))
        if not MIN_WORDS <= len(text.split()) <= MAX_WORDS:
            log(f"note: famous passage {ref} has {len(text.split())} words; left out")
            continue
        if any(j in chooser.series_starts for j in range(idx + 1, idx + b - a + 1)):
            log(f"note: famous passage {ref} runs into the next series; left out")
            continue
        if not chooser.text_fits(text, SHAPES[-1]):
            # It may still fit beside a square grid; its word sets keep to grids where it does.
            log(f"note: famous passage {ref} does not fit the passage area; left out")
            continue
        if len(chooser.targets(text, 8, MAX_LETTERS, 0, least=-99)) < 3:
            log(f"note: famous passage {ref} has too few target words; left out")
            continue
        forced[idx] = b - a + 1

    chosen = []
    worth = {}  # chosen passage -> its worth as a level (famous ones are never given up)
    start_k = 0
    for book, count in book_counts:
        idxs = [i for i in books[book] if i >= after_opening or (i, 1) in opening]
        used = set()
        picks = []
        for idx, length in forced.items():
            if verses[idx].book == book:
                picks.append((idx, length))
                used.update(range(idx - 1, idx + length + 1))
        if picks and book == verses[opening[0][0]].book:
            used.update(range(0, after_opening))
            idxs = [i for i in idxs if i >= after_opening]
        if len(picks) > count:
            raise ValueError(f"{book}: more famous passages than levels")
        rest = count - len(picks)
        segments = [idxs[len(idxs) * s // rest: len(idxs) * (s + 1) // rest] for s in range(rest)]
        missing = 0
        for s, seg in enumerate(segments):
            k = start_k + (s * count) // max(1, rest)
            best = _best_in(chooser, seg, used, k, floor=-1.0)
            if best is None:
                missing += 1
                continue
            worth[best[:2]] = best[2]
            best = best[:2]
            picks.append(best)
            used.update(range(best[0] - 1, best[0] + best[1] + 1))
        while missing:
            best = _best_in(chooser, idxs, used, start_k + count // 2)
            if best is None:
                raise ValueError(f"{book}: not enough passages that read well")
            worth[best[:2]] = best[2]
            best = best[:2]
            picks.append(best)
            used.update(range(best[0] - 1, best[0] + best[1] + 1))
            missing -= 1
        chosen.extend(sorted(picks))
        start_k += count
    _fill_small_series(chooser, chosen, worth, log)
    return chosen, set(forced)


def _fill_small_series(chooser, chosen, worth, log):
    """Gives every series at least MIN_SERIES levels: a series left short takes another passage
    of its own stretch, and the largest series of that book gives up its weakest level."""
    verses = chooser.verses
    starts = sorted(chooser.series_starts)
    if not starts:
        return
    for _ in range(len(starts) * MIN_SERIES):
        members = [[] for _ in starts]
        for k, (idx, _) in enumerate(chosen):
            s = bisect.bisect_right(starts, idx) - 1
            members[max(s, 0)].append(k)
        short = [s for s in range(len(starts)) if len(members[s]) < MIN_SERIES]
        if not short:
            return
        s = short[0]
        end = starts[s + 1] if s + 1 < len(starts) else len(verses)
        used = set()
        for idx, length in chosen:
            used.update(range(idx - 1, idx + length + 1))
        used.update(range(end - 1, end + 1))  # the next series' opening verse stays its own
        k = sum(1 for idx, _ in chosen if idx < starts[s])
        best = _best_in(chooser, range(starts[s], end), used, k)
        if best is None:
            raise ValueError(f"the series starting at {verses[starts[s]].book} "
                             f"{verses[starts[s]].chapter}:{verses[starts[s]].verse} "
                             f"cannot hold {MIN_SERIES} levels")
        book = verses[best[0]].book
        size = {k: len(ks) for ks in members for k in ks}
        spare = [k for k in range(len(chosen)) if chosen[k] in worth and size[k] > MIN_SERIES and
                 verses[chosen[k][0]].book == book]
        if not spare:
            raise ValueError(f"{book}: no series can give up a level to a short one")
        drop = min(spare, key=lambda k: (-size[k], worth[chosen[k]]))
        log(f"note: {verses[chosen[drop][0]].book} {verses[chosen[drop][0]].chapter}:"
            f"{verses[chosen[drop][0]].verse} gives way to a level of a short series")
        del chosen[drop]
        chosen.append(best[:2])
        worth[best[:2]] = best[2]
        chosen.sort()
    raise ValueError("series stay short of levels")


def _series_of(chosen, starts):
    """[(position in its series, series size)] of every level, as the catalogue lays series."""
    firsts = [next((k for k, (idx, _) in enumerate(chosen) if idx >= s), len(chosen))
              for s in starts]
    bounds = firsts[1:] + [len(chosen)]
    out = [None] * len(chosen)
    for a, b in zip(firsts, bounds):
        for k in range(a, b):
            out[k] = (k - a, b - a)
    for k in range(len(chosen)):
        if out[k] is None:  # before the first series start: a series of its own
            out[k] = (k, firsts[0] if firsts else len(chosen))
    return out


def _best_in(chooser, seg, used, k, floor=None):
    """Best passage starting in `seg` clear of `used`; none when nothing scores above `floor`.

    A passage that carries the words the curve asks for here beats a shorter one that does not,
    so where one verse is too thin the level takes two or three of the same story.
    """
    n_base, t_base = curve.base(k + 1)
    n = min(MAX_TARGETS, round(n_base + 0.5 * curve.WAVE_WORDS))
    side = SHAPES[min(len(SHAPES) - 1, round(t_base))][1]
    p = k / (TOTAL_LEVELS - 1)
    pref = (4 * n - 4, min(MAX_WORDS, 6 * n + 2))
    cands = []
    for idx in seg:
        v = chooser.verses[idx]
        for length in (1, 2, 3):
            last = idx + length - 1
            if last >= len(chooser.verses) or chooser.verses[last].chapter != v.chapter or \
                    chooser.verses[last].book != v.book:
                break
            if any(j in used for j in range(idx, idx + length)):
                break
            if last != idx and last in chooser.series_starts:
                break  # the next verse opens another series: its story is not this one
            r = chooser.passage_score(idx, length, pref)
            if r is not None:
                cands.append((r[0], idx, length, r[1]))
    cands.sort(key=lambda c: -c[0])
    best = None
    tried = 0
    for score, idx, length, text in cands:
        if tried == 12:
            break
        if not chooser.text_fits(text, SHAPES[0]):
            continue  # beside the narrowest passage area it would overflow
        tried += 1
        words = chooser.targets(text, n, MAX_LETTERS, p)
        if len(words) < 3:
            continue
        total = score + (2.0 if len(words) >= n else -1.5 * (n - len(words)))
        if max(len(w) for w in words) < side:
            total -= 0.8
        if best is None or total > best[0]:
            best = (total, idx, length)
    if best is None or (floor is not None and best[0] < floor):
        return None
    return best[1], best[2], best[0]


class _CurvePicker:
    """Gives every level after the opening ones the word set that follows the curve best."""

    def __init__(self, chooser, levels, series, passages, cache):
        self.chooser = chooser
        self.levels = levels
        self.series = series  # per level: (position in its series, series size)
        self.passages = passages  # per level: (first verse index, verses); lengthened in place
        self._cache = cache
        self._banned = {}

    def options(self, k, text=None):
        """([word sets], {word: worth}) of level k, or of another passage for it."""
        text = text or self.levels[k].text
        banned = self._banned.get(text, frozenset())
        got = self._cache.get((text, banned))
        if got is None:
            got = self.chooser.word_sets(text, k / (TOTAL_LEVELS - 1), banned)
            if not got[0]:
                raise ValueError(f"{self.levels[k].name}: no set of three target words fits")
            self._cache[(text, banned)] = got
        return got

    def series_sizes(self):
        return [m for j, m in self.series if j == 0]

    def _lengthen(self, k, need):
        """Gives level k a longer passage of the same story, one or two verses more, when that
        carries a word set at least as hard as `need`; True when it did."""
        verses, chooser = self.chooser.verses, self.chooser
        idx, length = self.passages[k]
        next_start = self.passages[k + 1][0] if k + 1 < len(self.passages) else len(verses)
        for extra in range(1, 4 - length):
            last = idx + length - 1 + extra
            if last + 1 >= next_start or verses[last].chapter != verses[idx].chapter or \
                    verses[last].book != verses[idx].book or last in chooser.series_starts:
                break
            if chooser.passage_score(idx, length + extra, (8, MAX_WORDS)) is None:
                continue
            text = " ".join(v.text for v in verses[idx: last + 1])
            if not chooser.text_fits(text, SHAPES[0]):
                break
            if any(curve.difficulty(ws) >= need for ws in self.options(k, text)[0]):
                level = self.levels[k]
                level.text, level.last = text, verses[last].verse
                self.passages[k] = (idx, length + extra)
                return True
        return False

    def cost(self, k, words):
        j, m = self.series[k]
        tn, tt = curve.target(k + 1, j, m)
        area, _ = curve.difficulty(words)
        worth = self.options(k)[1]
        t = curve.tier(area)
        c = abs(t - tt) + 0.7 * abs(len(words) - tn)
        if t > tt + 1:
            c += 1.5 * (t - tt - 1)  # a leap far above the curve is no step
        # Weak, archaic or much-used words only when the curve needs them.
        c += 0.3 * sum(max(0.0, 2.2 - worth[w]) for w in words)
        return c

    def _best(self, k, accept=lambda d: True):
        ok = [ws for ws in self.options(k)[0] if accept(curve.difficulty(ws))]
        if not ok:
            return None
        return min(ok, key=lambda ws: (self.cost(k, ws), ws))

    def assign(self, banned):
        """Chooses every level's words; answers [(first, last, need)] of the series (level
        indexes) whose last level cannot reach the difficulty `need` with its passage."""
        self._banned = {t: frozenset(v) for t, v in banned.items()}
        levels, chooser = self.levels, self.chooser
        first = curve.TUTORIAL_LEVELS
        chooser.uses.clear()
        for level in levels[:first]:
            for w in level.words:
                chooser.uses[w.lower()] += 1
        for k in range(first, len(levels)):
            levels[k].words = list(self._best(k))
            for w in levels[k].words:
                chooser.uses[w.lower()] += 1
        locked = set(range(first))
        for shape, before in curve.FIRST_GRID_BEFORE:
            self._force_shape(shape, before, locked)
        stuck = self._close_series_hard(locked)
        self._breathe(locked)
        return stuck

    def _force_shape(self, shape, before, locked):
        """Makes sure a grid of `shape` comes before level `before`."""
        n = min(before - 1, len(self.levels))
        if any(grid.panel_size(l.words) == shape for l in self.levels[:n]):
            return
        best = None
        # Late enough that the grid still comes as a step of the curve, not a leap.
        for k in range(max(curve.TUTORIAL_LEVELS, n * 3 // 5), n):
            ws = self._best(k, lambda d: d[0] == shape[0] * shape[1])
            if ws is not None:
                extra = self.cost(k, ws) - self.cost(k, self.levels[k].words)
                if best is None or extra < best[0]:
                    best = (extra, k, ws)
        if best is None:
            raise ValueError("no level before %d can take a %d x %d grid" % ((before,) + shape))
        self.levels[best[1]].words = list(best[2])
        locked.add(best[1])

    def _close_series_hard(self, locked):
        """Every series ends on a level in its hardest third: the last level rises, and where
        its passage cannot carry enough, the cheapest of the harder ones step down."""
        stuck = []
        k = 0
        while k < len(self.levels):
            j, m = self.series[k]
            lo, last = k - j, k - j + m - 1
            k = last + 1
            diffs = [curve.difficulty(self.levels[i].words) for i in range(lo, last + 1)]
            if curve.last_in_hardest_third(diffs):
                continue
            allowed = (m - 1) // 3  # others that may be harder than the last
            need = sorted(diffs[:-1], reverse=True)[allowed]
            if last not in locked:
                ws = self._best(last, lambda d: d >= need)
                if ws is None and self._lengthen(last, need):
                    ws = self._best(last, lambda d: d >= need)
                if ws is None:
                    top = max(curve.difficulty(w) for w in self.options(last)[0])
                    ws = self._best(last, lambda d: d == top)
                self.levels[last].words = list(ws)
            top = curve.difficulty(self.levels[last].words)
            moves = []
            for i in range(lo, last):
                if curve.difficulty(self.levels[i].words) > top and i not in locked:
                    ws = self._best(i, lambda d: d <= top)
                    if ws is not None:
                        extra = self.cost(i, ws) - self.cost(i, self.levels[i].words)
                        moves.append((extra, i, ws))
            harder = sum(1 for d in diffs[:-1] if d > top)
            if harder - len(moves) > allowed:
                stuck.append((lo, last, need))
                continue
            for _, i, ws in sorted(moves)[:harder - allowed]:
                self.levels[i].words = list(ws)
        return stuck

    def _breathe(self, locked):
        """Every run of ten levels holds one easier than the level before it."""
        window = curve.BREATH_WINDOW
        diffs = [curve.difficulty(l.words) for l in self.levels]
        last_dip = 0  # level 1 has none before it: the first run starts at level 2
        k = 1
        while k < len(self.levels):
            if diffs[k] < diffs[k - 1]:
                last_dip = k
            elif k - last_dip >= window:
                # Levels last_dip+1 .. k (0-based) hold no dip: make one of them easier than the
                # level before it, where that costs the least. The last level of a series stays.
                best = None
                for i in range(max(last_dip + 1, curve.TUTORIAL_LEVELS), k + 1):
                    j, m = self.series[i]
                    if i in locked or j == m - 1:
                        continue
                    ws = self._best(i, lambda d, i=i: d < diffs[i - 1])
                    if ws is not None:
                        extra = self.cost(i, ws) - self.cost(i, self.levels[i].words)
                        if best is None or extra < best[0]:
                            best = (extra, i, ws)
                if best is not None:
                    _, i, ws = best
                    self.levels[i].words = list(ws)
                    diffs[i] = curve.difficulty(ws)
                    last_dip = i
                    k = i  # look on from the new dip
            k += 1
