import unittest

from wlcontent import grid, levels, wordnet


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

    def test_curve_rises_from_three_short_words_to_eight_long_ones(self):
        self.assertEqual(levels.schedule(0)[:2], (3, 5))
        self.assertEqual(levels.schedule(levels.TOTAL_LEVELS - 1)[:2], (8, 10))
        counts = [levels.schedule(k)[0] for k in range(levels.TOTAL_LEVELS)]
        self.assertEqual(counts, sorted(counts))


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

    def test_banned_words_are_replaced(self):
        text = "Thy word is a lamp unto my feet, and a light unto my path."
        first = self.chooser.targets(text, 3, 10, 0.5)
        again = self.chooser.targets(text, 3, 10, 0.5, banned={first[0]})
        self.assertNotIn(first[0], again)


if __name__ == "__main__":
    unittest.main()
