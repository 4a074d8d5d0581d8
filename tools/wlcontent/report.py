"""The content report: how the pack's difficulty rises, for a reviewer, with a picture of it."""

from collections import Counter, OrderedDict

from . import curve, grid

PICTURE = "content-curve.png"


def _series_sizes(catalogue_en):
    return [s["levels"] for ch in catalogue_en for s in ch["chapters"]]


def build(levels, catalogue_en, picture=PICTURE):
    word_lists = [l.words for l in levels]
    sizes = _series_sizes(catalogue_en)
    lines = ["# Wordlamp content report", ""]
    lines.append(f"{len(levels)} levels; {sum(len(l.words) for l in levels)} target words.")
    lines.append("")
    lines.append("## Levels per book")
    lines.append("")
    lines.append("| book | levels | first | last |")
    lines.append("|---|---|---|---|")
    books = OrderedDict()
    for i, l in enumerate(levels, 1):
        books.setdefault(l.book, []).append(i)
    for b, orders in books.items():
        lines.append(f"| {b} | {len(orders)} | {orders[0]} | {orders[-1]} |")

    lines += ["", "## Difficulty curve", "",
              f"![Words per level and grid area against the level number]({picture})", "",
              "A level's difficulty is its grid area, then its total target letters. The first "
              f"{curve.TUTORIAL_LEVELS} levels are the opening levels and stay as they are; after "
              "them each series opens easier than it closes, long series rest every few levels, "
              "and the middle line rises through the pack.", "",
              "| checkpoint | rule | pack |", "|---|---|---|"]
    f = curve.figures(word_lists)
    for (a, b), least in curve.WORDS_CHECKPOINTS:
        lines.append(f"| mean words, levels {a}-{b} | at least {least:g} | "
                     f"{f[f'mean words {a}-{b}']:.2f} |")
    for shape, before in curve.FIRST_GRID_BEFORE:
        lines.append("| first %d x %d grid | before level %d | level %s |"
                     % (shape + (before, f["first %dx%d" % shape])))
    lines.append(f"| grids of 9 x 8 or larger from level {curve.LARGE_FROM} | more than half | "
                 f"{f[f'share >=9x8 from {curve.LARGE_FROM}']:.0%} |")
    diffs = [curve.difficulty(ws) for ws in word_lists]
    ends = sum(1 for a, b in curve.series_bounds(sizes)
               if curve.last_in_hardest_third(diffs[a - 1:b]))
    lines.append(f"| series whose last level is in their hardest third | all {len(sizes)} | "
                 f"{ends} |")
    longest = _longest_climb(diffs)
    lines.append(f"| levels easier than the level before | one in every "
                 f"{curve.BREATH_WINDOW} at least | {f['easier than the one before']} "
                 f"(longest run without one: {longest}) |")
    lines += ["", "Changed words change level hashes: the game keeps a player's saved grid of "
              "the level in play only while the hash of its words (the `hash` column below) "
              "matches, so a saved grid of a level whose words changed is regenerated, and its "
              "found words start over.", ""]

    lines += ["### By blocks of 120 levels", "",
              "| levels | mean words | mean letters | longest word | grids (rows x cols: count) |",
              "|---|---|---|---|---|"]
    for a in range(0, len(levels), 120):
        blk = levels[a:a + 120]
        words = [w for l in blk for w in l.words]
        grids = Counter("%dx%d" % grid.panel_size(l.words) for l in blk)
        g = ", ".join(f"{k}: {v}" for k, v in sorted(grids.items(), key=lambda kv: -kv[1]))
        lines.append(f"| {a + 1}-{a + len(blk)} | {len(words) / len(blk):.2f} | "
                     f"{sum(map(len, words)) / len(words):.2f} | {max(map(len, words))} | {g} |")
    lines += ["", "## Word-length histogram", "", "| letters | words |", "|---|---|"]
    hist = Counter(len(w) for l in levels for w in l.words)
    for n in sorted(hist):
        lines.append(f"| {n} | {hist[n]} |")
    lines += ["", "## Words per level", "", "| words | levels |", "|---|---|"]
    per = Counter(len(l.words) for l in levels)
    for n in sorted(per):
        lines.append(f"| {n} | {per[n]} |")
    lines += ["", "## Chapters and series", "", "| chapter | series | levels | orders |",
              "|---|---|---|---|"]
    first = 1
    for ch in catalogue_en:
        for series in ch["chapters"]:
            n = series["levels"]
            lines.append(f"| {ch['package_name']} | {series['name']} | {n} | "
                         f"{first}-{first + n - 1} |")
            first += n
    lines += ["", "## Every level", "", "| order | name | grid | words | hash |",
              "|---|---|---|---|---|"]
    for i, l in enumerate(levels, 1):
        rows, cols = grid.panel_size(l.words)
        lines.append(f"| {i} | {l.name} | {rows}x{cols} | {', '.join(l.words)} | "
                     f"{grid.level_hash(l.words)} |")
    return "\n".join(lines) + "\n"


