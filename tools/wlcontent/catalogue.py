"""Builds the chapter catalogue of every language from the hand-written name table."""

import json
import re

from .bonus import CODES

# Theme colours of the first 48 series, as the game's colour table gives them.
THEME = ["ca45e6", "f255be", "f24a82", "54c900", "19c20a", "0abf28", "0abf55", "09ba7f",
         "ffd51a", "ffdd1a", "ffe51f", "ffed21", "fff726",
         "d839e6", "ac39e6", "9039e6", "7b45e6", "6255f2",
         "f0dd0c", "f0e10c", "f2ea0c", "f2ee0c", "f5f50c",
         "f7b40c", "f5a70c",
         "f2960c", "f28b0c", "f2820a", "f26179", "f26191", "f261aa", "f261c2", "f25cd9",
         "13b370", "14bf94", "14bfb1", "15bdcc", "0cb0e6",
         "f22f2f", "f2502f", "f26924", "f27a24", "f28b24",
         "60bf00", "42b308", "09b325", "09b36c", "0abfa1"]
# The scene whose light matches each colour of the table.
THEME_SCENE = ["dawn"] * 3 + ["garden"] * 5 + ["temple"] * 5 + ["starry_night"] * 5 + \
    ["desert"] * 5 + ["desert"] * 2 + ["desert"] * 3 + ["dawn"] * 5 + ["river"] * 3 + \
    ["sea"] * 2 + ["city"] * 5 + ["hills"] * 5
# Series colours of the later chapters, by scene: two shades each.
SCENE_COLOURS = {
    "garden": ["4cb81f", "3fa84a"], "desert": ["f0a030", "e88a2a"], "sea": ["1f9ee0", "2a86d6"],
    "mountain": ["7b5ae0", "6a4fd0"], "temple": ["e8b020", "dca01c"], "river": ["16b0a8", "1aa0b8"],
    "hills": ["52b848", "3faa6a"], "starry_night": ["5048c8", "4a3cb0"],
    "city": ["e8583a", "d8603a"],
    "dawn": ["f06a9a", "e86ab8"],
}
# Chapters whose titles are drawn in dark blue get light series colours.
DARK_TITLE_CHAPTERS = {2, 4, 16, 26, 34}
LIGHT_COLOURS = {
    "garden": ["b8e68a", "a8dc9a"], "desert": ["ffd27a", "ffc870"], "sea": ["9ad8f5", "8ccaf0"],
    "mountain": ["c8b8f5", "bcaaf0"], "temple": ["ffe066", "ffd84d"], "river": ["8de6de", "80dce8"],
    "hills": ["b5e6a0", "a5dcb5"], "starry_night": ["b8b4f0", "aaa4e8"],
    "city": ["ffb8a0", "ffac94"],
    "dawn": ["ffc0d8", "ffb4e0"],
}
MIN_SERIES = 3


def darker(hex6, factor=0.5):
    r, g, b = (int(hex6[i:i + 2], 16) for i in (0, 2, 4))
    return "".join(f"{int(c * factor):02x}" for c in (r, g, b))


def read_table(path, scenes):
    """[(chapter names, scene, [(start reference, series names)])] from the name table."""
    chapters = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("|")
            if len(cols) != 2 + len(CODES):
                raise ValueError(f"{path}:{n}: expected {2 + len(CODES)} fields, got {len(cols)}")
            names = dict(zip(CODES, (c.strip() for c in cols[2:])))
            if any(not v for v in names.values()):
                raise ValueError(f"{path}:{n}: a name is empty")
            if cols[0] == "C":
                if cols[1] and cols[1] not in scenes:
                    raise ValueError(f"{path}:{n}: unknown scene {cols[1]!r}")
                chapters.append((names, cols[1], []))
            elif cols[0] == "S":
                if not chapters:
                    raise ValueError(f"{path}:{n}: a series before any chapter")
                chapters[-1][2].append((cols[1], names))
            else:
                raise ValueError(f"{path}:{n}: unknown kind {cols[0]!r}")
    return chapters


def build(table, levels, book_order):
    """{code: catalogue JSON text} laying the table's series over `levels`."""
    def key(book, chapter, verse):
        return book_order.index(book), chapter, verse

    level_keys = [key(l.book, l.chapter, l.first) for l in levels]
    starts = []
    for _, _, series in table:
        for ref, names in series:
            m = re.match(r"^(.+) (\d+):(\d+)$", ref)
            if not m or m.group(1) not in book_order:
                raise ValueError(f"catalogue: bad start reference {ref!r}")
            k = key(m.group(1), int(m.group(2)), int(m.group(3)))
            starts.append(next((i for i, lk in enumerate(level_keys) if lk >= k), len(levels)))
    if starts[0] != 0 or starts != sorted(starts):
        raise ValueError("catalogue: series must start in pack order, the first at level 1")
    sizes = [b - a for a, b in zip(starts, starts[1:] + [len(levels)])]
    out = {}
    for code in CODES:
        doc = []
        s = 0
        for ci, (cnames, scene, series) in enumerate(table):
            items = []
            for si, (_, names) in enumerate(series):
                if s < len(THEME):
                    fill, bg = THEME[s], THEME_SCENE[s]
                else:
                    bg = scene
                    shades = LIGHT_COLOURS if ci in DARK_TITLE_CHAPTERS else SCENE_COLOURS
                    fill = shades[bg][si % 2]
                digit = darker(fill, 0.45 if ci in DARK_TITLE_CHAPTERS else 0.55)
                items.append({"name": names[code], "levels": sizes[s], "bgimg": bg + ".png",
                              "fill_color": fill, "digit_color": digit})
                s += 1
            doc.append({"package_name": cnames[code], "chapters": items})
        out[code] = json.dumps(doc, ensure_ascii=False, separators=(",", ":")) + "\n"
    en_names = [names["en"] for _, _, series in table for _, names in series]
    small = [(en_names[i], n) for i, n in enumerate(sizes) if n < MIN_SERIES]
    if small:
        raise ValueError(f"catalogue: series with fewer than {MIN_SERIES} levels: {small}")
    return out, sizes
