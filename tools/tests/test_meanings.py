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


if __name__ == "__main__":
    unittest.main()
