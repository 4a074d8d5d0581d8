/*
 * Checks the player's statistics, mostly by playing: the fixture boots a level with a known grid,
 * the tests swipe words and move a manual clock, then read the counters, the streaks and the
 * 30-day chart. Further scene tests look at the chart's title and at paid hints. The last two
 * tests skip the scene and run PlayerStatistics directly on an in-memory store, where damaged or
 * extreme records can be planted first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "../support/BuiltContent.h"
#include "EconomyFixture.h"
#include "PlayScene.h"
#include "board/LetterLayout.h"
#include "content/GameData.h"
#include "content/PlayerStatistics.h"
#include "content/WordDictionary.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {
namespace {

using testing::PlayScene;

// The second line is the level the fixture boots. LAMP stands in its verse but not among the
// targets after the second #, so finding it can only count as a bonus word.
const std::string kPack =
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Psalm 119:105#Thy word is a LAMP unto my feet, and a light unto my PATH.#WORD;PATH;FEET\n"
    "Psalm 119:106#I have sworn, and I will perform it.#SWORN;WILL;PERFORM\n";

// Level 2's grid: the targets along rows 0-2, "LAMP" spelled by fillers along row 4.
const std::string kLayout =
    "WORD,WORD,0,0,1;PATH,PATH,0,1,1;FEET,FEET,0,2,1;"
    "Empty_0,X,4,0,0;Empty_1,X,4,1,0;Empty_2,X,4,2,0;"
    "Empty_3,Q,0,3,0;Empty_4,Q,1,3,0;Empty_5,Q,2,3,0;Empty_6,Q,3,3,0;Empty_7,Q,4,3,0;"
    "Empty_8,L,0,4,0;Empty_9,A,1,4,0;Empty_10,M,2,4,0;Empty_11,P,3,4,0;Empty_12,Q,4,4,0;"
    "Empty_13,Q,0,5,0;Empty_14,Q,1,5,0;Empty_15,Q,2,5,0;Empty_16,Q,3,5,0;Empty_17,Q,4,5,0";

// Year and month are fixed to March 2026, so day must stay within 1 to 31; later dates are reached
// by advancing the clock.
LocalDateTime At(int day, int hour, int minute, int second) {
    LocalDateTime t;
    t.year = 2026;
    t.month = 3;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

// Holds one scene per test. Tests set the clock before Boot(), so that play starts on a known day.
class StatisticsSceneTest : public ::testing::Test {
  protected:
    void Boot() {
        bonusList_ = scene.LoadEnglishBonusList();
        // Without the list the bonus-word part is left out, unless the content was built.
        if (!bonusList_ && test::ContentIsBuilt())
            ADD_FAILURE() << "no built bonus list (the content was built)";
        // The callback prepares the scene before the level opens. Waiting for the dictionary keeps
        // the bonus-word checks independent of its build time, and the stored layout replaces a
        // generated grid, so the swipes can use fixed cells.
        scene.Boot(kPack, 2, 2, 1, [&] {
            scene.stores->dictionary().WaitForBuilds();
            scene.prefs.SetString(GameData::SaveLayoutStr(), kLayout);
        });
        // If the stored layout were not taken over, the fixed swipe coordinates would hit other
        // letters, so this is checked first.
        ASSERT_EQ(scene.play().layout().LayoutString(), kLayout);
    }
    // Looked up through the flow at each call, so it stays usable after a shutdown and a second
    // boot.
    PlayerStatistics& Stats() { return *scene.flow->statistics(); }
    PlayScene scene;
    bool bonusList_ = false;
};

TEST_F(StatisticsSceneTest, WordsBonusWordsAndALevelAreCountedOnceAndSurviveARestart) {
    scene.clock.SetLocalNow(At(10, 12, 0, 0));
    Boot();
    scene.Swipe({0, 0}, {3, 0});  // WORD
    scene.Swipe({0, 0}, {3, 0});  // again: no new word
    scene.Swipe({0, 1}, {3, 1});  // PATH
    if (bonusList_) {
        scene.Swipe({0, 4}, {3, 4});  // LAMP, a bonus word
        scene.Swipe({0, 4}, {3, 4});  // again: not new
    }
    EXPECT_EQ(Stats().WordsFound(), 2);
    EXPECT_EQ(Stats().BonusWordsFound(), bonusList_ ? 1 : 0);
    EXPECT_EQ(Stats().LevelsCompleted(), 0);
    scene.Swipe({0, 2}, {3, 2});  // FEET ends the level
    scene.Run(1);
    EXPECT_EQ(Stats().WordsFound(), 3);
    EXPECT_EQ(Stats().LevelsCompleted(), 1);
    EXPECT_EQ(Stats().DaysPlayed(), 1);
    EXPECT_EQ(Stats().WordsPerDay().back(), 3);

    scene.Shutdown();
    // Boots the scene directly, not through the fixture, so no setup runs and the counts below
    // must come from what was stored before the shutdown.
    scene.Boot(kPack, 0, 0);
    EXPECT_EQ(Stats().WordsFound(), 3);
    EXPECT_EQ(Stats().LevelsCompleted(), 1);
    EXPECT_EQ(Stats().DaysPlayed(), 1);
    EXPECT_EQ(Stats().CurrentStreak(), 1);
    EXPECT_EQ(Stats().WordsPerDay().back(), 3);
}

TEST_F(StatisticsSceneTest, ADayChangeAtMidnightStartsANewDayOfTheStreakAndTheChart) {
    scene.clock.SetLocalNow(At(10, 23, 59, 50));
    Boot();
    scene.Swipe({0, 0}, {3, 0});
    scene.clock.AdvanceSeconds(20);  // 00:00:10 of the 11th
    scene.Swipe({0, 1}, {3, 1});
    EXPECT_EQ(Stats().DaysPlayed(), 2);
    EXPECT_EQ(Stats().CurrentStreak(), 2);
    EXPECT_EQ(Stats().LongestStreak(), 2);
    // The chart runs from the oldest day to today: index 29 is the 11th, 28 the 10th and 27 the
    // 9th, which had no play.
    auto chart = Stats().WordsPerDay();
    ASSERT_EQ(chart.size(), 30u);
    EXPECT_EQ(chart[29], 1);
    EXPECT_EQ(chart[28], 1);
    EXPECT_EQ(chart[27], 0);
}

TEST_F(StatisticsSceneTest, AMissedDayBreaksTheCurrentStreakButKeepsTheLongest) {
    scene.clock.SetLocalNow(At(10, 9, 0, 0));
    Boot();
    scene.Swipe({0, 0}, {3, 0});
    scene.clock.SetLocalNow(At(11, 9, 0, 0));
    scene.Swipe({0, 1}, {3, 1});
    EXPECT_EQ(Stats().CurrentStreak(), 2);
    // The 12th goes by without play: on the 13th the streak reads 0 until the player plays.
    scene.clock.SetLocalNow(At(13, 9, 0, 0));
    EXPECT_EQ(Stats().CurrentStreak(), 0);
    EXPECT_EQ(Stats().LongestStreak(), 2);
    scene.Swipe({0, 2}, {3, 2});
    EXPECT_EQ(Stats().CurrentStreak(), 1);
    EXPECT_EQ(Stats().LongestStreak(), 2);
    EXPECT_EQ(Stats().DaysPlayed(), 3);
    auto chart = Stats().WordsPerDay();
    // The last four entries are the 10th to the 13th; the 0 is the missed 12th.
    EXPECT_EQ((std::vector<int>(chart.end() - 4, chart.end())), (std::vector<int>{1, 1, 0, 1}));
    // A month on, the old days have left the chart.
    scene.clock.SetLocalNow(At(31, 9, 0, 0));
    // On the 31st the 30 days still reach back to the 2nd. Twenty days later they run from 22
    // March to 20 April, so the words of the 10th, 11th and 13th are gone from the chart while the
    // total keeps all three.
    scene.clock.AdvanceSeconds(86400.0 * 20);
    chart = Stats().WordsPerDay();
    EXPECT_EQ(std::count(chart.begin(), chart.end(), 0), 30);
    EXPECT_EQ(Stats().WordsFound(), 3);
}

TEST_F(StatisticsSceneTest, TimeCountsOnlyWhileThePlayViewIsShownInTheForeground) {
    scene.clock.SetLocalNow(At(10, 12, 0, 0));
    Boot();
    scene.Run(25);
    const int played = Stats().SecondsPlayed();
    EXPECT_GE(played, 20);  // written every ten seconds while playing
    scene.stage->onPause();
    scene.Run(30);
    scene.stage->onResume();
    // 25 seconds of play plus one of slack; counting the pause would give about 55.
    EXPECT_LE(Stats().SecondsPlayed(), 26);
    ASSERT_TRUE(scene.Press("BackButton") || scene.Press("HomeButton"));
    scene.Run(2);
    const int atHome = Stats().SecondsPlayed();
    scene.Run(30);
    EXPECT_EQ(Stats().SecondsPlayed(), atHome);
    // No word was found in this test, so time spent in the play view is enough to make a day count
    // as played.
    EXPECT_EQ(Stats().DaysPlayed(), 1);
}

// The chart's title and its top value are both drawn; a long title (Spanish, German) spans the
// card's width, so their boxes must not meet.
TEST_F(StatisticsSceneTest, TheChartTitleStandsClearOfTheChartsTopValue) {
    scene.BootHome(kPack, 2, 2);
    scene.Run(1.0);
    ASSERT_TRUE(scene.Press("StatisticsButton"));
    scene.Run(1.0);
    Node *title = nullptr, *top = nullptr;
    // Both texts are found by node name across all canvases, so renaming either node makes the
    // assertion below fail.
    for (Node* canvas : scene.flow->canvases())
        for (Text* t : canvas->GetComponentsInChildren<Text>()) {
            if (t->node()->name() == "ChartTitle") title = t->node();
            if (t->node()->name() == "TopValue") top = t->node();
        }
    ASSERT_TRUE(title && top);
    scene.stage->UpdateLayout();
    // Returns the lowest and highest y of a node's world corners. World y grows upwards, so the
    // title is above when its low edge is at or over the value's high edge.
    auto box = [](Node* n) {
        auto c = n->WorldCorners();
        float lo = c[0].y, hi = c[0].y;
        for (const Vec2& p : c) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
        return std::pair{lo, hi};
    };
    const auto [titleLow, titleHigh] = box(title);
    const auto [topLow, topHigh] = box(top);
    EXPECT_GE(titleLow, topHigh) << "the title sits wholly above the top value";
    // A top value with no height would make the comparison above meaningless.
    EXPECT_GT(topHigh, topLow);
}

TEST(StatisticsHintTest, OnlyAHintThatMarksAWordCounts) {
    PlayScene scene;
    testing::BootEconomy(scene, 4, 4);
    PlayerStatistics& stats = *scene.flow->statistics();
    ASSERT_TRUE(scene.Press("HintButton"));
    scene.Run(0.1);
    EXPECT_EQ(stats.HintsUsed(), 1);
    // A hint the player cannot pay for marks nothing and is not counted.
    scene.stores->data().SetCoinBalance(0);
    // The button still accepts the press with an empty balance, so only the unchanged count tells
    // the two cases apart.
    ASSERT_TRUE(scene.Press("HintButton"));
    scene.Run(0.1);
    EXPECT_EQ(stats.HintsUsed(), 1);
}

TEST(PlayerStatisticsTest, DamagedRecordsAreSkippedAndAClockGoingBackCountsNothingTwice) {
    MemoryPrefStore prefs;
    ManualClock clock;
    PlayerStatistics stats(prefs, clock);
    const int64_t today = stats.DayNumber(clock.NowUnixMs());
    // Entries are day;count, separated by commas. Only the first is valid: the others lack a
    // number or, in yesterday's case, have a negative count, which the chart shows as 0.
    prefs.SetString("stats_WordsByDay",
                    std::to_string(today) + ";4,garbage,;,5;x," + std::to_string(today - 1) + ";-3");
    auto chart = stats.WordsPerDay();
    EXPECT_EQ(chart.back(), 4);
    EXPECT_EQ(chart[28], 0);
    stats.RecordWordFound();
    EXPECT_EQ(stats.WordsPerDay().back(), 5);
    // Recording a word rewrites the whole record, 4 becoming 5, and the damaged entries are
    // dropped.
    EXPECT_EQ(prefs.GetString("stats_WordsByDay"), std::to_string(today) + ";5");
    // Back a day: the day is not counted again and the streak is not broken.
    clock.AdvanceSeconds(-86400);
    stats.RecordWordFound();
    EXPECT_EQ(stats.DaysPlayed(), 1);
    clock.AdvanceSeconds(86400);
    EXPECT_EQ(stats.CurrentStreak(), 1);
}

// Counts stored at the top of an int once overflowed the next day's addition.
TEST(PlayerStatisticsTest, CountsStoredAtTheirLimitStayThere) {
    MemoryPrefStore prefs;
    ManualClock clock;
    PlayerStatistics stats(prefs, clock);
    const int64_t today = stats.DayNumber(clock.NowUnixMs());
    // With yesterday as the last day played, the next word continues the streak and so tries to
    // raise all three counters. After a longer gap the streak would restart at 1 and never meet
    // the limit.
    prefs.SetString("stats_LastDayPlayed", std::to_string(today - 1));
    for (const char* key : {"stats_CurrentStreak", "stats_LongestStreak", "stats_DaysPlayed"})
        prefs.SetInt(key, std::numeric_limits<int>::max());
    stats.RecordWordFound();
    EXPECT_EQ(stats.CurrentStreak(), std::numeric_limits<int>::max());
    EXPECT_EQ(stats.LongestStreak(), std::numeric_limits<int>::max());
    EXPECT_EQ(stats.DaysPlayed(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace wl
