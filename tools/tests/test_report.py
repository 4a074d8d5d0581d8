import unittest
import xml.etree.ElementTree as ET
from types import SimpleNamespace

from wlcontent import grid, report


def _pack():
    levels = []
    for k in range(30):
        words = ["God", "and", "earth"] if k % 2 else ["shepherd", "still", "waters", "green"]
        levels.append(SimpleNamespace(book="Genesis", name=f"GENESIS 1:{k + 1}", words=words))
    catalogue = [{"package_name": "In the Beginning",
                  "chapters": [{"name": "Light", "levels": 13}, {"name": "Image", "levels": 17}]}]
    return levels, catalogue


class LevelHashTest(unittest.TestCase):
    def test_the_games_hash_of_the_words_in_placement_order(self):
        # Values from the game's own hash of the same text.
        cases = [(["abc"], 1099313834),  # the rule's own example
                 (["God", "and", "earth"], 543051705),  # "earthandGod"
                 (["and", "God", "earth"], 1467941793),  # "earthGodand": the order counts
                 (["GOD", "AND", "EARTH"], 2133605753),  # and the case
                 (["shepherd", "still", "waters", "green"], -1070989260)]  # a negative one
        for words, want in cases:
            with self.subTest(words=words):
                self.assertEqual(grid.level_hash(words), want)


class ReportTest(unittest.TestCase):
    def test_the_report_shows_the_curve_and_says_what_changed_words_do(self):
        levels, catalogue = _pack()
        text = report.build(levels, catalogue)
        self.assertIn(f"![Words per level and grid area against the level number]"
                      f"({report.PICTURE})", text)
        self.assertIn("Changed words change level hashes", text)
        self.assertIn("| mean words, levels 41-80 | at least 4 |", text)
        self.assertIn("| first 8 x 7 grid | before level 50 | level None |", text)
        self.assertIn("| 1 | GENESIS 1:1 | 9x8 | shepherd, still, waters, green | ", text)
        self.assertIn("| series whose last level is in their hardest third | all 2 | 1 |", text)

    def test_the_picture_is_well_formed_svg_with_a_mark_for_each_level(self):
        levels, catalogue = _pack()
        svg = report.curve_svg([l.words for l in levels], [13, 17])
        root = ET.fromstring(svg)
        ns = "{http://www.w3.org/2000/svg}"
        self.assertEqual(root.tag, ns + "svg")
        # Two dot charts over every level, and a bar per level in the close-up.
        self.assertEqual(len(root.findall(f".//{ns}circle")), 2 * len(levels))
        self.assertGreaterEqual(len(root.findall(f".//{ns}rect")), len(levels))


if __name__ == "__main__":
    unittest.main()
