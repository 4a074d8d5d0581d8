"""Whether a passage fits the play screen's passage area, measured as the game lays text out.

The game measures glyphs with SDL_ttf (light hinting, kerning from the font's 'kern' table only)
and wraps greedily at spaces; this module reads the same numbers from the TrueType tables, so a
passage that fits here fits on the screen.
"""

import math
import struct

PASSAGE_FONT = "/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf"
# The passage text's best-fit range and line spacing on the play screen.
MIN_SIZE, MAX_SIZE = 36, 44
LINE_SPACING = 1.2
# The passage area is 1024 x 340 canvas units; the card takes 24 each side and the text keeps
# 36 from the card's sides and 18 from its top and bottom.
AREA_WIDTH, AREA_HEIGHT = 1024, 340
TEXT_INSET_X, TEXT_INSET_Y = 24 + 36, 18
# The player's text sizes beyond the usual one: the passage's best fit starts at MIN_SIZE times the
# factor (rounded up), its card grows and what still overflows scrolls, so each word must only fit
# a line.
LARGER_STEPS = (("large", 1.25), ("larger", 1.5))


def _div_fix(a, b):
    return (a * 65536 + b // 2) // b


def _mul_fix(a, b):
    sign = -1 if (a < 0) != (b < 0) else 1
    return sign * ((abs(a) * abs(b) + 0x8000) >> 16)


def _ceil64(v):
    return -((-v) // 64)


class Font:
    """Advances and vertical metrics of a TrueType font at whole pixel sizes."""

    def __init__(self, path=PASSAGE_FONT):
        with open(path, "rb") as f:
            data = f.read()
        tables = {}
        for i in range(struct.unpack_from(">H", data, 4)[0]):
            tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
            tables[tag] = (offset, length)
        for tag in (b"head", b"hhea", b"hmtx", b"cmap"):
            if tag not in tables:
                raise ValueError(f"{path}: no {tag.decode()} table")
        if b"kern" in tables:
            # The game would kern with it; this measure does not, so it must not be trusted.
            raise ValueError(f"{path}: has a 'kern' table, which this measure does not read")
        self.units = struct.unpack_from(">H", data, tables[b"head"][0] + 18)[0]
        hhea = tables[b"hhea"][0]
        self.ascender, self.descender, gap = struct.unpack_from(">hhh", data, hhea + 4)
        self.height = self.ascender - self.descender + gap
        n_metrics = struct.unpack_from(">H", data, hhea + 34)[0]
        hmtx = tables[b"hmtx"][0]
        self._advances = [struct.unpack_from(">H", data, hmtx + 4 * g)[0] for g in range(n_metrics)]
        self._cmap = _read_cmap(data, tables[b"cmap"][0])
        self._cache = {}
        self._tables = {}

    def metrics(self, px):
        """(ascent, descent, line height) in pixels, as SDL_ttf reports them."""
        scale = _div_fix(px * 64, self.units)
        return (_ceil64(_mul_fix(self.ascender, scale)), -_ceil64(_mul_fix(self.descender, scale)),
                _ceil64(_mul_fix(self.height, scale)))

    def table(self, px):
        """{character: advance} of the printable ASCII characters at size `px`."""
        t = self._tables.get(px)
        if t is None:
            t = self._tables[px] = {chr(c): self.advance(chr(c), px) for c in range(32, 127)}
        return t

    def advance(self, ch, px):
        """Whole-pixel advance of `ch` (0 for a character the font lacks)."""
        key = (ch, px)
        a = self._cache.get(key)
        if a is None:
            glyph = self._cmap.get(ord(ch))
            if glyph is None:
                a = 0
            else:
                units = self._advances[min(glyph, len(self._advances) - 1)]
                # Light hinting rounds each advance to a whole pixel.
                a = (_mul_fix(units, _div_fix(px * 64, self.units)) + 32) // 64
            self._cache[key] = a
        return a


def _read_cmap(data, offset):
    """Code point -> glyph from the Unicode subtable (format 12 preferred, else format 4)."""
    best = None
    for i in range(struct.unpack_from(">H", data, offset + 2)[0]):
        platform, encoding, sub = struct.unpack_from(">HHI", data, offset + 4 + 8 * i)
        fmt = struct.unpack_from(">H", data, offset + sub)[0]
        if platform in (0, 3) and fmt in (4, 12) and (best is None or fmt > best[0]):
            best = (fmt, offset + sub)
    if best is None:
        raise ValueError("no Unicode cmap subtable")
    fmt, at = best
    out = {}
    if fmt == 12:
        for g in range(struct.unpack_from(">I", data, at + 12)[0]):
            first, last, glyph = struct.unpack_from(">III", data, at + 16 + 12 * g)
            for c in range(first, last + 1):
                out[c] = glyph + c - first
        return out
    seg2 = struct.unpack_from(">H", data, at + 6)[0]
    n = seg2 // 2
    ends = struct.unpack_from(f">{n}H", data, at + 14)
    starts = struct.unpack_from(f">{n}H", data, at + 16 + seg2)
    deltas = struct.unpack_from(f">{n}h", data, at + 16 + 2 * seg2)
    ranges_at = at + 16 + 3 * seg2
    ranges = struct.unpack_from(f">{n}H", data, ranges_at)
    for s in range(n):
        for c in range(starts[s], ends[s] + 1):
            if c == 0xFFFF:
                break
            if ranges[s] == 0:
                glyph = (c + deltas[s]) & 0xFFFF
            else:
                glyph = struct.unpack_from(">H", data, ranges_at + 2 * s + ranges[s] +
                                           2 * (c - starts[s]))[0]
                if glyph:
                    glyph = (glyph + deltas[s]) & 0xFFFF
            if glyph:
                out[c] = glyph
    return out


def layout(font, text, px, width):
    """(widest line, block height, lines) of `text` wrapped into `width` at size `px`.

    Lines break greedily: a character that would pass the right edge ends the line after the
    last space before it, or just before itself when the line has no space yet.
    """
    table = font.table(px)
    adv = [table[c] if c in table else font.advance(c, px) for c in text]
    lines = []
    start, n = 0, len(text)
    while True:
        x, last_break, i = 0, -1, start
        while i < n:
            c = text[i]
            if c == "\n":
                break
            if c == " ":
                x += adv[i]
                i += 1
                last_break = i
                continue
            # A run of letters up to the next space or line end: it fits whole or breaks.
            j = i
            w = 0
            while j < n and text[j] != " " and text[j] != "\n":
                w += adv[j]
                j += 1
            if x + w <= width + 1e-3:
                x += w
                i = j
                continue
            if last_break > start:
                i = last_break
            else:
                while i < n and not (x + adv[i] > width + 1e-3 and i > start):
                    x += adv[i]
                    i += 1
            break
        lines.append((start, i))
        if i < n and text[i] == "\n":
            start = i + 1
            if start == n:
                lines.append((n, n))
                break
        else:
            start = i
            if i >= n:
                break
    widest = 0
    for a, b in lines:
        w = trimmed = 0
        for k in range(a, b):
            w += adv[k]
            if text[k] != " ":
                trimmed = w
        widest = max(widest, trimmed)
    ascent, descent, height = font.metrics(px)
    block = ascent + (len(lines) - 1) * height * LINE_SPACING + descent
    return widest, block, [text[a:b] for a, b in lines]


def passage_box(rows, cols, tall):
    """(width, height) of the passage text for a grid of rows x cols on a tall or other screen.

    On a screen that is not tall an oblong grid sizes its cells by the rows and narrows the
    passage area by one cell.
    """
    width = AREA_WIDTH
    if not tall and rows != cols:
        width -= 924 // max(rows, cols)
    return width - 2 * TEXT_INSET_X, AREA_HEIGHT - 2 * TEXT_INSET_Y


def best_size(font, text, width, height):
    """The size the game's best fit gives `text` in the box, or None when even the smallest
    size overflows it."""
    best = None
    lo, hi = MIN_SIZE, MAX_SIZE
    while lo <= hi:
        mid = (lo + hi) // 2
        w, h, _ = layout(font, text, mid, width)
        if h <= height + 1e-3 and w <= width + 1e-3:
            best, lo = mid, mid + 1
        else:
            hi = mid - 1
    return best


def fits(font, text, rows, cols):
    """True when the passage fits its area at a size of at least MIN_SIZE on every screen."""
    return all(best_size(font, text, *passage_box(rows, cols, tall)) is not None
               for tall in (True, False))


def step_min_size(scale):
    """The passage's smallest size at a text size step of `scale`."""
    return math.ceil(MIN_SIZE * scale)


def widest_word(font, text, px):
    """(width, word) of the widest run of characters between spaces and line ends at size `px`."""
    best = (0, "")
    for line in text.split("\n"):
        for word in line.split(" "):
            w = sum(font.advance(c, px) for c in word)
            best = max(best, (w, word))
    return best
