import io
import multiprocessing
import random
import unittest
from contextlib import redirect_stderr
from unittest import mock

from wlcontent import grid, pools


class PanelSizeTest(unittest.TestCase):
    def test_sizes(self):
        cases = [
            (["aaaaaa", "bbbbb", "cccc", "dddd", "eee"], (7, 6)),  # the rule's own example
            (["God", "and", "light"], (6, 5)),  # the tutorial: three short words
            (["abc", "def", "ghi", "jkl"], (6, 5)),
            (["abcdefgh"], (9, 8)),  # one long word: more than half the words are long
            (["abcdefghij"] * 9, (10, 10)),  # clamped
            (["ab"] * 12, (6, 6)),  # 12 + 24 cells needed: grows by one each way
        ]
        for words, size in cases:
            with self.subTest(words=words):
                self.assertEqual(grid.panel_size(words), size)

    def test_length_sort_keeps_the_exact_exchange_order(self):
        # Equal lengths are reordered by the exchanges (q before p), and the hash relies on it.
        self.assertEqual(grid.length_sort(["x", "pp", "qq", "rrr"]), ["rrr", "qq", "pp", "x"])
        self.assertEqual(grid.length_sort(["a", "bb", "ccc"]), ["ccc", "bb", "a"])


class PlacementTest(unittest.TestCase):
    def test_three_full_width_words_can_block_each_other(self):
        # Two diagonals leave no free row for a third word as wide as the grid.
        lost = [grid.place(["RIVER", "WATER", "HEADS"], random.Random(s)) for s in range(10)]
        self.assertTrue(all(lost))

    def test_short_words_always_place(self):
        for s in range(50):
            self.assertEqual(grid.place(["GOD", "LAMB", "LOVE"], random.Random(s)), [])

    def test_failing_names_the_levels_and_words_and_remembers(self):
        cache = {}
        lists = [["God", "Lamb", "love"], ["river", "water", "heads"]]
        out = grid.failing(lists, range(5), jobs=1, cache=cache)
        self.assertEqual(list(out), [1])
        self.assertTrue(set(out[1]) <= {"river", "water", "heads"})
        self.assertEqual(len(cache), 2)
        cache[next(k for k in cache if "river" in k)] = []  # a remembered verdict is trusted
        self.assertEqual(grid.failing(lists, range(5), jobs=1, cache=cache), {})

    def test_without_a_process_pool_the_same_verdicts_come_one_at_a_time(self):
        # As where /dev/shm is not writable: the pool's semaphore cannot be made.
        letters = "abcdefghij"
        lists = [["river", "water", "heads"]] + [["God", "lamb", letters[i % 10] + letters[i // 10] + "x"]
                                                 for i in range(60)]
        alone = grid.failing(lists, range(3), jobs=1)
        refuse = mock.patch.object(multiprocessing, "Pool",
                                   side_effect=PermissionError(13, "Permission denied"))
        err = io.StringIO()
        with refuse, mock.patch.object(pools, "_refused", None), redirect_stderr(err):
            self.assertEqual(grid.failing(lists, range(3), jobs=4), alone)
            self.assertEqual(grid.failing(lists, range(4), jobs=4), grid.failing(lists, range(4)))
        lines = err.getvalue().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("no process pool here (PermissionError", lines[0])
        self.assertIn("working on one core", lines[0])


if __name__ == "__main__":
    unittest.main()
