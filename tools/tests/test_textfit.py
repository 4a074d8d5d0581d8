import unittest

from wlcontent import textfit

JOHN_3_16 = ("For God so loved the world, that he gave his only begotten Son, that whosoever "
             "believeth in him should not perish, but have everlasting life.")


class FontTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.font = textfit.Font()

    def test_metrics_and_advances_are_the_game_renderers(self):
        # Values SDL_ttf reports for Noto Serif with light hinting. The advances are hinted
        # whole pixels: at 32 "x" is 18.496 unhinted yet 19 wide, at 39 "(" 13.494 yet 14.
        self.assertEqual(self.font.metrics(36), (39, 10, 50))
        self.assertEqual(self.font.metrics(44), (48, 12, 60))
        cases = [("x", 32, 19), ("(", 39, 14), (",", 34, 9), ("A", 39, 28), (" ", 36, 9),
                 ("\u4e00", 36, 0)]  # a character the font lacks takes no room
        for ch, px, adv in cases:
            with self.subTest(ch=ch, px=px):
                self.assertEqual(self.font.advance(ch, px), adv)

    def test_lines_break_at_spaces_and_long_words_inside(self):
        width = sum(self.font.advance(c, 36) for c in "the world") + 1
        _, _, lines = textfit.layout(self.font, "the world the world", 36, width)
        self.assertEqual(lines, ["the world ", "the world"])
        # A word wider than the line is cut where it stops fitting.
        narrow = sum(self.font.advance(c, 36) for c in "everl") + 1
        _, _, lines = textfit.layout(self.font, "everlasting", 36, narrow)
        self.assertEqual("".join(lines), "everlasting")
        self.assertEqual(lines[0], "everl")

    def test_trailing_spaces_do_not_widen_a_line(self):
        a = textfit.layout(self.font, "light", 40, 900)
        b = textfit.layout(self.font, "light   ", 40, 900)
        self.assertEqual(a[0], b[0])

    def test_height_counts_ascent_line_steps_and_descent(self):
        _, h, lines = textfit.layout(self.font, "a\nb\nc", 36, 900)
        self.assertEqual(len(lines), 3)
        self.assertAlmostEqual(h, 39 + 2 * 50 * 1.2 + 10)

    def test_passage_area_by_grid_and_screen(self):
        cases = [((6, 5), True, 904), ((6, 5), False, 1024 - 154 - 120),
                 ((10, 9), False, 1024 - 92 - 120), ((8, 8), False, 904)]
        for shape, tall, width in cases:
            with self.subTest(shape=shape, tall=tall):
                self.assertEqual(textfit.passage_box(*shape, tall), (width, 304))

    def test_best_fit_and_overflow(self):
        self.assertEqual(textfit.best_size(self.font, "In the beginning.", 904, 304), 44)
        size = textfit.best_size(self.font, JOHN_3_16, 750, 304)
        self.assertTrue(36 <= size <= 44)
        self.assertTrue(textfit.fits(self.font, JOHN_3_16, 6, 5))
        long = " ".join([JOHN_3_16] * 2)
        self.assertIsNone(textfit.best_size(self.font, long, 750, 304))
        self.assertFalse(textfit.fits(self.font, long, 10, 10))


if __name__ == "__main__":
    unittest.main()
