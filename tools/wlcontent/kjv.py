"""Reads the King James text from Debian's bible-kjv program."""

import re
import subprocess
from dataclasses import dataclass

_LINE = re.compile(r"^(\d?[A-Za-z]+)(\d+):(\d+) (.*)$")


@dataclass
class Verse:
    book: str  # full name, e.g. "1 Samuel"
    book_index: int  # 0 = Genesis ... 65 = Revelation
    chapter: int
    verse: int
    text: str


def _run(args):
    return subprocess.run(["bible"] + args, check=True, capture_output=True, text=True,
                          env={"COLUMNS": "200", "PATH": "/usr/bin:/bin"}).stdout


def _full_name(code):
    # The pretty mode heads every chapter with the full book name, e.g. "Song of Solomon 2".
    for line in _run([f"{code}1:1"]).splitlines():
        line = line.strip()
        if line:
            m = re.match(r"^(.*) 1$", line)
            if not m:
                raise RuntimeError(f"bible: unexpected heading {line!r} for {code}")
            return m.group(1)
    raise RuntimeError(f"bible: no heading for {code}")


def read_verses():
    """Every verse in canonical order."""
    out = []
    names = {}
    order = []
    for line in _run(["-f", "Gen1:1-Rev22:21"]).splitlines():
        if not line.strip():
            continue
        m = _LINE.match(line)
        if not m:
            raise RuntimeError(f"bible: unexpected line {line!r}")
        code, ch, vs, text = m.group(1), int(m.group(2)), int(m.group(3)), m.group(4).strip()
        if code not in names:
            names[code] = _full_name(code)
            order.append(code)
        out.append(Verse(names[code], order.index(code), ch, vs, text))
    if len(order) != 66 or len(out) != 31102:
        raise RuntimeError(f"bible: expected 66 books and 31102 verses, "
                           f"got {len(order)} and {len(out)}")
    return out
