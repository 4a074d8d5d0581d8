"""The game's grid sizing rule and its greedy word placement, to keep every level placeable."""

import math
import random

# Direction steps by code 1..8: E, S, W, N, SE, NE, SW, NW (y grows downwards).
DIRS = [(0, 0), (1, 0), (0, 1), (-1, 0), (0, -1), (1, 1), (1, -1), (-1, 1), (-1, -1)]


def length_sort(words):
    """Descending by length with the game's exact exchange order (it feeds the level hash)."""
    w = list(words)
    for i in range(len(w) - 1):
        for j in range(i + 1, len(w)):
            if len(w[i]) < len(w[j]):
                w[i], w[j] = w[j], w[i]
    return w


def panel_size(words):
    """(rows, cols) the game gives a level with these target words."""
    rows = cols = 5
    total = 0
    for w in words:
        if cols < len(w):
            rows = cols = len(w)
        total += len(w)
    # The root of a whole number is never exactly half-way, so the rounding mode does not matter.
    r = round(math.sqrt(total))
    if cols < r:
        rows = cols = r
    if rows * cols < len(words) + total:
        rows += 1
        cols += 1
    long_words = sum(1 for w in words if len(w) > rows * 0.5)
    if long_words > len(words) * 0.5:
        rows += 1
    return min(rows, 10), min(cols, 10)


def fill_ratio(words):
    rows, cols = panel_size(words)
    return sum(len(w) for w in words) / (rows * cols)


def place(words, rng):
    """Runs the greedy placement once; returns the words it could not place."""
    words = length_sort(words)
    rows, cols = panel_size(words)
    key = [None] * (rows * cols)
    weight = [0.0] * (rows * cols)
    failed = []
    for word in words:
        # A cell's score counts itself and its four neighbours; column 0 and row 0 are never
        # read as neighbours (they count as the border, as in the game).
        score = []
        for y in range(rows):
            for x in range(cols):
                i = y * cols + x
                score.append(weight[i]
                             + (weight[i + 1] if x + 1 < cols else 0.75)
                             + (weight[i - 1] if x - 1 >= 1 else 0.75)
                             + (weight[i + cols] if y + 1 < rows else 0.75)
                             + (weight[i - cols] if y - 1 >= 1 else 0.75))
        n = len(word)
        ways = []
        best = None
        for y in range(rows):
            for x in range(cols):
                for d in range(1, 9):
                    dx, dy = DIRS[d]
                    if dx == 1 and x + n > cols or dx == -1 and x < n - 1:
                        continue
                    if dy == 1 and y + n > rows or dy == -1 and y < n - 1:
                        continue
                    step = dy * cols + dx
                    i = y * cols + x
                    shared = 0
                    total = 0.0
                    ok = True
                    for k in range(n):
                        c = key[i]
                        if c is not None:
                            if c != word[k]:
                                ok = False
                                break
                            shared += 1
                            if shared > 1:
                                ok = False
                                break
                        total += score[i]
                        i += step
                    if ok:
                        total = total if d < 5 else total * 0.35
                        if best is None or total < best:
                            best = total
                            ways = [(x, y, d)]
                        elif total == best:
                            ways.append((x, y, d))
        if not ways:
            failed.append(word)
            continue
        x, y, d = ways[rng.randrange(len(ways))]
        dx, dy = DIRS[d]
        for k in range(n):
            cx, cy = x + k * dx, y + k * dy
            i = cy * cols + cx
            if cx + 1 < cols:
                weight[i + 1] += 1
            if cx - 1 > 0:
                weight[i - 1] += 1
            if cy + 1 < rows:
                weight[i + cols] += 1
            if cy - 1 > 0:
                weight[i - cols] += 1
            weight[i] += 2
            key[i] = word[k]
    return failed


def always_placeable(words, seeds):
    """True when the greedy placement puts every word for each of the given seeds."""
    for s in seeds:
        if place(words, random.Random(s)):
            return False
    return True


def _trial(args):
    words, seeds = args
    lost = set()
    # The board compares letters as the level writes them; an upper-cased board would let
    # other words cross. Both must place.
    for variant in (words, [w.upper() for w in words]):
        for s in seeds:
            lost.update(w.upper() for w in place(variant, random.Random(s)))
    return sorted(lost)


def failing(word_lists, seeds, jobs=1, cache=None):
    """{index: words left out by some seed} over the upper-cased word lists.

    `cache` (a dict, kept by the caller) remembers verdicts between builds, since the same
    word lists are tried again and again.
    """
    from .pools import open_pool

    cache = {} if cache is None else cache
    tag = f"{seeds.start}-{seeds.stop}"
    keys = [tag + ":" + ";".join(ws) for ws in word_lists]
    todo = sorted({k for k in keys if k not in cache})
    if todo:
        work = [(k.split(":", 1)[1].split(";"), seeds) for k in todo]
        pool = open_pool(jobs) if jobs > 1 and len(work) > 50 else None
        if pool is not None:
            with pool:
                results = pool.map(_trial, work, chunksize=16)
        else:
            results = [_trial(w) for w in work]
        cache.update(zip(todo, results))
    out = {}
    for i, (k, ws) in enumerate(zip(keys, word_lists)):
        if cache[k]:
            lost = {w.upper() for w in cache[k]}
            out[i] = [w for w in ws if w.upper() in lost]
    return out


def level_hash(words):
    """The game's level hash: of the words in placement order, joined, as UTF-16 units."""
    data = "".join(length_sort(words)).encode("utf-16-le")
    units = [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]
    h1 = h2 = 5381
    for i in range(0, len(units), 2):
        if units[i] == 0:
            break
        h1 = ((h1 * 33) ^ units[i]) & 0xFFFFFFFF
        if i + 1 >= len(units) or units[i + 1] == 0:
            break
        h2 = ((h2 * 33) ^ units[i + 1]) & 0xFFFFFFFF
    h = (h1 + h2 * 1566083941) & 0xFFFFFFFF
    return h - (1 << 32) if h >= 1 << 31 else h
