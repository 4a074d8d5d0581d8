import unittest

from wlcontent import translations as T


class CleanTest(unittest.TestCase):
    def test_markup_and_notes_leave_the_text_as_the_translation_writes_it(self):
        cases = [
            # A note between two words stood for nothing but a space.
            ('<w>God</w><note placement="foot" swordFootnote="1"></note><w>created</w> <w>the</w>'
             ' <w>earth</w>.', "God created the earth."),
            ('<w>only</w> born<note placement="foot">3:16 The phrase “only born”</note><w>Son</w>,',
             "only born Son,"),
            # A note before punctuation leaves no space before it.
            ("<w>light</w><note>a</note>, and", "light, and"),
            # Headings before the verse are not verse text; poetry lines are spaces.
            ('<title type="psalm">A Psalm by David.</title> <l sID="x"/>Yahweh is my shepherd;'
             '<l eID="x"/> <l sID="y"/>I shall lack nothing.', "Yahweh is my shepherd; I shall lack nothing."),
            # Words whose elements touch are two words.
            ('<w>estamos</w><transChange type="added">firmes</transChange>, y', "estamos firmes, y"),
            ("<w>bread</w> &amp; <w>wine</w>", "bread & wine"),
        ]
        for raw, want in cases:
            with self.subTest(raw=raw[:30]):
                self.assertEqual(T.clean(raw), want)

    def test_chapter_openings_lose_their_capitals_the_divine_name_keeps_them(self):
        self.assertEqual(T._soften_opening("EN el principio crió Dios"), "En el principio crió Dios")
        self.assertEqual(T._soften_opening("JEHOVÁ es mi pastor"), "JEHOVÁ es mi pastor")
        self.assertEqual(T._soften_opening("Y dijo Dios"), "Y dijo Dios")

    def test_a_curly_apostrophe_binds_a_word(self):
        self.assertFalse(T.whole_first("See that you don’t despise", "don"))
        self.assertFalse(T.whole_first("Yahweh’s word, and the word", "Yahweh"))
        self.assertTrue(T.whole_first("la luz: y fué la luz", "luz"))
        self.assertFalse(T.whole_first("tierras y tierra", "tierra"))


class PassagesTest(unittest.TestCase):
    BOOKS = ["Genesis", "Matthew"]
    VERSES = {(0, 1, 1): "a.", (0, 1, 2): "b.", (0, 1, 3): "c.", (1, 18, 10): "x.", (1, 18, 12): "z."}

    def test_a_missing_verse_gives_way_to_its_neighbours_and_says_so(self):
        ps = T.passages(["GENESIS 1:1-2", "MATTHEW 18:10-11", "MATTHEW 18:11", "GENESIS 1:3"],
                        self.BOOKS, self.VERSES)
        self.assertEqual([(p.first, p.last, p.text) for p in ps],
                         [(1, 2, "a. b."), (10, 10, "x."), (12, 12, "z."), (3, 3, "c.")])
        self.assertEqual(ps[0].note, "")
        self.assertIn("lacks verse 11", ps[1].note)
        self.assertIn("no verse 18:11; verse 12 stands instead", ps[2].note)  # the next one first
        self.assertEqual(ps[2].name(["Génesis", "Mateo"]), "MATEO 18:12")

    def test_a_chapter_the_translation_lacks_stops_the_build(self):
        with self.assertRaises(ValueError):
            T.passages(["GENESIS 2:1"], self.BOOKS, self.VERSES)


class SpanishWordsTest(unittest.TestCase):
    def test_only_known_forms_that_are_no_function_words_or_tags(self):
        verses = [T.Verse("Génesis", 0, 1, 1, "En el principio crió Dios los cielos y la tierra con olor.")]
        chooser = T.SpanishChooser(verses, {"principio", "crió", "cielos", "tierra", "los", "olor"})
        scored = {w: chooser.word_score(w, 0) for w in ("principio", "cielos", "Dios", "los", "fué",
                                                         "olor", "tierra")}
        self.assertIsNotNone(scored["principio"])
        self.assertIsNotNone(scored["Dios"])  # a name people know
        self.assertIsNone(scored["los"])  # a function word
        self.assertIsNone(scored["fué"])  # the old spelling no dictionary knows
        self.assertIsNone(scored["olor"])  # would be found inside "</Color>"
        self.assertGreater(scored["cielos"], 0)


if __name__ == "__main__":
    unittest.main()
