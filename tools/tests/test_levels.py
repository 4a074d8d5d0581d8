import unittest

from collections import Counter
from types import SimpleNamespace

from wlcontent import curve, grid, levels, wordnet
from wlcontent.kjv import Verse


class WordRulesTest(unittest.TestCase):
    def test_first_occurrence_must_stand_alone(self):
        cases = [
            ("Let there be light: and there was light.", "light", True),
            ("I delight in thy light.", "light", False),  # first hit is inside a word
            ("the LORD's house", "LORD", False),
            ("went to Beth-el", "Beth", False),
            ("And God said", "god", False),  # case-sensitive, as the passage view searches
            ("Love is patient", "Love", True),
        ]
        for text, word, ok in cases:
            with self.subTest(word=word, text=text):
                self.assertEqual(levels.is_whole_first(text, word), ok)

    def test_no_target_inside_another(self):
        cases = [(["heart"], "art", False), (["art"], "heart", False), (["God"], "god", False),
                 (["light"], "life", True)]
        for chosen, word, ok in cases:
            with self.subTest(word=word):
                self.assertEqual(levels.compatible(chosen, word), ok)

    def test_the_opening_levels_keep_their_words(self):
        self.assertEqual(len(levels.OPENING), curve.TUTORIAL_LEVELS)
        self.assertEqual(levels.OPENING[0], ("Genesis 1:1", ["God", "and", "earth"]))
        self.assertTrue(all(len(words) == 3 for _, words in levels.OPENING))


class TargetChoiceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.chooser = levels.Chooser([], wordnet.WordNet())

    def test_content_words_only_in_passage_order(self):
        text = "The LORD is my shepherd; I shall not want."
        words = self.chooser.targets(text, 3, 10, 0.5)
        self.assertIn("shepherd", words)
        for w in words:
            self.assertNotIn(w.lower(), ("the", "shall", "not", "my"))
        self.assertEqual(words, sorted(words, key=text.find))

    def test_words_fit_their_grid(self):
        text = ("And God shall wipe away all tears from their eyes; and there shall be no more "
                "death, neither sorrow, nor crying, neither shall there be any more pain: for the "
                "former things are passed away.")
        words = self.chooser.targets(text, 8, 10, 1.0)
        self.assertGreaterEqual(len(words), 3)
        self.assertLessEqual(grid.fill_ratio(words), levels.MAX_FILL)

    def test_word_sets_of_every_size_a_passage_carries(self):
        text = ("The LORD is my shepherd; I shall not want. He maketh me to lie down in green "
                "pastures: he leadeth me beside the still waters.")
        sets, worth = self.chooser.word_sets(text, 0.5)
        self.assertEqual({len(ws) for ws in sets} >= {3, 4, 5, 6}, True, sets)
        sides = {max(map(len, ws)) for ws in sets}
        self.assertIn(8, sides)  # with "shepherd" or "pastures" ...
        self.assertTrue(min(sides) < 8)  # ... and without them, for a smaller grid
        for ws in sets:
            with self.subTest(words=ws):
                self.assertTrue(levels.fits(list(ws)))
                self.assertEqual(list(ws), sorted(ws, key=text.find))
                for i, w in enumerate(ws):
                    self.assertTrue(levels.compatible(ws[:i] + ws[i + 1:], w))
                    self.assertIn(w, worth)

    def test_banned_words_are_replaced(self):
        text = "Thy word is a lamp unto my feet, and a light unto my path."
        first = self.chooser.targets(text, 3, 10, 0.5)
        again = self.chooser.targets(text, 3, 10, 0.5, banned={first[0]})
        self.assertNotIn(first[0], again)


def _verses(*texts):
    return [Verse("Genesis", 0, 1, i + 1, t) for i, t in enumerate(texts)]


class PassageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wn = wordnet.WordNet()

    def test_a_passage_never_runs_into_the_next_series(self):
        verses = _verses("In the beginning God created the heaven and the earth.",
                         "And it was so.",
                         "And the Spirit of God moved upon the face of the waters and the deep.")
        # Verse 2 alone is too short: only verses 2-3 make a passage, and verse 3 opens a series.
        free = levels.Chooser(verses, self.wn)
        self.assertEqual(levels._best_in(free, [1], set(), 500)[:2], (1, 2))
        bounded = levels.Chooser(verses, self.wn, series_starts=[0, 2])
        self.assertIsNone(levels._best_in(bounded, [1], set(), 500))

    def test_levels_know_their_place_in_their_series(self):
        chosen = [(0, 1), (5, 1), (10, 1), (20, 1), (30, 1)]
        self.assertEqual(levels._series_of(chosen, [0, 10, 25]),
                         [(0, 2), (1, 2), (0, 2), (1, 2), (0, 1)])


