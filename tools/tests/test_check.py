import json
import os
import tempfile
import unittest

import check_content
from wlcontent import kjv, textfit, wsconfig

GOOD_WORDS = ["God", "and", "earth"]
GEN_1_1 = "In the beginning God created the heaven and the earth."


class Collect(list):
    count = property(len)

    def __call__(self, msg):
        self.append(msg)


class WordCheckTest(unittest.TestCase):
    def faults(self, order, passage, words):
        f = Collect()
        check_content.check_words(order, passage, words, f)
        return f

    def test_the_tutorial_level_passes(self):
        self.assertEqual(self.faults(1, GEN_1_1, GOOD_WORDS), [])

    def test_each_broken_rule_is_named(self):
        passage = "For God so loved the world, that he gave his only begotten Son, in the heart."
        cases = [
            (["God", "loved"], "2 target words"),
            (["God", "loved", "world", "heart", "art"], "lies inside"),
            (["God", "loved", "the"], "function word"),
            (["God", "loved", "Son", "son"], "lies inside"),
            (["God", "loved", "begot"], "whole word"),
            (["God", "loved", "worlds"], "whole word"),
            (["God", "loved", "world2"], "3-10 letters"),
            (["God", "loved", "perish"], "whole word"),  # not in the passage
        ]
        for words, msg in cases:
            with self.subTest(words=words):
                found = self.faults(5, passage, words)
                self.assertTrue(any(msg in m for m in found), found)

    def test_the_tutorial_shape_is_required_of_level_one(self):
        found = self.faults(1, GEN_1_1, ["God", "heaven", "earth"])
        self.assertTrue(any("tutorial" in m for m in found))


class SpanishWordCheckTest(unittest.TestCase):
    """The Reina-Valera's words: its own letters and function words, the curly-quote word rule."""

    def faults(self, order, passage, words):
        from wlcontent import bonus, lexicon_es, translations
        f = Collect()
        check_content.check_words(order, passage, words, f, bonus.LATIN + bonus.SOURCES["es"][3],
                                  lexicon_es.STOP, translations.whole_first, "rv level",
                                  tutorial=False)
        return f

    def test_accented_words_pass_and_the_first_level_needs_no_tutorial_shape(self):
        passage = "En el principio crió Dios los cielos y la tierra."
        self.assertEqual(self.faults(1, passage, ["crió", "cielos", "tierra"]), [])

    def test_spanish_rules_are_named(self):
        passage = "Y la luz en las tinieblas resplandece; mas las tinieblas no la comprendieron."
        cases = [
            (["luz", "tinieblas", "las"], "function word"),
            (["luz", "tinieblas", "resplandece"], "3-10 letters"),
            (["luz", "tinieblas", "tiniebla"], "lies inside"),
            (["luz", "tinieblas", "comprendieronç"], "3-10 letters"),
        ]
        for words, msg in cases:
            with self.subTest(words=words):
                found = self.faults(5, passage, words)
                self.assertTrue(any(msg in m and m.startswith("rv level 5") for m in found), found)


class CurveCheckTest(unittest.TestCase):
    def test_a_changed_opening_level_and_the_curve_rules_are_named(self):
        parsed = [("GENESIS 1:1", GEN_1_1, ["God", "and", "earth"]),
                  ("GENESIS 1:3", "And God said, Let there be light: and there was light.",
                   ["God", "light", "said"])]
        f = Collect()
        check_content.check_curve(parsed, f, [2])
        self.assertTrue(any("level 2: an opening level changed" in m for m in f), f)
        self.assertFalse(any("level 1:" in m for m in f), f)
        self.assertTrue(any(m.startswith("difficulty curve: ") for m in f), f)

    def test_a_passage_too_long_beside_an_oblong_grid_on_a_wide_screen(self):
        # 2 Chronicles 7:14 fits beside a square grid, but not beside a 6 x 5 one on a screen
        # that is not tall, where the passage area is one (large) cell narrower.
        passage = ("If my people, which are called by my name, shall humble themselves, and "
                   "pray, and seek my face, and turn from their wicked ways; then will I hear "
                   "from heaven, and will forgive their sin, and will heal their land.")
        parsed = [("2 CHRONICLES 7:14", passage, ["pray", "seek", "face"]),  # 6 x 5
                  ("2 CHRONICLES 7:14", passage, ["people", "sin", "way"]),  # 6 x 6
                  ("2 CHRONICLES 7:14", passage, ["people", "humble", "pray"]),  # 7 x 6
                  ("GENESIS 1:1", GEN_1_1, ["God", "and", "earth"])]
        f = Collect()
        check_content.check_passages_fit(parsed, f, textfit.Font())
        self.assertEqual(len(f), 1, f)
        self.assertIn("level 1: 2 CHRONICLES 7:14 overflows the passage area beside its 6 x 5 "
                      "grid on a wide screen", f[0])

    def test_a_word_wider_than_the_card_at_a_larger_text_size(self):
        # One long run without spaces: it fits a line at the usual size (where the best fit
        # may shrink it) but is wider than the card at the larger sizes, which no scrolling shows.
        font = textfit.Font()
        width = textfit.passage_box(6, 6, True)[0]
        run = "a"
        while textfit.widest_word(font, run, textfit.MIN_SIZE)[0] < width * 0.72:
            run += "a"
        cases = [
            (GEN_1_1, []),
            (f"Behold {run} and God.", ["larger"]),
        ]
        for passage, steps in cases:
            f = Collect()
            check_content.check_passages_fit([("GENESIS 1:1", passage, ["God", "and", "earth"])], f, font)
            self.assertEqual(len(f), len(steps), f)
            for message, step in zip(f, steps):
                self.assertIn(f"at the {step} text size", message)


class PackCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.verses = kjv.read_verses()

    def test_bad_lines_are_named(self):
        text = "\n".join([
            "GENESIS 1:1#" + GEN_1_1 + "#God;and;earth",
            "GENESIS 1:3#And God said, Let there be darkness.#God;said;light",  # wrong text
            "GENESIS 1:2#no fields here",  # too few fields
            "EXODUS 1:1#x#a;b;c",  # text differs and out of nothing
            "GENESIS 2:7#And the LORD God formed man of the dust of the ground, and breathed "
            "into his nostrils the breath of life; and man became a living soul.#dust;life;soul",
            "GENESIS 1:27#So God created man in his own image, in the image of God created he "
            "him; male and female created he them.#image;male;female",  # out of order
        ]) + "\n"
        f = Collect()
        parsed = check_content.check_pack(text, f, self.verses)
        joined = "\n".join(f)
        for msg in ("lines, expected 1680", "level 2: the passage differs",
                    "level 3: 2 '#' fields", "level 6: GENESIS 1:27 is out of canonical order",
                    "books without a level"):
            self.assertIn(msg, joined)
        self.assertEqual(len(parsed), 5)


class ConfigCheckTest(unittest.TestCase):
    def check(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as fh:
            fh.write(text)
        f = Collect()
        try:
            check_content.check_config(fh.name, f)
        finally:
            os.unlink(fh.name)
        return f

    def test_the_shipped_configuration_passes(self):
        self.assertEqual(self.check(wsconfig.build()), [])

    def test_broken_or_unfair_configurations_fail(self):
        unfair = dict(wsconfig.CONFIG, init_coins=10)
        early = dict(wsconfig.CONFIG, full_ads={"after_level": 1, "time_restrict": 0,
                                                "every_level": 1})
        missing = {k: v for k, v in wsconfig.CONFIG.items() if k != "daily_reward"}
        cases = [("{not json", "cannot be read"), (json.dumps(unfair), "few hints"),
                 (json.dumps(early), "ads start too early"),
                 (json.dumps(missing), "missing or mistyped")]
        for text, msg in cases:
            with self.subTest(msg=msg):
                self.assertTrue(any(msg in m for m in self.check(text)))


class TextCheckTest(unittest.TestCase):
    def test_a_key_missing_from_one_language_is_a_fault(self):
        with tempfile.TemporaryDirectory() as root:
            names = {c: f"Lang{c}" for c in check_content.bonus.CODES}
            with open(os.path.join(root, "LocalizationConfig.json"), "w") as fh:
                json.dump(names, fh)
            for code, name in names.items():
                os.makedirs(os.path.join(root, "Localization", name))
                keys = {"Play": "x", "Next": "y"} if code != "fi" else {"Play": "x"}
                with open(os.path.join(root, "Localization", name, "Common.json"), "w") as fh:
                    json.dump(keys, fh)
            f = Collect()
            check_content.check_texts(root, f)
            self.assertEqual(len(f), 1)
            self.assertIn("Langfi", f[0])
            self.assertIn("Next", f[0])


if __name__ == "__main__":
    unittest.main()
