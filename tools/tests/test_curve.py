import unittest

from wlcontent import curve, grid

# Word lengths that give each grid: a long word sets the side, shorter ones fill the rest.
SHAPES = {"6x5": (3, 3), "8x7": (7, 4), "9x8": (8, 5), "10x10": (10, 5)}


def level(shape, n, extra):
    """n words for a grid of `shape`, with `extra` letters spread over the shorter words."""
    longest, rest = SHAPES[shape]
    lengths = [longest] + [rest] * (n - 1)
    for i in range(extra):
        lengths[1 + i % (n - 1)] += 1
    return ["x" * k for k in lengths]


def good_pack():
    """700 levels in series of five that rise, each series opening easier than the last closed."""
    pack = []
    for order in range(1, 701):
        j = (order - 1) % 5
        shape = "6x5" if order < 45 else "8x7"
        if order == 300:
            shape = "10x10"
        if order >= 600:
            shape = "9x8"
        pack.append(level(shape, 3 if order <= 40 else 5, j))
    return pack, [5] * 140


class RulesTest(unittest.TestCase):
    def test_a_pack_that_keeps_every_rule_passes(self):
        pack, sizes = good_pack()
        self.assertEqual(curve.faults(pack, sizes), [])
        f = curve.figures(pack)
        self.assertEqual((f["first 8x7"], f["first 10x10"]), (45, 300))

    def test_each_broken_rule_is_named(self):
        def words(a, b, n):
            return lambda p: [p.__setitem__(i - 1, level("8x7", n, 0)) for i in range(a, b + 1)]

        def shape(a, b, s):
            return lambda p: [p.__setitem__(i - 1, level(s, 5, 0)) for i in range(a, b + 1)]

        cases = [
            (words(41, 80, 3), "levels 41-80: 3.00 words"),
            (words(201, 400, 4), "levels 201-400: 4."),
            (shape(45, 50, "6x5"), "first 8 x 7 grid comes at level 51"),
            (shape(300, 300, "8x7"), "first 10 x 10 grid comes at level None"),
            (shape(600, 700, "8x7"), "only 0% of the grids are 9 x 8"),
            # The series 96-100 closing on its easiest level.
            (lambda p: p.__setitem__(99, level("8x7", 5, 0)), "levels 96-100: the series' last"),
            # Levels of one difficulty from 201 on: 202-215 hold none easier than the one before.
            (shape(201, 211, "8x7"), "levels 202-215: 10 or more levels in a row"),
        ]
        for change, msg in cases:
            with self.subTest(msg=msg):
                pack, sizes = good_pack()
                change(pack)
                found = curve.faults(pack, sizes)
                self.assertTrue(any(msg in m for m in found), found)

    def test_nine_levels_without_a_dip_are_allowed_ten_are_not(self):
        for run, fails in ((9, False), (10, True)):
            with self.subTest(run=run):
                pack, sizes = good_pack()
                # Level 201 opens a series (a dip); the next `run` keep its difficulty, then one
                # dips again.
                for i in range(202, 202 + run):
                    pack[i - 1] = level("8x7", 5, 0)
                pack[202 + run - 1] = level("6x5", 5, 0)
                breaks = [m for m in curve.faults(pack, sizes) if "in a row" in m]
                self.assertEqual(bool(breaks), fails, breaks)

    def test_series_sizes_must_cover_the_pack(self):
        pack, sizes = good_pack()
        self.assertTrue(any("series hold 695" in m for m in curve.faults(pack, sizes[:-1])))

    def test_last_level_in_the_hardest_third(self):
        cases = [
            ([(30, 9), (30, 10), (30, 11)], True),
            ([(30, 11), (30, 11), (30, 11)], True),  # ties are not harder
            ([(30, 9), (30, 12), (30, 11)], False),  # of three, the last must be the hardest
            ([(30, 9), (30, 12), (30, 10), (30, 11)], True),  # of four, one may be harder
            ([(30, 13), (30, 12), (30, 10), (30, 11)], False),
            ([(42, 9), (30, 20), (30, 20)], False),  # the area counts before the letters
        ]
        for diffs, ok in cases:
            with self.subTest(diffs=diffs):
                self.assertEqual(curve.last_in_hardest_third(diffs), ok)

    def test_difficulty_is_area_then_letters(self):
        self.assertEqual(curve.difficulty(["God", "and", "earth"]), (30, 11))
        self.assertEqual(curve.difficulty(level("9x8", 5, 0)), (72, 28))
        self.assertEqual([grid.panel_size(level(s, 5, 0)) for s in SHAPES],
                         [(6, 5), (8, 7), (9, 8), (10, 10)])


class TargetTest(unittest.TestCase):
    def test_a_series_rises_to_its_last_level_and_long_ones_rest(self):
        waves = [curve.wave(j, 12) for j in range(12)]
        self.assertEqual(max(waves), waves[-1])
        self.assertLess(waves[4], waves[3])  # a rest inside a long series
        self.assertEqual([curve.wave(j, 3) for j in range(3)], [-1.0, 0.0, 1.2])

    def test_the_middle_line_grows(self):
        points = [curve.base(order) for order in range(11, 1681)]
        for axis in (0, 1):
            line = [p[axis] for p in points]
            self.assertEqual(line, sorted(line))
        self.assertLess(points[0][0], 4)
        self.assertGreater(points[-1][0], 6)


if __name__ == "__main__":
    unittest.main()
