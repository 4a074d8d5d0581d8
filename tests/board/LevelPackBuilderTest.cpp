/*
 * Checks how LevelPackBuilder turns plain text into levels: which words of a line become targets,
 * how lines are named and counted, and what ends up as a warning or an error. The builder asks a
 * lookup function about words, and a small fixed dictionary stands behind it here, so the expected
 * targets depend only on the lists in this code. One test passes the chosen targets on to
 * LetterLayout, because a word the grid cannot hold would make a level impossible to finish.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "board/LetterLayout.h"
#include "board/LevelPackBuilder.h"
#include "content/PartOfSpeechMeanings.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace wl {
namespace {

// A small dictionary: what the game's meanings would say of these words.
class Meanings {
  public:
    // Some entries are here to be refused. "shall", "ox", "ass" and "extraordinarily" have a
    // meaning, so when they are missing from the targets a word rule has dropped them and not the
    // lookup.
    Meanings() {
        for (const char* w : {"shepherd", "herd",     "lord",  "pastures", "waters",
                              "light",    "darkness", "earth", "heart",    "art",
                              "lamp",     "feet",     "path",  "word",     "extraordinarily",
                              "ox",       "ass",      "green", "still",    "shall",
                              "meek",     "god",      "sea"})
            Add(w, "noun");
        for (const char* w : {"blessed", "meek", "quiet"}) Add(w, "adjective");
        for (const char* w : {"want", "inherit", "shineth", "lead"}) Add(w, "verb");
    }
    // The function keeps a pointer to this object, which must therefore outlive the builder using
    // it. Keys are lower case and matched exactly, so LORD is found only if the builder lowers the
    // word before asking.
    LevelPackBuilder::MeaningLookup Lookup() const {
        return [this](std::string_view w) -> std::optional<PartOfSpeechMeanings> {
            auto it = map_.find(std::string(w));
            if (it == map_.end()) return std::nullopt;
            return it->second;
        };
    }

  private:
    // Adding a word again appends a second meaning: "meek" ends up as both noun and adjective.
    void Add(const char* w, const char* pos) { map_[w].meaningItems.push_back({pos, {"a meaning"}}); }
    std::map<std::string, PartOfSpeechMeanings> map_;
};

TEST(LevelPackBuilderTest, TargetsFollowTheWordRules) {
    Meanings m;
    LevelPackBuilder builder(m.Lookup());
    struct Case {
        std::string passage;
        std::vector<std::string> targets;
        const char* why;
    };
    // Targets keep the passage's spelling and order, as with LORD and Light. A word inside another
    // target is dropped even if it also stands alone, so "art" goes in favour of "heart" whichever
    // comes first as a whole word.
    const Case cases[] = {
        {"The LORD is my shepherd; I shall not want.",
         {"LORD", "shepherd", "want"},
         "little words and words without a meaning are left out"},
        {"A shepherd and his herd.", {"shepherd"}, "no target inside another"},
        {"Thou art the light of my heart.", {"light", "heart"}, "art stands whole, but lies inside heart"},
        {"His heart, and art.",
         {"heart"},
         "art first stands inside heart: the passage view would find that one"},
        {"An ox and an ass by the sea.", {"sea"}, "two letters are too few; a rude word is no target"},
        {"It was extraordinarily quiet.", {"quiet"}, "more than ten letters"},
        {"Light, light and light.", {"Light"}, "a word once"},
        {"Of the and for.", {}, "nothing to find"},
    };
    for (const auto& c : cases) EXPECT_EQ(builder.Targets(c.passage), c.targets) << c.why;
}

TEST(LevelPackBuilderTest, EveryLevelsWordsAreAlwaysPlaced) {
    Meanings m;
    LevelPackBuilder builder(m.Lookup());
    // Eight long words cannot all share a grid: some must go, and what stays must always fit.
    const std::string passage =
        "shepherd pastures darkness inherit blessed shineth waters earth heart light green still lamp feet "
        "path";
    auto words = builder.Targets(passage);
    // Without a lower bound a builder that dropped nearly everything would pass, as few words are
    // easy to place.
    ASSERT_GE(words.size(), 3u);
    EXPECT_LE(words.size(), static_cast<size_t>(LevelPackBuilder::kMaxTargets));
    // Mutes the log during the 300 layouts; the previous sink is put back at the end.
    auto previous = SetLogSink([](LogLevel, std::string_view) {});
    Random r(1);
    LetterLayout layout(r);
    for (uint64_t s = 5000; s < 5300; ++s) {
        // The layout draws from this same generator, so reseeding it gives a fresh, repeatable
        // board without building a new layout.
        r.Seed(s);
        layout.Generate(words);
        for (const auto& w : words) ASSERT_TRUE(layout.BackWays().Contains(w)) << w << " seed " << s;
    }
    SetLogSink(previous);
}

// A long text is told as it goes and stops at the most levels a pack may have (a small cap here;
// the game's own is CustomPack::kMaxLevels, which CustomPackTest holds the game to).
TEST(LevelPackBuilderTest, LongTextsReportProgressAndStopAtTheLevelCap) {
    Meanings m;
    LevelPackBuilder builder(m.Lookup(), 3);
    std::string text;
    for (int i = 0; i < 1200; ++i) text += "Of the and for.\n";  // lines without a target
    for (int i = 0; i < 5; ++i) text += "The lamp unto my feet.\n";
    std::vector<std::tuple<int, int, int>> told;
    PackBuild b = builder.Build(text, "Lamp",
                                [&](int line, int of, int levels) { told.emplace_back(line, of, levels); });
    ASSERT_TRUE(b.error.empty()) << b.error;
    EXPECT_EQ(b.levels.size(), 3u);
    ASSERT_FALSE(b.warnings.empty());
    EXPECT_NE(b.warnings.back().find("full at 3 levels: line 1204 and after are left out"), std::string::npos)
        << b.warnings.back();
    // Progress is told after each 500 lines, with the line, the total and the levels so far. Both
    // calls fall among the lines without a target, hence the 0 levels.
    EXPECT_EQ(told, (std::vector<std::tuple<int, int, int>>{{500, 1205, 0}, {1000, 1205, 0}}));
    EXPECT_EQ(LevelPackBuilder(m.Lookup()).Build(text, "Lamp").levels.size(), 5u)
        << "the default cap is 5000";
}

TEST(LevelPackBuilderTest, LinesNamesAndBadText) {
    Meanings m;
    LevelPackBuilder builder(m.Lookup());
    const std::string text =
        "\xEF\xBB\xBF"
        "Psalm 23:1\tThe LORD is my shepherd; I shall not want.\r\n"
        "\r\n"
        "Blessed are the meek: for they shall inherit the earth.\r"
        "23:2\tHe leadeth me beside the still waters.\n"
        "Of the and for.\n"
        "Light # darkness\n";
    PackBuild b = builder.Build(text, "Psalms");
    ASSERT_TRUE(b.error.empty()) << b.error;
    ASSERT_EQ(b.levels.size(), 4u);
    EXPECT_EQ(b.levels[0].name, "Psalm 23:1");
    // The number is the level's place in the pack, 2, and not its source line, 3.
    EXPECT_EQ(b.levels[1].name, "Psalms 2");  // no reference: the file's name and the order
    EXPECT_EQ(b.levels[1].sourceLine, 3);
    EXPECT_EQ(b.levels[2].name, "Psalms 23:2");  // a reference without a book
    // '#' separates the fields of the pack's text, so one in a passage is replaced by a space;
    // with the spaces around it that makes three.
    EXPECT_EQ(b.levels[3].passage, "Light   darkness");
    ASSERT_EQ(b.warnings.size(), 2u);
    EXPECT_NE(b.warnings[0].find("line 5"), std::string::npos);
    EXPECT_NE(b.warnings[1].find("'#'"), std::string::npos);
    // A level becomes one line of name, passage and targets, the targets joined by semicolons.
    EXPECT_EQ(b.Text().substr(0, b.Text().find('\n')),
              "Psalm 23:1#The LORD is my shepherd; I shall not want.#LORD;shepherd;want");

    struct Bad {
        std::string text;
        const char* error;
    };
    // The text with a 0 inside is given its length of 10, as it would otherwise end after "light"
    // and count as a good line.
    const Bad bad[] = {
        {"", "no line"},
        {"\n\n  \n", "no line"},
        {"Of the and for.\n", "no line"},
        {std::string("light\0dark", 10), "binary"},
        {"light \xff\xfe dark\n", "not UTF-8"},
    };
    for (const auto& c : bad) {
        PackBuild r = builder.Build(c.text, "x");
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        // A failed build must hand back no levels, not those read before the error.
        EXPECT_TRUE(r.levels.empty());
    }
}

}  // namespace
}  // namespace wl
