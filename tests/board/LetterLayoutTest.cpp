/*
 * Pins down how LetterLayout turns a level's word list into a letter grid: word order, grid size,
 * scored placement, fillers, saves and the fixed first-level board. The search tests run a second,
 * literal implementation beside the real one on equal seeds, so they hold only while both draw
 * random numbers in the same order. The save tests hand one in-memory progress object from layout
 * to layout: on the frontier level Generate either restores a fitting saved board or builds and
 * stores a new one. Generated boards are judged by CheckLayout, whose empty result means sound.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LayoutInvariants.h"
#include "MemoryLayoutProgress.h"
#include "base/Utf8Text.h"
#include "board/Direction.h"
#include "board/LetterLayout.h"
#include "content/LevelHash.h"
#include "platform/Random.h"

namespace wl {
namespace {

using testing::CheckLayout;
using testing::MemoryLayoutProgress;

// The braces pick the iterator-range constructor, because a pointer to a const char* cannot itself
// become a string.
std::vector<std::string> Words(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
}

// The order among words of equal length matters, since words are placed in this order and a
// different one changes the board made from a seed. The expected lists are what swapping position
// i with any longer later word gives. GOD LOVE ARK FAITH becomes LOVE GOD ARK FAITH, then FAITH
// GOD ARK LOVE, and the pass for position 1 swaps GOD with LOVE, leaving ARK before GOD.
TEST(LetterLayoutTest, LengthSortKeepsTheExchangeLoopsPermutation) {
    struct Case {
        std::vector<std::string> in, out;
    };
    const Case cases[] = {
        {Words({"AAA", "BBB", "CCCCC"}), Words({"CCCCC", "BBB", "AAA"})},  // not a stable sort
        {Words({"GOD", "LOVE", "ARK", "FAITH"}), Words({"FAITH", "LOVE", "ARK", "GOD"})},
        {Words({"ONE"}), Words({"ONE"})},
        {{}, {}},
        {Words({"ÄRA", "AB"}), Words({"ÄRA", "AB"})},  // lengths in letters, not bytes
        {Words({"AB", "ÄRA"}), Words({"ÄRA", "AB"})},
    };
    for (const auto& c : cases) {
        auto w = c.in;
        LetterLayout::LengthSort(w);
        EXPECT_EQ(w, c.out);
    }
}

TEST(LetterLayoutTest, LevelHashOfKnownTexts) {
    EXPECT_EQ(LevelHash(u"abc"), 1099313834);
    // With no characters both running values stay at their start, 5381. The sum is built in
    // unsigned arithmetic, where overflow wraps, and only then cast to the signed result.
    EXPECT_EQ(LevelHash(u""), static_cast<int32_t>(5381u + 5381u * 1566083941u));
    // a character 0 ends the walk
    EXPECT_EQ(LevelHash(std::u16string(u"ab\0cd", 5)), LevelHash(u"ab"));
}

// On a tall screen the key size and line index follow the columns, on a wide one the rows. A 7 x 6
// grid thus has 154 and 2 when tall (6 columns), 132 and 3 when wide (7 rows).
struct PanelCase {
    std::vector<std::string> words;
    int rows, cols;
    float keyTall, keyWide;
    int lineTall, lineWide;
};

TEST(LetterLayoutTest, PanelSizeTable) {
    const PanelCase cases[] = {
        {Words({"ABCDEF", "ABCDE", "ABCD", "ABCD", "ABC"}), 7, 6, 154, 132, 2, 3},
        {Words({"GOD", "AM", "IN"}), 5, 5, 184, 184, 1, 1},
        {Words({"GOD", "ARK"}), 6, 5, 184, 154, 1, 2},  // both longer than half a side: one more row
        {Words({"ABCDEFG", "ABC"}), 7, 7, 132, 132, 3, 3},
        {Words({"ABCDEFGHIJ", "ABCDEFGHI", "ABCDEFGH"}), 10, 10, 92, 92, 6, 6},
        {Words({"ABCDEFGHIJK"}), 10, 10, 92, 92, 6, 6},  // clamped; the word will not fit
        // S = 40 -> r = 6; 36 < 46 -> 7x7; longer than 3.5: all six -> 8 rows
        {Words({"ABCDEFG", "ABCDEFG", "ABCDEFG", "ABCDEF", "ABCDEF", "ABCDEFG"}), 8, 7, 132, 115, 3, 4},
    };
    for (const auto& c : cases) {
        for (bool tall : {true, false}) {
            Random r(1);
            LetterLayout layout(r);
            layout.SetTallScreen(tall);
            std::vector<bool> squares;
            // Subscribed before the size is computed, as the event is raised during that call.
            auto sub = layout.OnLayoutChange.Subscribe([&](bool sq) { squares.push_back(sq); });
            layout.CalcPanelSize(c.words);
            EXPECT_EQ(layout.MaxRow(), c.rows) << c.words[0];
            EXPECT_EQ(layout.MaxCol(), c.cols) << c.words[0];
            EXPECT_EQ(layout.isRect(), c.rows != c.cols);
            EXPECT_EQ(layout.KeySize(), tall ? c.keyTall : c.keyWide) << c.words[0];
            EXPECT_EQ(layout.LineSizeIndex(), tall ? c.lineTall : c.lineWide) << c.words[0];
            // One entry proves that a size calculation raises the event exactly once, with true
            // for a square grid.
            EXPECT_EQ(squares, std::vector<bool>{c.rows == c.cols});
        }
    }
}

// The search exactly as the rules read: every candidate's score summed term by term, the lowest
// ones kept in search order, one of them drawn. Same seed, same draws: it must give the same layout.
class ReferenceLayout {
  public:
    int rows, cols;
    // Indexed row first, so a cell (x, y) is key[y][x]; 0 marks a cell without a letter.
    std::vector<std::vector<char16_t>> key;
    // How crowded a cell is: it grows with letters on the cell and beside it, so the lowest sums
    // lie in open space.
    std::vector<std::vector<float>> weight;
    std::vector<PutWay> placed;

    ReferenceLayout(int r, int c)
        : rows(r), cols(c), key(r, std::vector<char16_t>(c, 0)), weight(r, std::vector<float>(c, 0)) {}

    // Collects the candidates, keeps those with the lowest weight, draws one and writes it into
    // key and weight. Words must come in LengthSort order, because each placement changes the
    // scores the next word sees. A word without a candidate returns before the draw, so it uses up
    // no random number.
    void Place(const std::string& word, Random& rnd) {
        for (const auto& p : placed)
            if (p.word == word) return;  // a repeated word is hidden once
        std::u16string w = Utf8ToUtf16(word);
        int L = static_cast<int>(w.size());
        std::vector<PutWay> ways;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x)
                for (int d = 1; d <= 8; ++d) {
                    // Index 0 of a direction is the step in x and index 1 the step in y, with y
                    // growing downwards.
                    int dx = Direction::DirPosArray[d][0], dy = Direction::DirPosArray[d][1];
                    if (L == 0) continue;
                    // Both ends must lie on the grid. With L = 3 and 5 columns, a word running
                    // right can start at x 0 to 2 and one running left at x 2 to 4. After this
                    // check the loop below can index key without testing bounds.
                    if ((dx == 1 && x + L > cols) || (dx == -1 && x < L - 1) || (dy == 1 && y + L > rows) ||
                        (dy == -1 && y < L - 1))
                        continue;
                    // Counted over the whole board and not per placed word: a new word may meet
                    // the existing letters in one cell altogether. This is stricter than the rule
                    // for two words, and it keeps a word like EEEE from lying along EEEEE.
                    int shared = 0;
                    float sum = 0;
                    bool ok = true;
                    for (int k = 0; k < L && ok; ++k) {
                        int cx = x + k * dx, cy = y + k * dy;
                        if (key[cy][cx] != 0 && key[cy][cx] != w[k]) ok = false;
                        if (key[cy][cx] == w[k] && ++shared > 1) ok = false;
                        // The terms are whole numbers and 0.75, which a float holds exactly at
                        // this size, so the order of adding cannot change a sum. That is what lets
                        // weights be compared with == further down.
                        sum += weight[cy][cx];
                        sum += cx + 1 < cols ? weight[cy][cx + 1] : 0.75f;
                        // The left and upper neighbours are tested against 1, not 0, so column 0
                        // and row 0 count as outside. A letter at x = 1 gets 0.75 for its left
                        // side whatever column 0 holds. The updates after the draw skip the same
                        // cells.
                        sum += cx - 1 >= 1 ? weight[cy][cx - 1] : 0.75f;
                        sum += cy + 1 < rows ? weight[cy + 1][cx] : 0.75f;
                        sum += cy - 1 >= 1 ? weight[cy - 1][cx] : 0.75f;
                    }
                    // Directions 5 to 8 are the diagonals. Their factor of 0.35 makes them win
                    // over a straight run unless their sum is nearly three times as high.
                    if (ok) ways.emplace_back(word, x, y, d, d < 5 ? sum : sum * 0.35f);
                }
        // Starts above any sum the grid can reach. Without a candidate it stays there and the list
        // of ties stays empty.
        float best = 2147483648.0f;
        for (auto& p : ways) best = std::min(best, p.weight);
        std::vector<PutWay> ties;
        // Ties keep the search order of y, then x, then direction. The draw is an index into this
        // list, so another loop order would pick another place for the same seed.
        for (auto& p : ways)
            if (p.weight == best) ties.push_back(p);
        if (ties.empty()) return;
        // The upper bound is exclusive, or the index could run past the list. Range is called even
        // for a single tie, to keep the sequence of draws in step with the layout under test.
        PutWay c = ties[rnd.Range(0, static_cast<int>(ties.size()))];
        placed.push_back(c);
        int dx = Direction::DirPosArray[c.dir][0], dy = Direction::DirPosArray[c.dir][1];
        // Letters of one word raise each other's cells too. GOD laid to the right from (1, 2)
        // leaves 3, 4 and 3 on its own cells: 2 for the letter and 1 from each neighbour in the
        // word. Cell (0, 2) stays at 0, because column 0 is skipped.
        for (int k = 0; k < L; ++k) {
            int cx = c.x + k * dx, cy = c.y + k * dy;
            if (cx + 1 < cols) weight[cy][cx + 1] += 1;
            if (cx - 1 > 0) weight[cy][cx - 1] += 1;
            if (cy + 1 < rows) weight[cy + 1][cx] += 1;
            if (cy - 1 > 0) weight[cy - 1][cx] += 1;
            weight[cy][cx] += 2;
            key[cy][cx] = w[k];
        }
    }
};

TEST(LetterLayoutTest, MatchesTheLiteralSearchForManySeeds) {
    const std::vector<std::vector<std::string>> levels = {
        Words({"LIGHT", "DARKNESS", "GOD", "DAY", "NIGHT"}),
        Words({"ABCDEF", "ABCDE", "ABCD", "ABCD", "ABC"}),
        Words({"SHEPHERD", "WANT", "PASTURES", "WATERS", "SOUL", "LEADETH"}),
        Words({"LOVE", "PATIENT", "KIND", "ENVY", "BOAST", "PROUD", "RUDE", "ANGER"}),
        Words({"EEE", "EEEE", "EEEEE", "EE"}),  // crossings everywhere
    };
    for (const auto& words : levels) {
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            // Two generators with one seed, not one shared: each search must see the same numbers
            // from the start.
            Random a(seed), b(seed);
            LetterLayout layout(a);
            layout.Generate(words);
            auto sorted = words;
            LetterLayout::LengthSort(sorted);
            ReferenceLayout ref(layout.MaxRow(), layout.MaxCol());
            // The reference draws for words only. The comparison therefore needs the layout to
            // draw for its words before it draws any filler.
            for (const auto& w : sorted) ref.Place(w, b);
            int i = 0;
            for (const auto& [k, way] : layout.BackWays()) {
                // Direction 0 marks a filler. Fillers follow the words in BackWays, so the first
                // one ends the comparison.
                if (way.dir == 0) break;
                ASSERT_LT(i, static_cast<int>(ref.placed.size()));
                EXPECT_EQ(way, ref.placed[i]) << words[0] << " seed " << seed << " word " << k;
                ++i;
            }
            // Catches the opposite difference: a word the reference placed and the layout left
            // out.
            EXPECT_EQ(i, static_cast<int>(ref.placed.size()));
            EXPECT_EQ(CheckLayout(layout, words), "") << words[0] << " seed " << seed;
        }
    }
}

// On an empty 5 x 5 grid only border terms count, and x or y costs nothing at 2 and 3. Three
// letters on a diagonal cover three columns and three rows, at best 1 to 3 or 2 to 4, which costs
// 0.75 each way: 1.5 * 0.35 = 0.525. The best straight run costs 0.75 without the factor, so a
// diagonal wins for any seed.
TEST(LetterLayoutTest, FirstWordOnAnEmptyGridTakesACentralDiagonal) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        Random r(seed);
        LetterLayout layout(r);
        layout.Generate(Words({"GOD", "AM", "IN"}));
        ASSERT_EQ(layout.MaxRow(), 5);
        const PutWay* first = layout.BackWays().Find("GOD");
        ASSERT_NE(first, nullptr);
        EXPECT_GE(first->dir, 5);
        EXPECT_FLOAT_EQ(first->weight, 1.5f * 0.35f);
    }
}

TEST(LetterLayoutTest, UnplaceableWordsAreDroppedAndTheRestIsFilled) {
    Random r(7);
    LetterLayout layout(r);
    // too long, empty, and a repeat: none of them can be placed as a word of its own
    auto words = Words({"ABCDEFGHIJKLM", "", "FAITH", "HOPE", "FAITH"});
    layout.Generate(words);
    EXPECT_FALSE(layout.BackWays().Contains("ABCDEFGHIJKLM"));
    EXPECT_FALSE(layout.BackWays().Contains(""));
    EXPECT_TRUE(layout.BackWays().Contains("FAITH"));
    EXPECT_TRUE(layout.BackWays().Contains("HOPE"));
    EXPECT_EQ(CheckLayout(layout, words), "");
    // the empty word adds nothing to the hash
    Random r2(7);
    LetterLayout plain(r2);
    plain.Generate(Words({"ABCDEFGHIJKLM", "FAITH", "HOPE", "FAITH"}));
    EXPECT_EQ(layout.GetLevelHash(), plain.GetLevelHash());
}

// The layouts share one generator that keeps running, so a second layout would not repeat the
// first one's draws. Where two boards are equal, the save made them so.
class SavedLayoutTest : public ::testing::Test {
  protected:
    Random random{11};
    MemoryLayoutProgress progress;
    std::vector<std::string> words = Words({"SHEPHERD", "WANT", "PASTURES", "SOUL"});

    std::unique_ptr<LetterLayout> Make() {
        auto l = std::make_unique<LetterLayout>(random);
        // The layout gets a bare pointer, so progress must outlive it. It does, as the layouts are
        // locals of the test body and progress belongs to the fixture.
        l->SetProgress(&progress);
        return l;
    }
};

TEST_F(SavedLayoutTest, FrontierLevelGetsTheSameGridBack) {
    auto first = Make();
    first->Generate(words);
    ASSERT_TRUE(progress.layout.has_value());
    EXPECT_EQ(*progress.hash, first->GetLevelHash());
    EXPECT_EQ(*progress.layout, first->LayoutString());
    auto again = Make();
    again->Generate(words);
    // Stops the test on a mismatch, because the loop indexes both lists by the first one's size.
    ASSERT_EQ(again->BackWays().size(), first->BackWays().size());
    for (int i = 0; i < first->BackWays().size(); ++i) {
        EXPECT_EQ(again->BackWays()[i].first, first->BackWays()[i].first);
        PutWay expected = first->BackWays()[i].second;
        expected.weight = 2;  // restored entries carry the fixed weight
        EXPECT_EQ(again->BackWays()[i].second, expected);
    }
    EXPECT_EQ(again->GridRows(), first->GridRows());
    EXPECT_EQ(progress.saves, 1);  // a restored layout is not written again
}

TEST_F(SavedLayoutTest, LayoutStringFormat) {
    auto l = Make();
    l->Generate(words);
    const std::string s = l->LayoutString();
    EXPECT_NE(s.back(), ';');
    const PutWay* shepherd = l->BackWays().Find("SHEPHERD");
    ASSERT_NE(shepherd, nullptr);
    // A record is key, word, x, y and direction; for a word the key is the word itself. SHEPHERD
    // comes first because no other word is longer, so the sort never moves it from the front.
    std::string head = "SHEPHERD,SHEPHERD," + std::to_string(shepherd->x) + "," +
                       std::to_string(shepherd->y) + "," + std::to_string(shepherd->dir) + ";";
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(s.rfind(head, 0), 0u) << s;
    EXPECT_NE(s.find(";Empty_0,"), std::string::npos);
    // The 0 before the separator is the direction of the first filler.
    EXPECT_NE(s.find(",0;Empty_1,"), std::string::npos);
}

// Setting current away from the frontier turns saving off. The stored text would not pass as a
// board of these words, so an attempt to load it would show as a cleared or replaced save.
TEST_F(SavedLayoutTest, ReplayedLevelNeitherLoadsNorSaves) {
    progress.current = 3;
    progress.layout = "X,X,0,0,0";
    auto l = Make();
    l->Generate(words);
    EXPECT_TRUE(l->BackWays().Contains("SHEPHERD"));
    EXPECT_EQ(progress.saves, 0);
    EXPECT_EQ(*progress.layout, "X,X,0,0,0");
}

// The first Generate stores the hash that the second one, with SOUL changed to SOULS, fails to
// match. The old save is cleared once, and the new board's hash takes its place.
TEST_F(SavedLayoutTest, OtherWordsMakeTheHashMismatchAndClearTheSaves) {
    auto first = Make();
    first->Generate(words);
    auto changed = Make();
    changed->Generate(Words({"SHEPHERD", "WANT", "PASTURES", "SOULS"}));
    EXPECT_EQ(progress.clears, 1);
    EXPECT_TRUE(changed->BackWays().Contains("SOULS"));
    EXPECT_EQ(*progress.hash, changed->GetLevelHash());
}

// A save of the 6 x 5 grid these words get: the given records, then a K filler on every cell
// they leave free.
std::string SixByFive(const std::string& records, const std::vector<std::pair<int, int>>& covered) {
    std::string s = records;
    // Fillers are numbered row by row over the free cells only. With GOD on (0, 0) to (0, 2) they
    // run from Empty_0 at (1, 0) to Empty_26 at (4, 5). The covered list is taken as given, so a
    // test can leave a hole or a double letter by listing a cell too many or too few.
    int n = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            if (std::find(covered.begin(), covered.end(), std::make_pair(x, y)) == covered.end())
                s += (s.empty() ? "" : ";") + std::string("Empty_") + std::to_string(n++) + ",K," +
                     std::to_string(x) + "," + std::to_string(y) + ",0";
    return s;
}

TEST_F(SavedLayoutTest, LayoutWithoutHashIsAccepted) {
    progress.layout = SixByFive("GOD,GOD,0,0,2", {{0, 0}, {0, 1}, {0, 2}});
    auto l = Make();
    l->Generate(Words({"GOD"}));
    EXPECT_EQ(progress.clears, 0);
    ASSERT_NE(l->BackWays().Find("GOD"), nullptr);
    EXPECT_EQ(*l->BackWays().Find("GOD"), PutWay("GOD", 0, 0, 2, 2));
    // One word and 27 fillers: 30 cells less the three under GOD.
    EXPECT_EQ(l->BackWays().size(), 28);
}

// Saves that parse but are no board of the level's words are discarded like a mismatch; a
// target missing from the save is what the generator leaves when it cannot place a word.
TEST_F(SavedLayoutTest, SavesThatAreNoBoardOfTheWordsAreDiscarded) {
    const std::vector<std::string> targets = Words({"GOD", "LOVE"});
    struct Case {
        std::string save;
        bool accepted;
        const char* why;
    };
    // Each rejected save breaks one rule and is otherwise well formed, so a failure points to the
    // check that is missing.
    const Case cases[] = {
        {SixByFive("GOD,GOD,0,0,2;LOVE,LOVE,1,0,1", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}),
         true, "a good save"},
        {SixByFive("LOVE,LOVE,1,0,1", {{1, 0}, {2, 0}, {3, 0}, {4, 0}}), true, "GOD could not be placed"},
        {SixByFive("GOD,GOD,0,0,2;LOVE,LOVE,0,0,1", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0}}), false,
         "both words start on one cell"},
        {SixByFive("GOD,GOD,0,0,2;LOVE,LOVE,1,0,1", {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}), false,
         "a filler under a word's letter"},
        {SixByFive("GOD,GOD,0,0,2;LOVE,LOVE,1,0,1",
                   {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 4}}),
         false, "a cell without letter"},
        {SixByFive("GOD,DOG,0,0,2;LOVE,LOVE,1,0,1", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}),
         false, "a word that spells another"},
        {SixByFive("GOD,GOD,0,0,2;HOPE,HOPE,1,0,1", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}),
         false, "a word that is no target"},
        {SixByFive("GOD,GOD,0,0,2;LOVE,LOVE,1,0,1;G,G,4,4,0",
                   {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 4}}),
         false, "a filler under another key"},
    };
    for (const Case& c : cases) {
        // Assigned in place, so the address handed to each layout stays valid. No hash is set,
        // which leaves the check of the board itself to decide.
        progress = MemoryLayoutProgress();
        progress.layout = c.save;
        auto l = Make();
        l->Generate(targets);
        // A rejected save is cleared once and the newly generated board is stored once; an
        // accepted one is neither cleared nor written again.
        EXPECT_EQ(progress.clears, c.accepted ? 0 : 1) << c.why;
        EXPECT_EQ(progress.saves, c.accepted ? 0 : 1) << c.why;
        if (c.accepted) {
            // Writing the restored board out again must give the very same text, which also proves
            // that the order of the records is kept.
            EXPECT_EQ(l->LayoutString(), c.save) << c.why;
        } else {
            EXPECT_EQ(CheckLayout(*l, targets), "") << c.why;
        }
    }
}

// GOD alone gets 6 rows and 5 columns, and the off-grid cases are measured against that: from (0,
// 4) downwards it needs row 6, and from (3, 0) to the right it needs column 5, both one past the
// end.
TEST_F(SavedLayoutTest, DamagedSavesAreDiscardedLikeAMismatch) {
    const char* damaged[] = {
        "",                                // nothing
        "GOD,GOD,0,0",                     // field missing
        "GOD,GOD,zero,0,2",                // not a number
        "GOD,GOD,0,0,9",                   // no such direction
        "GOD,GOD,0,4,2",                   // runs off the bottom
        "GOD,GOD,-1,0,1",                  // starts off the grid
        "GOD,GOD,3,0,1",                   // runs off the right edge
        "GOD,GOD,0,0,2;Empty_0,K,9,9,0",   // filler off the grid
        "GOD,GOD,0,0,2;Empty_0,KK,1,0,0",  // filler of two letters
        "GOD,GOD,0,0,2;GOD,GOD,1,0,2",     // key twice
        "GOD,GOD,0,0,2;;Empty_0,K,1,0,0",  // empty record
        "GOD,GOD,0,0,2;Empty_0,K,1,0,0;",  // trailing separator
        "\xff\xfe,,,,",                    // noise
    };
    for (const char* text : damaged) {
        progress = MemoryLayoutProgress();
        progress.layout = text;
        auto l = Make();
        l->Generate(Words({"GOD"}));
        EXPECT_EQ(progress.clears, 1) << text;
        EXPECT_EQ(CheckLayout(*l, Words({"GOD"})), "") << text;
        EXPECT_TRUE(l->BackWays().Contains("GOD")) << text;
        EXPECT_EQ(progress.saves, 1) << text;  // the new layout replaces it
    }
}

// The first three words take the fixed places in list order; a fourth such as DAY is left out. GOD
// ends and NOD, read upwards, ends on (4, 0), so the two share the D there.
TEST(GuideLayoutTest, TheFirstLevelsWordsTakeFixedPlacesOnAFiveByFiveGridNeverSaved) {
    Random r(3);
    MemoryLayoutProgress progress;
    progress.unlock = progress.current = 1;
    LetterLayout layout(r);
    layout.SetProgress(&progress);
    layout.SetTallScreen(false);
    const auto words = Words({"GOD", "NOD", "LIGHT", "DAY"});
    layout.GetLayoutWay(words);
    EXPECT_EQ(layout.MaxRow(), 5);
    EXPECT_EQ(layout.MaxCol(), 5);
    EXPECT_EQ(layout.KeySize(), 184);
    EXPECT_EQ(*layout.BackWays().Find("GOD"), PutWay("GOD", 2, 0, Direction::East, 0));
    EXPECT_EQ(*layout.BackWays().Find("NOD"), PutWay("NOD", 4, 2, Direction::North, 0));
    EXPECT_EQ(*layout.BackWays().Find("LIGHT"), PutWay("LIGHT", 0, 0, Direction::Southeast, 0));
    EXPECT_FALSE(layout.BackWays().Contains("DAY"));
    // Here a filler record exists for each of the 25 cells, even those under a word, unlike a
    // searched board, which fills only the free ones.
    EXPECT_EQ(layout.BackWays().size(), 3 + 25);
    EXPECT_EQ(layout.BackWays()[3].first, "Empty_0");
    EXPECT_EQ(layout.BackWays()[27].first, "Empty_24");
    EXPECT_EQ(progress.saves, 0);
    // Where a word and a filler lie on one cell, the rows must show the word's letter.
    auto rows = layout.GridRows();
    EXPECT_EQ(rows[0].substr(2), "GOD");
    EXPECT_EQ(rows[0][0], 'L');
    EXPECT_EQ(rows[4][4], 'T');
    EXPECT_EQ(rows[2][4], 'N');
    EXPECT_EQ(rows[1][4], 'O');
}

TEST(GuideLayoutTest, OnlyForAFreshEnglishPlayerWithoutBanner) {
    struct Case {
        int unlock, language;
        bool banner, guide;
    };
    // The first row meets the three conditions, and each of the others breaks just one of them.
    const Case cases[] = {
        {1, 0, false, true}, {1, 0, true, false}, {1, 1, false, false}, {2, 0, false, false}};
    for (const auto& c : cases) {
        Random r(3);
        MemoryLayoutProgress progress;
        progress.unlock = c.unlock;
        progress.current = 1;
        LetterLayout layout(r);
        layout.SetProgress(&progress);
        layout.SetLanguage(c.language);
        // The policy captures the loop's case by reference; the layout that holds it ends with the
        // same iteration.
        layout.SetBannerPolicy([&] { return c.banner; });
        layout.GetLayoutWay(Words({"GOD", "NOD", "LIGHT"}));
        // A search could put GOD on this spot by chance, so the count is checked too: only the
        // fixed board has 3 words and 25 fillers.
        bool guide = *layout.BackWays().Find("GOD") == PutWay("GOD", 2, 0, Direction::East, 0) &&
                     layout.BackWays().size() == 28;
        EXPECT_EQ(guide, c.guide) << c.unlock << " " << c.language << " " << c.banner;
    }
}

TEST(GuideLayoutTest, WordsThatDoNotFitTheFixedPlacesGetANormalGrid) {
    const std::vector<std::string> cases[] = {
        Words({"GOD", "SON", "LIGHT"}),      // GOD and SON would need different letters at (4, 0)
        Words({"GOD", "HEAVEN", "EARTH"}),   // HEAVEN runs off the top
        Words({"GOD", "NOD"}),               // fewer than three words
        Words({"GOD", "NOD", "FIRMAMENT"}),  // too long for the diagonal
    };
    for (const auto& words : cases) {
        Random r(3);
        MemoryLayoutProgress progress;
        progress.unlock = progress.current = 1;
        LetterLayout layout(r);
        layout.SetProgress(&progress);
        layout.GetLayoutWay(words);
        EXPECT_EQ(CheckLayout(layout, words), "") << words[1];
        EXPECT_TRUE(testing::UnplacedWords(layout, words).empty()) << words[1];
        // Tells the two paths apart, since the fixed board is never saved.
        EXPECT_EQ(progress.saves, 1) << words[1];  // a generated layout of the frontier is saved
    }
    // The fit is decided by letters and lengths, not by the particular words: God and "and" both
    // end in d at (4, 0), and earth has the diagonal's five letters.
    EXPECT_TRUE(LetterLayout::GuideLayoutFits(Words({"God", "and", "earth"})));
}

// The free cells take the letters of the level's words' language (the Bible's), never the
// interface's: a German interface over English words fills with A to Z.
TEST(FillerTest, FillersComeFromTheWordLanguagesAlphabet) {
    struct Case {
        int interfaceLanguage, wordLanguage;
        std::u16string alphabet;
        bool beyondAZ;
    };
    const Case cases[] = {
        {0, 1, u"ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ", true},
        {0, 3, u"ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÑÓÚÜ", true},
        {1, 0, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", false},
    };
    for (const auto& c : cases) {
        Random r(5);
        LetterLayout layout(r);
        layout.SetLanguage(c.interfaceLanguage);
        layout.SetWordLanguage(c.wordLanguage);
        bool beyond = false;
        // A grid has at least 25 cells, so ABC leaves 22 or more fillers a round and 440 or more
        // in total. That many draws make it very unlikely that no letter beyond Z turns up where
        // the alphabet has some.
        for (int round = 0; round < 20; ++round) {
            layout.Generate(Words({"ABC"}));
            for (const auto& [k, w] : layout.BackWays()) {
                if (w.dir != 0) continue;
                std::u16string ch = Utf8ToUtf16(w.word);
                // Counted in UTF-16 units, since a letter such as Ä takes two bytes in the stored
                // UTF-8.
                ASSERT_EQ(ch.size(), 1u);
                EXPECT_NE(c.alphabet.find(ch[0]), std::u16string::npos) << c.wordLanguage;
                beyond |= ch[0] > 0x7f;
            }
        }
        EXPECT_EQ(beyond, c.beyondAZ) << c.wordLanguage;
    }
}

}  // namespace
}  // namespace wl
