import json
import os
import tempfile
import unittest
from types import SimpleNamespace

from wlcontent import bonus, catalogue

BOOKS = ["Genesis", "Exodus"]


def row(kind, second, name):
    return "|".join([kind, second] + [f"{name} {c}" for c in bonus.CODES])


def lv(book, ch, v):
    return SimpleNamespace(book=book, chapter=ch, first=v)


class TableTest(unittest.TestCase):
    def read(self, lines):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False, encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        try:
            return catalogue.read_table(f.name, ["garden", "sea"])
        finally:
            os.unlink(f.name)

    def test_malformed_tables_name_the_line(self):
        cases = [
            ([row("S", "Genesis 1:1", "A")], "1: a series before any chapter"),
            ([row("C", "", "A"), "S|Genesis 1:1|only two"], "2: expected"),
            ([row("C", "moon", "A")], "unknown scene"),
            ([row("X", "", "A")], "unknown kind"),
            ([row("C", "", "A").replace("A de", "")], "empty"),
        ]
        for lines, msg in cases:
            with self.subTest(msg=msg):
                with self.assertRaisesRegex(ValueError, msg):
                    self.read(lines)

    def test_series_are_laid_over_the_levels(self):
        table = self.read([row("C", "", "One"), row("S", "Genesis 1:1", "S1"),
                           row("S", "Genesis 5:1", "S2"), row("C", "sea", "Two"),
                           row("S", "Exodus 1:1", "S3")])
        levels = [lv("Genesis", 1, 1), lv("Genesis", 2, 4), lv("Genesis", 3, 1),
                  lv("Genesis", 6, 2), lv("Genesis", 7, 1), lv("Genesis", 9, 1),
                  lv("Exodus", 2, 1), lv("Exodus", 3, 3), lv("Exodus", 4, 4)]
        docs, sizes = catalogue.build(table, levels, BOOKS)
        self.assertEqual(sizes, [3, 3, 3])
        de = json.loads(docs["de"])
        self.assertEqual([c["package_name"] for c in de], ["One de", "Two de"])
        self.assertEqual([s["name"] for s in de[0]["chapters"]], ["S1 de", "S2 de"])
        first = de[0]["chapters"][0]
        self.assertEqual(first["fill_color"], catalogue.THEME[0])
        self.assertTrue(first["bgimg"].endswith(".png"))

    def test_a_series_too_small_or_out_of_order_stops_the_build(self):
        table = self.read([row("C", "", "One"), row("S", "Genesis 1:1", "S1"),
                           row("S", "Genesis 2:1", "S2")])
        levels = [lv("Genesis", 1, 1), lv("Genesis", 1, 5), lv("Genesis", 1, 9),
                  lv("Genesis", 2, 1)]
        with self.assertRaisesRegex(ValueError, "fewer than"):
            catalogue.build(table, levels, BOOKS)
        table = self.read([row("C", "", "One"), row("S", "Genesis 2:1", "S1"),
                           row("S", "Genesis 1:1", "S2")])
        with self.assertRaisesRegex(ValueError, "pack order"):
            catalogue.build(table, levels, BOOKS)


if __name__ == "__main__":
    unittest.main()