def _longest_climb(diffs):
    run = best = 0
    for i in range(1, len(diffs)):
        run = 0 if diffs[i] < diffs[i - 1] else run + 1
        best = max(best, run)
    return best


# --- the picture ---------------------------------------------------------------------------

W, H = 1600, 1180
LEFT, RIGHT = 110, 40
INK, GRID_INK, MUTED = "#27304a", "#d9dee8", "#7a8299"
WORDS_COLOUR, AREA_COLOUR, MARK_COLOUR = "#2a86d6", "#e8583a", "#2e8a3a"
HALO = 'stroke="#ffffff" stroke-width="5" stroke-linejoin="round" paint-order="stroke"'


def _esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def _moving_mean(values, half):
    out = []
    for i in range(len(values)):
        block = values[max(0, i - half): i + half + 1]
        out.append(sum(block) / len(block))
    return out


class _Panel:
    """One chart: level numbers across, a value up."""

    def __init__(self, top, height, x_range, y_range):
        self.top, self.height = top, height
        self.x0, self.x1 = x_range
        self.y0, self.y1 = y_range

    def x(self, v):
        return LEFT + (v - self.x0) / (self.x1 - self.x0) * (W - LEFT - RIGHT)

    def y(self, v):
        return self.top + self.height - (v - self.y0) / (self.y1 - self.y0) * self.height

    def frame(self, out, title, y_ticks, x_ticks):
        out.append(f'<text x="{LEFT}" y="{self.top - 14}" font-size="24" font-weight="bold" '
                   f'fill="{INK}">{_esc(title)}</text>')
        for v, label in y_ticks:
            y = self.y(v)
            out.append(f'<line x1="{LEFT}" y1="{y:.1f}" x2="{W - RIGHT}" y2="{y:.1f}" '
                       f'stroke="{GRID_INK}" stroke-width="1"/>')
            out.append(f'<text x="{LEFT - 10}" y="{y + 6:.1f}" font-size="17" fill="{MUTED}" '
                       f'text-anchor="end">{_esc(label)}</text>')
        for v in x_ticks:
            x = self.x(v)
            out.append(f'<text x="{x:.1f}" y="{self.top + self.height + 24}" font-size="17" '
                       f'fill="{MUTED}" text-anchor="middle">{v}</text>')
        out.append(f'<rect x="{LEFT}" y="{self.top}" width="{W - LEFT - RIGHT}" '
                   f'height="{self.height}" fill="none" stroke="{MUTED}" stroke-width="1"/>')

    def dots(self, out, xs, ys, colour, r=2.2, opacity=0.28):
        out.append(f'<g fill="{colour}" fill-opacity="{opacity}">')
        for a, b in zip(xs, ys):
            out.append(f'<circle cx="{self.x(a):.1f}" cy="{self.y(b):.1f}" r="{r}"/>')
        out.append("</g>")

    def line(self, out, xs, ys, colour, width=3, step=False):
        pts = []
        for i, (a, b) in enumerate(zip(xs, ys)):
            if step and i:
                pts.append(f"{self.x(a - 0.5):.1f},{self.y(ys[i - 1]):.1f}")
                pts.append(f"{self.x(a - 0.5):.1f},{self.y(b):.1f}")
            pts.append(f"{self.x(a):.1f},{self.y(b):.1f}")
        out.append(f'<polyline points="{" ".join(pts)}" fill="none" stroke="{colour}" '
                   f'stroke-width="{width}" stroke-linejoin="round"/>')

    def mark_x(self, out, v, label, row=0):
        x = self.x(v)
        out.append(f'<line x1="{x:.1f}" y1="{self.top}" x2="{x:.1f}" '
                   f'y2="{self.top + self.height}" stroke="{MARK_COLOUR}" stroke-width="2" '
                   f'stroke-dasharray="8 6"/>')
        out.append(f'<text x="{x + 6:.1f}" y="{self.top + 22 + 24 * row}" font-size="17" '
                   f'fill="{MARK_COLOUR}" {HALO}>{_esc(label)}</text>')

    def bar(self, out, a, b, v, label):
        y = self.y(v)
        out.append(f'<line x1="{self.x(a):.1f}" y1="{y:.1f}" x2="{self.x(b):.1f}" y2="{y:.1f}" '
                   f'stroke="{MARK_COLOUR}" stroke-width="4"/>')
        out.append(f'<text x="{self.x(b) + 8:.1f}" y="{y + 6:.1f}" font-size="17" '
                   f'fill="{MARK_COLOUR}" {HALO}>{_esc(label)}</text>')


