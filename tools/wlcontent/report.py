"""The content report: how the pack's difficulty rises, for a reviewer."""

from collections import Counter, OrderedDict

from . import grid


def build(levels, catalogue_en):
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
    lines += ["", "## Difficulty by blocks of 120 levels", "",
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
    lines += ["", "## Every level", "", "| order | name | grid | words |", "|---|---|---|---|"]
    for i, l in enumerate(levels, 1):
        rows, cols = grid.panel_size(l.words)
        lines.append(f"| {i} | {l.name} | {rows}x{cols} | {', '.join(l.words)} |")
    return "\n".join(lines) + "\n"
