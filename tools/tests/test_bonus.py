import unittest

from wlcontent import bonus


class CleanTest(unittest.TestCase):
    def test_rules(self):
        raw = ["light", "Light", "Paris", "can't", "ox", "abcdefghijk", "NASA", "love", "love",
               "Été", "été", "niño", "co-op", "shepherd"]
        self.assertEqual(bonus.clean(raw, "en"), ["LIGHT", "LOVE", "SHEPHERD"])
        # French letters count in French, a Spanish letter does not.
        self.assertEqual(bonus.clean(raw, "fr"), ["LIGHT", "LOVE", "SHEPHERD", "ÉTÉ"])
        self.assertIn("NIÑO", bonus.clean(raw, "es"))

    def test_german_keeps_its_capitalised_nouns(self):
        self.assertEqual(bonus.clean(["Haus", "gehen", "ABC", "Straße"], "de"),
                         ["GEHEN", "HAUS", "STRASSE"])

    def test_languages_of_other_scripts_play_with_the_english_list(self):
        for code in bonus.ENGLISH_LIST:
            self.assertNotIn(code, bonus.SOURCES)
        self.assertEqual(len(bonus.CODES), 16)


if __name__ == "__main__":
    unittest.main()
