/*
 * Drives the level selection screen through scripted time and taps and checks what its buttons
 * show. Each test boots a ScreensScene with a catalogue and an unlocked level, builds the screens,
 * puts a series into the shared GameInfoHolder and lets the level controller appear. Nothing moves
 * between calls: animations and input advance only while frames are run, so the checks depend on
 * how long the scene ran beforehand. The screen's effects are then read from the cells, the
 * recorded navigator calls and the content stores.
 */
#include <gtest/gtest.h>

#include "ScreensScene.h"
#include "base/ColorUtils.h"
#include "content/ChapterData.h"
#include "content/ColorConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Text.h"
#include "screens/LevelSelectCell.h"
#include "screens/SelectLevelView.h"
#include "screens/SelectLevelViewController.h"
#include "uikit/Theme.h"

namespace wl {
namespace {

using testing::ChapterSpec;
using testing::ScreensScene;
using CellState = LevelSelectCell::State;

// Chapter A: a series of 20 levels (1-20) and one of 12 (21-32); chapter B: two of 5 (33-42).
std::vector<ChapterSpec> Chapters() {
    return {{"A", {20, 12}, {"3da35d", "e8583a"}}, {"B", {5, 5}, {}}};
}

// Only currentSeries is set; the current chapter and level stay as they were. The series has to be
// in place before ShowLevels, which makes the controller build the screen from it.
void ShowSeries(ScreensScene& s, int chapter, int series) {
    s.stores->info().currentSeries = s.stores->chapters().allChapters[chapter]->wordSeriesInChapter[series];
    s.ShowLevels();
    s.Run(1.6);  // the fade and the cascade of 20 buttons
}

// Counts only the cells switched on, because allCells also keeps the spare ones left from a longer
// series.
int ActiveCells(const ScreensScene& s) {
    int n = 0;
    for (LevelSelectCell* c : s.levelView->allCells) n += c->node()->activeSelf() ? 1 : 0;
    return n;
}

TEST(LevelScreen, ReusesTheButtonsOfALongerSeries) {
    ScreensScene s;
    s.Boot(Chapters(), 25);
    s.BuildScreens();
    ShowSeries(s, 0, 0);
    EXPECT_EQ(s.levelView->allCells.size(), 20u);
    EXPECT_EQ(ActiveCells(s), 20);
    s.HideLevels();
    // Lets the exit animation finish, so that the next series starts from buttons that are already
    // hidden.
    s.Run(1);

    ShowSeries(s, 0, 1);
    ASSERT_EQ(s.levelView->allCells.size(), 20u) << "no button is made or destroyed for a shorter series";
    EXPECT_EQ(ActiveCells(s), 12);
    for (int i = 0; i < 12; ++i) {
        LevelSelectCell* cell = s.levelView->allCells[i];
        EXPECT_TRUE(cell->node()->activeSelf()) << i;
        // Level orders run on across series: "A 1" holds 20 levels, so the first cell of "A 2" is
        // 21 and the last, at i = 11, is 32.
        EXPECT_EQ(cell->data->order, 21 + i);
        EXPECT_EQ(cell->node()->name(), "Level_" + std::to_string(21 + i));
        EXPECT_EQ(cell->node()->localScale(), (Vec2{1, 1})) << "the entrance brought it in";
    }
    // The other eight cells stay in the list but are switched off, ready for a longer series.
    for (int i = 12; i < 20; ++i) EXPECT_FALSE(s.levelView->allCells[i]->node()->activeSelf()) << i;
    EXPECT_EQ(s.levelView->views().seriesNameText->text(), "A 2");
    EXPECT_NE(s.navigator.calls.end(),
              std::find(s.navigator.calls.begin(), s.navigator.calls.end(), "ShowBackground"));
}

TEST(LevelScreen, ButtonsComeAndGoOneAfterAnother) {
    ScreensScene s;
    s.Boot(Chapters(), 25);
    s.BuildScreens();
    // Sets the series by hand, since ShowSeries would run 1.6 s and skip past the entrance that is
    // measured here.
    s.stores->info().currentSeries = s.stores->chapters().allChapters[0]->wordSeriesInChapter[0];
    s.ShowLevels();
    auto scale = [&](int i) { return s.levelView->allCells[static_cast<size_t>(i)]->node()->localScale().x; };
    // Run rounds up to whole frames, so 0.12 s becomes 8 frames, about 0.133 s: late enough for
    // cells 0 and 1 to have begun, too early for cell 4.
    s.Run(0.12);
    EXPECT_GT(scale(0), 0);
    EXPECT_GT(scale(1), 0);
    EXPECT_EQ(scale(4), 0) << "its turn comes at 0.2 s";
    s.Run(1.5);
    for (int i = 0; i < 20; ++i) EXPECT_FLOAT_EQ(scale(i), 1) << i;
    s.HideLevels();
    // The exit is staggered like the entrance: after the same 8 frames the first cell is already
    // shrinking while cell 4 still has its full size.
    s.Run(0.12);
    EXPECT_LT(scale(0), 1);
    EXPECT_FLOAT_EQ(scale(4), 1);
}

TEST(LevelScreen, CellsShowLockedCompletedAndPlaying) {
    ScreensScene s;
    // With 25 unlocked, the series 21-32 contains all three states: 24 lies before the frontier,
    // 25 on it and 26 beyond it.
    s.Boot(Chapters(), 25);
    s.BuildScreens();
    ShowSeries(s, 0, 1);
    // The store gives the colour as hex digits without alpha; "ff" makes it opaque for the
    // comparison.
    const Color series = ColorUtils::ParseHtml(s.stores->colors().getThemeColor("A 2") + "ff");
    // The digit colour that CatalogueJson writes for every series.
    const Color digits = ColorUtils::ParseHtml("203040ff");

    LevelSelectCell* done = s.LevelCell(24);
    LevelSelectCell* playing = s.LevelCell(25);
    LevelSelectCell* locked = s.LevelCell(26);
    // LevelCell returns null when no active cell shows the order, so the pointers are checked
    // before they are used.
    ASSERT_TRUE(done && playing && locked);
    EXPECT_EQ(done->state(), CellState::Completed);
    // The deep digits keep their colour; the face under them is the series colour lightened
    // until they read.
    EXPECT_EQ(done->views().bgImage->color(), Theme::WithContrast(series, digits, Theme::kMinContrast, true));
    // The expectation above uses the same helper as the screen would; this one measures the
    // resulting contrast itself.
    EXPECT_GE(Theme::Contrast(done->views().bgImage->color(), digits), Theme::kMinContrast);
    EXPECT_EQ(done->views().levelIndexText->text(), "24");
    EXPECT_EQ(done->views().levelIndexText->color(), digits);
    EXPECT_TRUE(done->views().bgImage->hasShadow());
    EXPECT_EQ(done->views().bgImage->shadowOffset(), (Vec2{0, -5}));
    EXPECT_EQ(done->views().circleRT->sizeDelta(), done->completeCircleSize);
    EXPECT_FALSE(done->views().animateRing->activeSelf());

    EXPECT_EQ(playing->state(), CellState::Playing);
    EXPECT_EQ(playing->views().bgImage->color(), Color::White());
    EXPECT_EQ(playing->views().levelIndexText->text(), "25");
    EXPECT_EQ(playing->views().levelIndexText->color(), Color::Black());
    EXPECT_EQ(playing->views().levelIndexText->node()->sizeDelta(), (Vec2{110, 100}));
    EXPECT_TRUE(playing->views().animateRing->activeSelf());
    EXPECT_FALSE(playing->views().bgImage->hasShadow());
    EXPECT_EQ(playing->views().circleRT->sizeDelta(), playing->playingCircleSize);
    EXPECT_TRUE(playing->views().startBtn->interactable());

    EXPECT_EQ(locked->state(), CellState::Locked);
    EXPECT_EQ(locked->views().levelIndexText->text(), "");
    EXPECT_TRUE(locked->views().Lock->activeSelf());
    // A locked face takes the series colour unchanged, as there are no digits on it to keep
    // readable.
    EXPECT_EQ(locked->views().bgImage->color(), series);
    EXPECT_EQ(locked->views().bgImage->shadowOffset(), (Vec2{0, -9}));
    EXPECT_FALSE(locked->views().startBtn->interactable());
    EXPECT_EQ(locked->views().levelIndexText->node()->sizeDelta(), (Vec2{95, 80}));
}

TEST(LevelScreen, EveryLevelIsCompletedOnceThePackIsDone) {
    ScreensScene s;
    // There is no level 43 to unlock, so the frontier stays at 42, which would otherwise count as
    // the level being played. The stored mark is what makes it completed, and the second pair,
    // levels 38-42, includes it.
    s.Boot(Chapters(), 42, true);
    s.BuildScreens();
    for (auto [chapter, series] : {std::pair{0, 0}, std::pair{1, 1}}) {
        ShowSeries(s, chapter, series);
        for (LevelSelectCell* cell : s.levelView->allCells) {
            // In the second pass five cells are in use; the spare ones of the 20-level series
            // still hold whatever the first pass left and are skipped.
            if (!cell->node()->activeSelf()) continue;
            EXPECT_EQ(cell->state(), CellState::Completed) << cell->data->order;
        }
        s.HideLevels();
        s.Run(1);
    }
}

TEST(LevelScreen, BannerColourFollowsTheChapterPosition) {
    std::vector<ChapterSpec> chapters;
    // Chapter 9 alone gets a different fill, so a banner coloured from a neighbouring chapter
    // would not match.
    for (int i = 0; i < 11; ++i)
        chapters.push_back({"Ch" + std::to_string(i), {2}, {i == 9 ? "123456" : "abcdef"}});
    ScreensScene s;
    s.Boot(chapters, 1);
    s.BuildScreens();
    ShowSeries(s, 9, 0);
    EXPECT_EQ(s.levelView->views().titleBanner->color(),
              ColorUtils::ParseHtml(s.stores->colors().getThemeColor("Ch9 1") + "ff"));
    s.HideLevels();
    s.Run(1);
    ShowSeries(s, 10, 0);
    EXPECT_EQ(s.levelView->views().titleBanner->color(), ColorUtils::ParseHtml("abcdefff"));
}

TEST(LevelScreen, LockedLevelsIgnoreTaps) {
    ScreensScene s;
    s.Boot(Chapters(), 25);
    s.BuildScreens();
    ShowSeries(s, 0, 1);
    s.Tap(s.LevelCell(30)->node());
    // Showing the screen records "ShowBackground", which Switches leaves out, so an empty list
    // means that the tap asked for no scene.
    EXPECT_TRUE(s.navigator.Switches().empty());
    // The selection is still the level that Boot restored.
    EXPECT_EQ(s.stores->info().currentLevel()->order, 25);
}

TEST(LevelScreen, PlayingAnOlderLevelSelectsItAndUnlocksNothing) {
    ScreensScene s;
    // Level 36 lies in "B 1" (33-37), so the restored chapter is B. ShowSeries then changes the
    // series alone, and the tap has to bring the chapter back to A.
    s.Boot(Chapters(), 36);
    s.BuildScreens();
    // From chapter B's frontier back to a level of chapter A.
    ShowSeries(s, 0, 1);
    s.Tap(s.LevelCell(22)->node());
    EXPECT_EQ(s.navigator.Switches(), (std::vector<std::string>{"GamePlay"}));
    GameInfoHolder& info = s.stores->info();
    EXPECT_EQ(info.currentLevel()->order, 22);
    EXPECT_EQ(info.currentSeries->name, "A 2");
    ASSERT_NE(info.currentChapter, nullptr);
    EXPECT_EQ(info.currentChapter->package_name, "A") << "the selection stays whole";
    EXPECT_EQ(s.stores->data().LastPlayingLevelOrder(), 22);
    EXPECT_EQ(s.stores->data().UnlockLevel(), 36);

    // The frontier level itself plays too.
    s.HideLevels();
    s.Run(1);
    ShowSeries(s, 1, 0);
    s.Tap(s.LevelCell(36)->node());
    EXPECT_EQ(info.currentLevel()->order, 36);
    EXPECT_EQ(s.stores->data().UnlockLevel(), 36);
}

}  // namespace
}  // namespace wl
