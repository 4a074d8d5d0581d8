/*
 * Checks that the fillers of a letter grid spell no listed rude word and no second copy of a
 * target word. The first tests run GridCleaner on hand-made and random grids and compare its
 * answer with a plain reading of every straight run in eight directions. The layout tests build
 * one board twice from equal seeds, with cleaning on and off, then rebuild the grid as shown: the
 * cleaned one must hold no offence, and its words must lie where the uncleaned one has them.
 * Random streams start from fixed seeds, so the grid or seed number in a failure message is enough
 * to find the case again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>

#include "../support/BuiltContent.h"
#include "MemoryLayoutProgress.h"
#include "ShippedPack.h"
#include "base/Utf8Text.h"
#include "board/Direction.h"
#include "board/GridCleaner.h"
#include "board/LetterLayout.h"
#include "board/RudeWords.h"
#include "content/CharacterStore.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace wl {
namespace {

using Grid = GridCleaner::Grid;

// A grid from rows of letters: lower case marks a word letter, upper case a filler, so a fixture
// shows which cells the cleaner may change.
Grid MakeGrid(const std::vector<std::string>& rows) {
    Grid g;
    g.rows = static_cast<int>(rows.size());
    // The first row gives the width, so the rows must be non-empty in number and equal in length;
    // otherwise the flat index y * cols + x would hit the wrong cells.
    g.cols = static_cast<int>(rows[0].size());
    for (const auto& r : rows)
        for (char c : r) {
            // The case survives only in the filler flags: "raTQ" is stored as RATQ with the flags
            // false, false, true, true.
            g.letters.push_back(static_cast<char16_t>(std::toupper(static_cast<unsigned char>(c))));
            g.filler.push_back(std::isupper(static_cast<unsigned char>(c)) != 0);
        }
    return g;
}

// Every run of the grid spelled out, for a check that does not share the cleaner's walk.
std::vector<std::pair<std::u16string, bool>> AllRuns(const Grid& g) {
    std::vector<std::pair<std::u16string, bool>> runs;
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.cols; ++x)
            for (int d = 1; d <= 8; ++d) {
                // Each ray starts afresh at its cell and adds a run after every step, so all its
                // prefixes are listed. From the R of "ratQ" eastward come R, RA and RAT without a
                // filler, then RATQ with one, as the flag stays set once a filler is met.
                std::u16string text;
                bool filler = false;
                for (int cx = x, cy = y; cx >= 0 && cy >= 0 && cx < g.cols && cy < g.rows;
                     cx += Direction::DirPosArray[d][0], cy += Direction::DirPosArray[d][1]) {
                    text += g.letters[cy * g.cols + cx];
                    filler = filler || g.filler[cy * g.cols + cx];
                    runs.emplace_back(text, filler);
                }
            }
    return runs;
}

// The reference answer for FindOffence. A run made of word letters alone never counts, since no
// filler could be redrawn to break it; this also keeps a target in its own place from being its
// own second copy. Rude words count from three letters up, targets at any length.
bool BruteForceOffends(const Grid& g, const std::set<std::u16string>& rude,
                       const std::vector<std::u16string>& targets) {
    for (const auto& [text, filler] : AllRuns(g)) {
        if (!filler) continue;
        if (text.size() >= 3 && rude.count(text)) return true;
        if (std::find(targets.begin(), targets.end(), text) != targets.end()) return true;
    }
    return false;
}

TEST(GridCleanerTest, FindsChanceWordsOnlyWhereAFillerTakesPart) {
    // Only these two words are rude here, so a case offends through RAT, STAB or its own targets.
    // The column B, A, T, S offends because it reads STAB from the bottom up.
    GridCleaner cleaner({u"RAT", u"STAB"});
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::u16string> targets;
        bool offends;
        const char* why;
    };
    const Case cases[] = {
        {{"RATQ", "QQQQ", "QQQQ"}, {}, true, "east, all fillers"},
        {{"QQQQ", "QQQQ", "TARQ"}, {}, true, "west: read right to left"},
        {{"RQQ", "QAQ", "QQT"}, {}, true, "southeast"},
        {{"QQT", "QAQ", "RQQ"}, {}, true, "northeast"},
        {{"BQQ", "AQQ", "TQQ", "SQQ"}, {}, true, "north, four letters"},
        {{"raTQ", "QQQQ"}, {}, true, "one filler is enough"},
        {{"ratQ", "QQQQ"}, {}, false, "word letters only: nothing to redraw"},
        {{"RAQT", "QQQQ"}, {}, false, "broken by a letter"},
        {{"LOVEQ", "QQQQQ", "LOVEQ"}, {u"LOVE"}, true, "a second copy of a target"},
        {{"loveQ", "QQQQQ", "QQQQQ"}, {u"LOVE"}, false, "the target itself"},
        {{"loveQ", "QQQQQ", "EVOLQ"}, {u"LOVE"}, true, "a reversed copy is a copy read westward"},
        {{"ABQ", "QQQ"}, {u"AB"}, true, "two-letter targets count"},
        {{"RAQ", "QQQ"}, {}, false, "two-letter prefix of a rude word"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleaner.FindOffence(MakeGrid(c.rows), c.targets).has_value(), c.offends) << c.why;
}

TEST(GridCleanerTest, AgreesWithEveryRunSpelledOutOnRandomGrids) {
    // A tiny alphabet makes chance words common, so both answers get exercised.
    const std::vector<std::u16string> rude = {u"BAT", u"TAB", u"STAB", u"ABBA", u"SAT"};
    const std::set<std::u16string> rudeSet(rude.begin(), rude.end());
    const std::vector<std::u16string> targets = {u"BASS", u"TS"};
    GridCleaner cleaner(rude);
    Random r(7);
    // Counts the offending grids, so the bounds at the end can show that both answers really came
    // up; a cleaner that gave one fixed answer could not hide behind a one-sided sample.
    int offending = 0;
    for (int n = 0; n < 3000; ++n) {
        Grid g;
        g.rows = r.Range(3, 7);
        g.cols = r.Range(3, 7);
        for (int i = 0; i < g.rows * g.cols; ++i) {
            g.letters.push_back(u"ABST"[r.Range(0, 4)]);
            g.filler.push_back(r.Range(0, 3) != 0);
        }
        bool expected = BruteForceOffends(g, rudeSet, targets);
        offending += expected;
        ASSERT_EQ(cleaner.FindOffence(g, targets).has_value(), expected) << "grid " << n;
    }
    EXPECT_GT(offending, 100);
    EXPECT_LT(offending, 3000);
}

TEST(GridCleanerTest, CleaningChangesFillersOnlyAndLeavesNoChanceWord) {
    const std::vector<std::u16string> rude = {u"BAT", u"TAB", u"STAB", u"SAT"};
    const std::set<std::u16string> rudeSet(rude.begin(), rude.end());
    const std::vector<std::u16string> targets = {u"BASS"};
    GridCleaner cleaner(rude);
    // Two streams, so that the number of redraws Clean needs for one grid does not shift the
    // shapes of the grids after it.
    Random shapes(3), redraws(4);
    for (int n = 0; n < 500; ++n) {
        Grid g;
        g.rows = g.cols = 6;
        for (int i = 0; i < 36; ++i) {
            g.letters.push_back(u"ABST"[shapes.Range(0, 4)]);
            g.filler.push_back(shapes.Range(0, 4) != 0);
        }
        Grid before = g;
        // X, Y and Z occur in no rude word and in no target, so a solution exists for every grid:
        // an offence holds at least one filler, and one of these letters there breaks it. Clean
        // works on the grid in place, hence the copy taken before.
        ASSERT_TRUE(cleaner.Clean(g, targets, u"ABSTXYZ", redraws)) << "grid " << n;
        EXPECT_FALSE(BruteForceOffends(g, rudeSet, targets)) << "grid " << n;
        for (int i = 0; i < 36; ++i) {
            if (g.filler[i]) continue;
            ASSERT_EQ(g.letters[i], before.letters[i]) << "a word letter changed";
        }
    }
}

TEST(GridCleanerTest, ShippedListsAreLargeEnoughAndWellFormed) {
    std::set<std::string> languages;
    for (const RudeWordList& list : RudeWordLists()) {
        languages.insert(std::string(list.language));
        auto words = GridCleaner::ParseList(list.text);
        EXPECT_GE(words.size(), list.language == "en" ? 200u : 50u) << list.language;
        // Any language not named here falls through to the Portuguese alphabet; the comparison of
        // the whole language set at the end catches such an extra list.
        const std::u16string* alphabet = list.language == "en"   ? &CharacterStore::English
                                         : list.language == "de" ? &CharacterStore::German
                                         : list.language == "fr" ? &CharacterStore::French
                                         : list.language == "es" ? &CharacterStore::Spain
                                                                 : &CharacterStore::Portuguesa;
        for (const auto& w : words)
            for (char16_t c : w)
                // A letter outside the alphabet would make the word unreachable and the list lie.
                EXPECT_NE(alphabet->find(c), std::u16string::npos) << list.language << ": " << Utf16ToUtf8(w);
    }
    EXPECT_EQ(languages, (std::set<std::string>{"de", "en", "es", "fr", "pt"}));
}

// The shown grid of a layout: word letters over fillers.
Grid ShownGrid(const LetterLayout& layout) {
    Grid g;
    g.rows = layout.MaxRow();
    g.cols = layout.MaxCol();
    // Every cell starts as a filler with letter 0, so a cell that no entry covers keeps that
    // value.
    g.letters.assign(g.rows * g.cols, 0);
    g.filler.assign(g.rows * g.cols, true);
    // Fillers (dir 0) are written in the first pass and words in the second. The layout also keeps
    // a filler under a word's cells, so in a single pass the order of the entries would decide
    // which letter shows.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [key, way] : layout.BackWays()) {
            if ((way.dir == 0) != (pass == 0)) continue;
            std::u16string w = Utf8ToUtf16(way.word);
            for (int k = 0; k < static_cast<int>(w.size()); ++k) {
                // Row times width plus column, moved k steps along the word's direction. In a grid
                // five wide, a word from x 1, y 2 going right and down has its letter k = 2 at (2
                // + 2) * 5 + 1 + 2 = 23.
                int i = (way.y + k * Direction::DirPosArray[way.dir][1]) * g.cols + way.x +
                        k * Direction::DirPosArray[way.dir][0];
                g.letters[i] = ToUpperChar(w[k]);
                g.filler[i] = pass == 0;
            }
        }
    return g;
}

std::vector<std::u16string> Targets(const std::vector<std::string>& words) {
    std::vector<std::u16string> out;
    for (const auto& w : words) {
        // Converted before upper-casing, so that a letter such as é, two bytes in UTF-8, is
        // handled as one unit. The case must match the letters ShownGrid stores, or no copy of a
        // target would be found.
        std::u16string u = Utf8ToUtf16(w);
        for (auto& c : u) c = ToUpperChar(c);
        out.push_back(u);
    }
    return out;
}

// Keeps the words and drops the fillers, in the order of BackWays. SamePlaces compares entry by
// entry and relies on that order.
std::vector<PutWay> WordEntries(const LetterLayout& layout) {
    std::vector<PutWay> out;
    for (const auto& [key, way] : layout.BackWays())
        if (way.dir != 0) out.push_back(way);
    return out;
}

// Fillers are not part of these lists, so a redrawn filler is no difference, while a word that
// moved, turned or changed its rank is.
bool SamePlaces(const std::vector<PutWay>& a, const std::vector<PutWay>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].word != b[i].word || a[i].x != b[i].x || a[i].y != b[i].y || a[i].dir != b[i].dir)
            return false;
    return true;
}

TEST(CleanGridLayoutTest, SameSeedSameGridAndTheGamesDrawsUntouched) {
    // GOD twice by chance is likely on a small grid with few letters of its own.
    const std::vector<std::string> words = {"GOD", "DOG", "ODD"};
    int changed = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        // Three equal streams: a and b show that cleaning itself is repeatable, and raw drives the
        // uncleaned layout that serves as the yardstick. The final draw from a and raw agrees only
        // if cleaning took nothing from the game's stream.
        Random a(seed), b(seed), raw(seed);
        LetterLayout la(a), lb(b), lraw(raw);
        lraw.SetCleanGrids(false);
        la.Generate(words);
        lb.Generate(words);
        lraw.Generate(words);
        ASSERT_EQ(la.LayoutString(), lb.LayoutString()) << "seed " << seed;
        ASSERT_TRUE(SamePlaces(WordEntries(la), WordEntries(lraw))) << "seed " << seed;
        // The game's own stream has drawn exactly what it drew before.
        ASSERT_EQ(a.NextU64(), raw.NextU64()) << "seed " << seed;
        EXPECT_FALSE(GridCleaner().FindOffence(ShownGrid(la), Targets(words))) << "seed " << seed;
        changed += la.LayoutString() != lraw.LayoutString();
    }
    EXPECT_GT(changed, 0) << "no grid needed cleaning: the fixture shows nothing";
}

TEST(CleanGridLayoutTest, TutorialGridIsJudgedAsShown) {
    const std::vector<std::string> words = {"GOD", "AND", "LIGHT"};
    testing::MemoryLayoutProgress progress;
    progress.unlock = 1;
    progress.current = 1;
    int changed = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Random r(seed), raw(seed);
        LetterLayout layout(r), rawLayout(raw);
        // Both layouts get the same progress, so they take the same path through GetLayoutWay and
        // differ in the cleaning alone.
        layout.SetProgress(&progress);
        rawLayout.SetProgress(&progress);
        rawLayout.SetCleanGrids(false);
        layout.GetLayoutWay(words);
        rawLayout.GetLayoutWay(words);
        // Three words and 25 fillers make 28 entries.
        ASSERT_EQ(layout.BackWays().size(), 28);  // three words and a filler under every cell
        ASSERT_TRUE(SamePlaces(WordEntries(layout), WordEntries(rawLayout)));
        ASSERT_FALSE(GridCleaner().FindOffence(ShownGrid(layout), Targets(words))) << "seed " << seed;
        changed += layout.LayoutString() != rawLayout.LayoutString();
    }
    EXPECT_GT(changed, 0);
}

// Every level of the shipped pack over many seeds: no rude word, no second target, the targets
// where the generator put them. WL_CLEAN_SWEEP_SEEDS sets the number of seeds (the full sweep has
// its own ctest entry; the default run takes a lighter one).
TEST(CleanGridLayoutTest, ShippedPackOverManySeeds) {
    std::string error;
    auto levels = wl::testing::ShippedLevelWords(error);
    if (levels.empty()) WL_CONTENT_MISSING(error);
    int seeds = 40;
    // Text that is no number reads as 0, which is raised to one seed, so the sweep cannot pass by
    // checking nothing.
    if (const char* env = std::getenv("WL_CLEAN_SWEEP_SEEDS")) seeds = std::max(1, std::atoi(env));
    // The sink is swapped before the threads start and put back after they have all joined, so it
    // does not change under a running worker.
    auto previous = SetLogSink([](LogLevel, std::string_view) {});
    // Four threads at most: the machines that run the suite are shared.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
    std::atomic<size_t> next{0};
    std::atomic<long> cleaned{0};
    // One list per thread, sized before the threads start, so workers can add to their own without
    // a lock. The main thread reports them after the joins.
    std::vector<std::vector<std::string>> failures(threads);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            // Generators and layouts belong to one thread. The seed 1 is a placeholder, as both
            // streams are seeded again before each board.
            Random r(1), raw(1);
            LetterLayout layout(r), rawLayout(raw);
            rawLayout.SetCleanGrids(false);
            GridCleaner check;
            // The shared counter hands each level index to exactly one thread, and a slow level
            // does not hold up the others.
            for (size_t i = next++; i < levels.size(); i = next++) {
                auto targets = Targets(levels[i]);
                // A thread stops checking once it has five failures, which keeps the report short.
                // One seed can add two, so a list ends at six at most.
                for (int s = 0; s < seeds && failures[t].size() < 5; ++s) {
                    // The seed depends on the level and the seed number, not on the thread: index
                    // 2 with s = 5 gives 200011. The message counts levels from 1, so that board
                    // is reported as level 3 seed 5.
                    r.Seed(i * 100003 + s);
                    raw.Seed(i * 100003 + s);
                    layout.Generate(levels[i]);
                    rawLayout.Generate(levels[i]);
                    std::string where = "level " + std::to_string(i + 1) + " seed " + std::to_string(s);
                    if (!SamePlaces(WordEntries(layout), WordEntries(rawLayout)))
                        failures[t].push_back(where + ": targets moved");
                    if (auto run = check.FindOffence(ShownGrid(layout), targets))
                        failures[t].push_back(where + ": the grid spells " + Utf16ToUtf8(run->text));
                    if (layout.LayoutString() != rawLayout.LayoutString()) ++cleaned;
                }
            }
        });
    for (auto& th : pool) th.join();
    SetLogSink(previous);
    for (const auto& list : failures)
        for (const auto& f : list) ADD_FAILURE() << f;
    // If no grid differed from its uncleaned twin, the sweep would say nothing about the cleaner.
    EXPECT_GT(cleaned.load(), 0);
    std::printf("clean-grid sweep: %zu levels x %d seeds, %ld grids redrawn\n", levels.size(), seeds,
                cleaned.load());
}

}  // namespace
}  // namespace wl
