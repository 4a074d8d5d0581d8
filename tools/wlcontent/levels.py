"""Chooses the level pack: passages of the King James text and their target words."""

import re
from collections import Counter
from dataclasses import dataclass, field

from . import grid
from .lexicon import DULL, LEANING_STARTS, NAMES, NOT_TARGETS, SENSITIVE, STOP, THEMES, WEAK

TOTAL_LEVELS = 1680
MIN_WORDS, MAX_WORDS = 8, 40
MIN_LETTERS, MAX_LETTERS = 3, 10
MAX_FILL = 0.5  # share of the grid's cells the target letters may take
# The tutorial's board is hand-made for three words: two of three letters ending alike, one of five.
TUTORIAL = ("Genesis", 1, 1, ["God", "and", "earth"])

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
    def name(self):
        ref = f"{self.chapter}:{self.first}" + (f"-{self.last}" if self.last != self.first else "")
        return f"{self.book.upper()} {ref}"

    def line(self):
        return f"{self.name}#{self.text}#{';'.join(self.words)}"


def schedule(k):
    """(target words, longest word, preferred passage length) for the level at 0-based index k."""
    if k < 20:
        return 3, 5, (8, 18)
    p = (k - 20) / (TOTAL_LEVELS - 1 - 20)
    n = min(8, 3 + round(5 * p ** 1.1))
    longest = min(MAX_LETTERS, 5 + round(5 * p ** 0.9))
    return n, longest, (8 + round(8 * p), 20 + round(20 * p))


def is_whole_first(text, word):
    """True when the first exact occurrence of `word` in `text` stands as a word of its own."""
    i = text.find(word)
    if i < 0:
        return False
    before = text[i - 1] if i > 0 else " "
    after = text[i + len(word)] if i + len(word) < len(text) else " "
    return not _WORDCHAR.match(before) and not _WORDCHAR.match(after)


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
    def __init__(self, verses, wordnet):
        self.verses = verses
        self.wn = wordnet
        self.uses = Counter()  # how often each word (lower case) was a target already
        self._pos_cache = {}
        # A word the text never writes in lower case is a name.
        low, cap = Counter(), Counter()
        for v in verses:
            for t in _TOKEN.findall(v.text):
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
        for t in _TOKEN.findall(text):
            if t in seen or len(t) > longest:
                continue
            seen.add(t)
            s = self.word_score(t, p)
            if s is not None and s > least and is_whole_first(text, t):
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
        tokens = _TOKEN.findall(text)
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


def choose_pack(verses, wordnet, book_counts, famous, log=print, verify=None):
    """The whole pack: `book_counts` is [(book, levels)], `famous` references always taken.

    `verify`, given every level's words, answers {level index: words the game's placement
    may leave out}; those words are swapped for others until every level places.
    """
    chooser = Chooser(verses, wordnet)
    where = {(v.book, v.chapter, v.verse): i for i, v in enumerate(verses)}
    books = {}
    for i, v in enumerate(verses):
        books.setdefault(v.book, []).append(i)
    if [b for b, _ in book_counts] != list(books):
        raise ValueError("the book list does not follow the canonical order of the text")
    if sum(c for _, c in book_counts) != TOTAL_LEVELS:
        total = sum(c for _, c in book_counts)
        raise ValueError(f"the book counts add to {total}, not {TOTAL_LEVELS}")

    forced = {}  # first verse index -> length
    for ref in [f"{TUTORIAL[0]} {TUTORIAL[1]}:{TUTORIAL[2]}"] + famous:
        book, ch, a, b = parse_ref(ref)
        if (book, ch, a) not in where or (book, ch, b) not in where or b < a or b - a > 2:
            raise ValueError(f"the famous passage {ref} is not in the text or too long")
        idx = where[(book, ch, a)]
        text = " ".join(verses[j].text for j in range(idx, idx + b - a + 1))
        if not MIN_WORDS <= len(text.split()) <= MAX_WORDS:
            log(f"note: famous passage {ref} has {len(text.split())} words; left out")
            continue
        if len(chooser.targets(text, 8, MAX_LETTERS, 0, least=-99)) < 3:
            log(f"note: famous passage {ref} has too few target words; left out")
            continue
        forced[idx] = b - a + 1

    chosen = []  # (first verse index, length)
    start_k = 0
    for book, count in book_counts:
        idxs = books[book]
        used = set()
        picks = []
        for idx, length in forced.items():
            if verses[idx].book == book:
                picks.append((idx, length))
                used.update(range(idx - 1, idx + length + 1))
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
            picks.append(best)
            used.update(range(best[0] - 1, best[0] + best[1] + 1))
        while missing:
            best = _best_in(chooser, idxs, used, start_k + count // 2)
            if best is None:
                raise ValueError(f"{book}: not enough passages that read well")
            picks.append(best)
            used.update(range(best[0] - 1, best[0] + best[1] + 1))
            missing -= 1
        chosen.extend(sorted(picks))
        start_k += count

    levels = []
    for k, (idx, length) in enumerate(chosen):
        vs = verses[idx: idx + length]
        text = " ".join(v.text for v in vs)
        level = Level(vs[0].book, vs[0].chapter, vs[0].verse, vs[-1].verse, text)
        if k == 0:
            if (level.book, level.chapter, level.first) != TUTORIAL[:3]:
                raise ValueError("the pack must open with the tutorial passage")
            level.words = list(TUTORIAL[3])
        else:
            level.words = _words_for(chooser, level, k)
        for w in level.words:
            chooser.uses[w.lower()] += 1
        levels.append(level)
    banned = {}
    for _ in range(6):
        failing = verify([l.words for l in levels]) if verify else {}
        if not failing:
            return levels
        for k, words in failing.items():
            if k == 0:
                raise ValueError("the tutorial level does not place")
            banned.setdefault(k, set()).update(words)
            levels[k].words = _words_for(chooser, levels[k], k, banned[k])
    raise ValueError(f"levels that never place: {sorted(failing)}")


def _words_for(chooser, level, k, banned=()):
    n, longest, _ = schedule(k)
    p = k / (TOTAL_LEVELS - 1)
    words = []
    # A passage may lack short or strong words: widen the choice step by step, taking a
    # weaker word before a longer one, since a long word makes the grid much bigger.
    for extra in range(MAX_LETTERS - longest + 1):
        for least in (1.0, 0.0, -99):
            if len(words) < 3:
                words = chooser.targets(level.text, n, longest + extra, p, least, banned)
    if len(words) < 3:
        raise ValueError(f"{level.name}: fewer than three target words")
    return words


def _best_in(chooser, seg, used, k, floor=None):
    """Best passage starting in `seg` clear of `used`; none when nothing scores above `floor`."""
    n, longest, pref = schedule(k)
    p = k / (TOTAL_LEVELS - 1)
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
            r = chooser.passage_score(idx, length, pref)
            if r is not None:
                cands.append((r[0], idx, length, r[1]))
    cands.sort(key=lambda c: -c[0])
    best = None
    for score, idx, length, text in cands[:12]:
        words = chooser.targets(text, n, longest, p)
        if len(words) < 3:
            continue
        total = score + (2.0 if len(words) >= n else -1.5 * (n - len(words)))
        if best is None or total > best[0]:
            best = (total, idx, length)
    if best is None or (floor is not None and best[0] < floor):
        return None
    return best[1], best[2]
