"""The difficulty curve: what each level aims for, and the rules the whole pack keeps.

A level's difficulty is its grid area, then its total target letters. The curve grows with the
level number and breathes within each series: a series opens easier than it ends, long series
rest every few levels, and the last level of a series is among its hardest.
"""

from . import grid

TUTORIAL_LEVELS = 10  # the hand-picked opening levels, never re-chosen

# Checkpoints of the curve (level orders are 1-based and inclusive).
WORDS_CHECKPOINTS = [((41, 80), 4.0), ((201, 400), 5.0)]
FIRST_GRID_BEFORE = [((8, 7), 50), ((10, 10), 400)]
LARGE_FROM, LARGE_AREA = 600, 9 * 8  # from here on, more than half the grids are 9 x 8 or larger
BREATH_WINDOW = 10  # every run of this many levels holds one easier than the level before it

# Grid areas the sizing rule gives, smallest first; a level's tier is its area's index here.
AREAS = [30, 36, 42, 49, 56, 64, 72, 81, 90, 100]

# The curve's middle line (words a level, grid tier) by level order; the series' waves swing
# around it.
BASE_WORDS = [(11, 3.4), (40, 4.5), (80, 4.9), (200, 5.4), (400, 5.8), (1000, 6.4), (1680, 6.9)]
BASE_TIER = [(11, 0.3), (50, 2.8), (120, 4.0), (250, 5.0), (400, 5.9), (600, 6.5), (1000, 7.1),
             (1680, 7.7)]
WAVE_WORDS, WAVE_TIER = 0.9, 1.0


def difficulty(words):
    rows, cols = grid.panel_size(words)
    return rows * cols, sum(len(w) for w in words)


def tier(area):
    return min(range(len(AREAS)), key=lambda i: abs(AREAS[i] - area))


def _interp(points, x):
    if x <= points[0][0]:
        return points[0][1]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def base(order):
    """(words, tier) of the middle line at a level."""
    return _interp(BASE_WORDS, order), _interp(BASE_TIER, order)


def wave(j, m):
    """Swing of the level at 0-based position j of a series of m levels, -1 (easy) to 1 (hard)."""
    if m <= 1:
        return 0.0
    if j == m - 1:
        return 1.2  # the series closes on one of its hardest levels
    w = 2.0 * j / (m - 1) - 1.0
    if m > 6 and j % 5 == 4:
        w -= 0.9  # a rest inside a long series
    return w


def target(order, j, m):
    """(words, tier) a level aims for."""
    n, t = base(order)
    w = wave(j, m)
    return n + WAVE_WORDS * w, t + WAVE_TIER * w


def series_bounds(sizes):
    """[(first order, last order)] of series of the given sizes, in pack order."""
    out, first = [], 1
    for n in sizes:
        out.append((first, first + n - 1))
        first += n
    return out


def last_in_hardest_third(diffs):
    """True when the last of a series' difficulties has fewer than a third of them above it."""
    harder = sum(1 for d in diffs[:-1] if d > diffs[-1])
    return harder * 3 < len(diffs)


def figures(word_lists):
    """The curve's checkpoint figures, for the report and the rules."""
    n = len(word_lists)
    out = {}
    for (a, b), _ in WORDS_CHECKPOINTS:
        block = word_lists[a - 1:b]
        out[f"mean words {a}-{b}"] = sum(map(len, block)) / len(block) if block else 0.0
    sizes = [grid.panel_size(ws) for ws in word_lists]
    for shape, _ in FIRST_GRID_BEFORE:
        out["first %dx%d" % shape] = next((i + 1 for i, s in enumerate(sizes) if s == shape), None)
    tail = sizes[LARGE_FROM - 1:]
    large = sum(1 for r, c in tail if r * c >= LARGE_AREA)
    out[f"share >=9x8 from {LARGE_FROM}"] = large / len(tail) if tail else 0.0
    diffs = [difficulty(ws) for ws in word_lists]
    out["easier than the one before"] = sum(1 for i in range(1, n) if diffs[i] < diffs[i - 1])
    return out


def faults(word_lists, series_sizes):
    """Every way the pack's words break the curve's rules, as messages."""
    msgs = []
    if not word_lists:
        return ["the pack has no levels"]
    f = figures(word_lists)
    for (a, b), least in WORDS_CHECKPOINTS:
        mean = f[f"mean words {a}-{b}"]
        if mean < least:
            msgs.append(f"levels {a}-{b}: {mean:.2f} words a level on average, fewer than {least}")
    for shape, before in FIRST_GRID_BEFORE:
        first = f["first %dx%d" % shape]
        if first is None or first >= before:
            msgs.append("the first %d x %d grid comes at level %s, not before level %d"
                        % (shape + (first, before)))
    share = f[f"share >=9x8 from {LARGE_FROM}"]
    if share <= 0.5:
        msgs.append(f"from level {LARGE_FROM} on only {share:.0%} of the grids are 9 x 8 or larger")
    diffs = [difficulty(ws) for ws in word_lists]
    if sum(series_sizes) != len(word_lists):
        msgs.append(f"the series hold {sum(series_sizes)} levels, the pack {len(word_lists)}")
    else:
        for a, b in series_bounds(series_sizes):
            if not last_in_hardest_third(diffs[a - 1:b]):
                msgs.append(f"levels {a}-{b}: the series' last level is not in its hardest third")
    dips = [i + 1 for i in range(1, len(diffs)) if diffs[i] < diffs[i - 1]]  # 1-based orders
    prev = 1  # a virtual dip before the pack starts: the first window opens at level 2
    for d in dips + [len(diffs) + 1]:
        if d - prev > BREATH_WINDOW:
            msgs.append(f"levels {prev + 1}-{d - 1}: {BREATH_WINDOW} or more levels in a row, "
                        "none easier than the level before it")
        prev = d
    return msgs