def curve_svg(word_lists, series_sizes):
    """An SVG of the curve: words per level, grid area per level, and the opening close up."""
    n = len(word_lists)
    orders = list(range(1, n + 1))
    counts = [len(ws) for ws in word_lists]
    areas = [curve.difficulty(ws)[0] for ws in word_lists]
    f = curve.figures(word_lists)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
           f'viewBox="0 0 {W} {H}" font-family="Noto Sans, sans-serif">',
           f'<rect width="{W}" height="{H}" fill="#ffffff"/>']
    ticks = [1] + list(range(200, n + 1, 200))

    words = _Panel(60, 250, (1, n), (2, 8.5))
    words.frame(out, "Target words per level (dots) and their mean over 41 levels (line)",
                [(v, str(v)) for v in range(3, 9)], ticks)
    words.dots(out, orders, counts, WORDS_COLOUR)
    words.line(out, orders, _moving_mean(counts, 20), WORDS_COLOUR)
    for (a, b), least in curve.WORDS_CHECKPOINTS:
        words.bar(out, a, b, least, f"{a}-{b}: at least {least:g} (pack "
                  f"{f[f'mean words {a}-{b}']:.2f})")

    shapes = [(30, "6x5"), (42, "7x6"), (56, "8x7"), (72, "9x8"), (90, "10x9"), (100, "10x10")]
    area = _Panel(400, 300, (1, n), (24, 106))
    area.frame(out, "Grid area per level (dots) and its mean over 41 levels (line)", shapes, ticks)
    area.dots(out, orders, areas, AREA_COLOUR)
    area.line(out, orders, _moving_mean(areas, 20), AREA_COLOUR)
    for row, (shape, _) in enumerate(curve.FIRST_GRID_BEFORE):
        first = f["first %dx%d" % shape]
        if first:
            area.mark_x(out, first, "first %dx%d: level %d" % (shape + (first,)), row)
    share = f[f"share >=9x8 from {curve.LARGE_FROM}"]
    area.mark_x(out, curve.LARGE_FROM, f"from {curve.LARGE_FROM}: {share:.0%} of grids 9x8+")

    close = min(n, 160)
    zoom = _Panel(790, 330, (0.5, close + 0.5), (0, 106))
    zoom.frame(out, f"Levels 1-{close} close up: grid area (bars) and target letters (line, "
               "one letter a cell), series shaded in turn",
               [(0, "0")] + shapes, [1] + list(range(20, close + 1, 20)))
    first = 1
    for s, size in enumerate(series_sizes):
        if first > close:
            break
        if s % 2:
            x0, x1 = zoom.x(first - 0.5), zoom.x(min(close, first + size - 1) + 0.5)
            out.append(f'<rect x="{x0:.1f}" y="{zoom.top}" width="{x1 - x0:.1f}" '
                       f'height="{zoom.height}" fill="#eef2f8"/>')
        first += size
    bar_w = (W - LEFT - RIGHT) / close * 0.7
    out.append(f'<g fill="{AREA_COLOUR}" fill-opacity="0.75">')
    for i in range(close):
        x, y = zoom.x(i + 1) - bar_w / 2, zoom.y(areas[i])
        out.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{bar_w:.1f}" '
                   f'height="{zoom.y(0) - y:.1f}"/>')
    out.append("</g>")
    letters = [curve.difficulty(ws)[1] for ws in word_lists[:close]]
    zoom.line(out, list(range(1, close + 1)), letters, WORDS_COLOUR, width=2)
    out.append(f'<text x="{W - RIGHT}" y="{H - 12}" font-size="17" fill="{MUTED}" '
               f'text-anchor="end">level number</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"
