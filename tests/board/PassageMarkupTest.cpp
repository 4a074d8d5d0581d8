#include <gtest/gtest.h>

#include "board/PassageMarkup.h"

namespace wl {
namespace {

const std::string kHex = "E0533DFF";

TEST(PassageMarkupTest, FindsWholeWordsOutsideTags) {
    struct Case {
        std::string text, word;
        size_t at;
    };
    const Case cases[] = {
        {"with all thy HEART and ART", "ART", 23},              // not inside HEART
        {"HEARTS", "ART", 2},                                   // no whole word: first plain hit
        {"<Color=#E0533DFF>LOVE</Color> is LOVE", "LOVE", 17},  // a tagged word is still the word
        {"<Color=#C0C0C0FF>x</Color> C0C0", "C0C0", 27},        // never inside a tag
        {"GOD so loved... GOD", "GOD", 0},
        {"the LORD's word", "LORD", 4},
        {"nothing here", "LAMP", std::string::npos},
        {"x", "", std::string::npos},
        {"Ölberg Öl", "Öl", 8},
    };
    for (const auto& c : cases) EXPECT_EQ(PassageMarkup::FindWord(c.text, c.word), c.at) << c.text;
}

TEST(PassageMarkupTest, ColourThenUncolourKeepsThePassageWhole) {
    const std::string plain = "Create in me a clean HEART, O God; an ART of peace.";
    std::string t = plain;
    ASSERT_TRUE(PassageMarkup::ColorWord(t, "HEART", kHex));
    ASSERT_TRUE(PassageMarkup::ColorWord(t, "ART", kHex));
    EXPECT_EQ(t,
              "Create in me a clean <Color=#E0533DFF>HEART</Color>, O God; an <Color=#E0533DFF>ART</Color> "
              "of peace.");
    ASSERT_TRUE(PassageMarkup::WhitenWord(t, "ART"));
    EXPECT_NE(t.find("<Color=#FFFFFFFF>ART</Color>"), std::string::npos);
    ASSERT_TRUE(PassageMarkup::UncolorWord(t, "ART"));
    ASSERT_TRUE(PassageMarkup::UncolorWord(t, "HEART"));
    EXPECT_EQ(t, plain);
    // un-colouring twice changes nothing
    EXPECT_FALSE(PassageMarkup::UncolorWord(t, "HEART"));
    EXPECT_EQ(t, plain);
}

TEST(PassageMarkupTest, WordThatLooksLikeTagTextIsNotCutApart) {
    std::string t = "Color me olor";
    ASSERT_TRUE(PassageMarkup::ColorWord(t, "Color", kHex));
    ASSERT_TRUE(PassageMarkup::ColorWord(t, "olor", kHex));
    EXPECT_EQ(t, "<Color=#E0533DFF>Color</Color> me <Color=#E0533DFF>olor</Color>");
    ASSERT_TRUE(PassageMarkup::UncolorWord(t, "olor"));
    ASSERT_TRUE(PassageMarkup::UncolorWord(t, "Color"));
    EXPECT_EQ(t, "Color me olor");
}

// Found by fuzzing: a "word" holding a tag's brackets, coloured next to a tag-like text, made new
// tags out of the passage's own letters. Such a word is never marked; the passage stays whole.
TEST(PassageMarkupTest, WordWithTagBracketsIsNeverMarked) {
    const std::string plain = "The G<Color=#7 and <C> of G>";
    for (const char* word : {"G<Color=#7", "<C>", "G>"}) {
        std::string t = plain;
        EXPECT_EQ(PassageMarkup::FindWord(t, word), std::string::npos) << word;
        EXPECT_FALSE(PassageMarkup::ColorWord(t, word, kHex)) << word;
        EXPECT_FALSE(PassageMarkup::UncolorWord(t, word)) << word;
        EXPECT_FALSE(PassageMarkup::WhitenWord(t, word)) << word;
        EXPECT_EQ(t, plain) << word;
    }
}

TEST(PassageMarkupTest, CodePointIndex) {
    EXPECT_EQ(PassageMarkup::CodePointIndex("abc", 2), 2);
    EXPECT_EQ(PassageMarkup::CodePointIndex("Ölberg Öl", 8), 7);
}

}  // namespace
}  // namespace wl
