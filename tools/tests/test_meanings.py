import json
import unittest

from wlcontent import meanings, wordnet


class MeaningsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wn = wordnet.WordNet()

    def test_format_and_coverage(self):
        doc = json.loads(meanings.build(self.wn, ["LIGHT", "XQZT"], ["Aaron", "believeth", "and"]))
        by_word = {e["Word"]: e["PartOfSpeechMeanings"] for e in doc}
        self.assertEqual(sorted(by_word), ["aaron", "believeth", "light"])
        for parts in by_word.values():
            for p in parts:
                self.assertIn(p["PartOfSpeech"], ("noun", "verb", "adjective", "adverb"))
                self.assertTrue(p["MeaningList"])
                for m in p["MeaningList"]:
                    self.assertNotIn('"', m)  # example sentences are split off
        self.assertEqual(by_word["believeth"][0]["PartOfSpeech"], "verb")
        self.assertEqual([p["PartOfSpeech"] for p in by_word["light"]][:2], ["noun", "verb"])

    def test_scripture_senses_of_passage_words_come_first(self):
        doc = json.loads(meanings.build(self.wn, [], ["Aaron"]))
        self.assertIn("Old Testament", doc[0]["PartOfSpeechMeanings"][0]["MeaningList"][0])


class PackTest(unittest.TestCase):
    DOC = json.dumps([
        {"Word": "zeal", "PartOfSpeechMeanings": [{"PartOfSpeech": "noun", "MeaningList": ["fervour"]}]},
        {"Word": "abide", "PartOfSpeechMeanings": [
            {"PartOfSpeech": "verb", "MeaningList": ["dwell", "endure"]},
            {"PartOfSpeech": "noun", "MeaningList": ["a stay"]}]},
        {"Word": "\u00e9t\u00e9", "PartOfSpeechMeanings": [{"PartOfSpeech": "noun", "MeaningList": ["summer"]}]},
    ])

    def test_round_trip_sorted_by_bytes(self):
        data = meanings.pack(self.DOC)
        self.assertEqual(data, meanings.pack(self.DOC))  # reproducible
        back = meanings.unpack(data)
        self.assertEqual(list(back), ["abide", "zeal", "\u00e9t\u00e9"])
        self.assertEqual(back["abide"], [("verb", ["dwell", "endure"]), ("noun", ["a stay"])])

    def test_damage_is_named(self):
        data = meanings.pack(self.DOC)
        header = 24
        cases = {
            "truncated": data[:-3],
            "bad magic": b"X" + data[1:],
            "key flipped": data[:header + 32] + bytes([data[header + 32] ^ 1]) + data[header + 33:],
            "empty": b"",
        }
        for what, bad in cases.items():
            with self.subTest(what), self.assertRaises(ValueError):
                meanings.unpack(bad)


if __name__ == "__main__":
    unittest.main()