def _words(area_letters):
    """Words with a grid of the given area and that many letters (areas 30, 56, 72)."""
    area, letters = area_letters
    longest, short, most = {30: (3, 3, 5), 56: (7, 4, 6), 72: (8, 5, 7)}[area]
    count = next(c for c in range(2, 9) if longest + c * short <= letters <= longest + c * most)
    lengths = [longest] + [short] * count
    for i in range(letters - sum(lengths)):
        lengths[1 + i % count] += 1
    out = tuple(chr(ord("a") + i) * n for i, n in enumerate(lengths))
    assert curve.difficulty(out) == area_letters, (out, area_letters)
    return out


class _FakeChooser:
    """Offers each passage the word sets of a table: (area, letters) pairs."""

    verses, series_starts = [], set()  # no text around: no passage can be lengthened

    def __init__(self, table):
        self.table = table
        self.uses = Counter()

    def word_sets(self, text, p, banned=()):
        sets = [_words(d) for d in self.table[text]]
        return sets, {w: 3.0 for ws in sets for w in ws}


def _picker(now, offers, series):
    """A picker over levels whose words are `now` and whose passages offer `offers`."""
    chooser = _FakeChooser({f"p{k}": offers[k] for k in range(len(now))})
    lv = [SimpleNamespace(text=f"p{k}", words=list(_words(d)), name=f"L{k}")
          for k, d in enumerate(now)]
    picker = levels._CurvePicker(chooser, lv, series, [(k, 1) for k in range(len(now))], {})
    return picker, lv


def _series(*sizes):
    return [(j, m) for m in sizes for j in range(m)]


class CurvePickerTest(unittest.TestCase):
    OPEN = [(30, 9 + k % 3) for k in range(9)] + [(30, 12)]  # the opening: locked

    def check(self, now, offers, sizes):
        picker, lv = _picker(self.OPEN + now, [[d] for d in self.OPEN] + offers, _series(*sizes))
        stuck = picker._close_series_hard(set(range(10)))
        return stuck, [curve.difficulty(l.words) for l in lv[10:]]

    def test_a_series_closing_easy_rises_at_its_end(self):
        now = [(56, 20), (56, 22), (56, 24), (30, 12)]
        offers = [[d] for d in now[:3]] + [[(30, 12), (56, 23), (72, 30)]]
        stuck, diffs = self.check(now, offers, (10, 4))
        self.assertEqual(stuck, [])
        self.assertTrue(curve.last_in_hardest_third(diffs))
        self.assertEqual(diffs[3], (56, 23))  # high enough, and no higher than it needs

    def test_where_the_end_cannot_rise_the_others_step_down(self):
        now = [(56, 20), (56, 22), (56, 24), (30, 12)]
        offers = [[(30, 9), (56, 20)], [(30, 10), (56, 22)], [(30, 11), (56, 24)], [(30, 12)]]
        stuck, diffs = self.check(now, offers, (10, 4))
        self.assertEqual(stuck, [])
        self.assertTrue(curve.last_in_hardest_third(diffs))
        self.assertEqual(diffs[3], (30, 12))

    def test_a_series_that_cannot_close_hard_is_reported(self):
        now = [(56, 20), (56, 22), (56, 24), (30, 12)]
        offers = [[d] for d in now]
        stuck, _ = self.check(now, offers, (10, 4))
        self.assertEqual(stuck, [(10, 13, (56, 22))])

    def test_a_long_climb_gets_a_level_easier_than_the_one_before(self):
        climb = [(56, 19 + k) for k in range(20)]  # one series, every level harder
        offers = [[d, (d[0], d[1] - 3)] for d in climb]
        picker, lv = _picker(self.OPEN + climb, [[d] for d in self.OPEN] + offers,
                             _series(10, 20))
        picker._breathe(set(range(10)))
        words = [l.words for l in lv]
        self.assertEqual([m for m in curve.faults(words, [10, 20]) if "in a row" in m], [])
        self.assertEqual(curve.difficulty(lv[-1].words), climb[-1])  # the series' end stays
        self.assertEqual([l.words for l in lv[:10]], [list(_words(d)) for d in self.OPEN])


if __name__ == "__main__":
    unittest.main()
