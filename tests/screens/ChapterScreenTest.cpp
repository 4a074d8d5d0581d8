/*
 * Checks the chapter list by driving it on a simulated scene and reading its rows at chosen
 * moments. A test boots the stores with chapter specs and an unlock level, builds the screens,
 * shows the chapters and runs the clock; the unlock tests also complete the frontier level between
 * building and showing, which leaves a flag that the screen uses up. The Run calls add up, so the
 * times in the comments count from ShowChapters. Rows are recycled: a row pointer names an object,
 * not a chapter, and a chapter has a row only while it is near the visible part. Input is held in
 * several places during an unlock (pool, coordinator, back key, block layer), and the tests check
 * that each is released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "ScreensScene.h"
#include "base/ColorUtils.h"
#include "content/ColorConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RecyclingList.h"
#include "engine/RoundedRect.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "screens/ChapterScreen.h"
#include "screens/ChapterSelectView.h"
#include "screens/ChapterSelectViewCell.h"
#include "screens/SelectChapterViewController.h"
#include "screens/UIViewController.h"
#include "screens/WordSetBtn.h"

namespace wl {
namespace {

using testing::ChapterSpec;
using testing::ScreensScene;
using State = WordSetState;

// Reduces a row to the states of its series buttons in tray order, so that one comparison covers
// both their number and their states.
std::vector<State> States(const ChapterSelectViewCell* row) {
    std::vector<State> out;
    for (WordSetBtn* b : row->setOnTray) out.push_back(b->state());
    return out;
}

// A mask that is enabled but faded to almost nothing counts as gone, so the result does not depend
// on whether a fade also disables the image.
bool Masked(const ChapterSelectViewCell* row) {
    return row->views().bgImgColorMask->enabled() && row->views().bgImgColorMask->alpha() > 0.01f;
}

// Colours reached by a tween land within rounding of their target.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

// Gives "(hidden)" when the text object is switched off, so that a stale text left in it is not
// mistaken for a visible one.
std::string Progress(const ChapterSelectViewCell* row) {
    if (!row->views().chapterProgressTextRT->activeSelf()) return "(hidden)";
    return row->views().chapterProgressText->text();
}

// Six chapters of three series of three levels: chapter c holds levels 9c+1 .. 9c+9.
std::vector<ChapterSpec> SixChapters() {
    // Each spec holds a name, the number of levels in each series and a list of colours, empty
    // here. The six chapters make 54 levels, and chapter index 1 ("B") holds 10 to 18.
    std::vector<ChapterSpec> out;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) out.push_back({name, {3, 3, 3}, {}});
    return out;
}

TEST(ChapterScreen, NewPlayerSeesTheFirstSeriesPlayingAndEverythingElseLocked) {
    ScreensScene s;
    s.Boot(SixChapters(), 1);
    s.BuildScreens();
    EXPECT_FALSE(s.chapters->canvasObject()->activeSelf()) << "built in the background, then hidden";
    s.ShowChapters();
    s.Run(1.5);

    // The list is 1920 - 176 = 1744 high, and 1744 / 452 is about 3.9, so four rows are in view
    // and a fifth is bound. The sixth chapter has no row yet, which is why the loop below stops at
    // 5.
    ASSERT_EQ(s.Rows().size(), 5u) << "a 1744-unit list of 452-unit rows binds the visible rows and one more";
    ChapterSelectViewCell* first = s.Row(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(States(first), (std::vector<State>{State::Playing, State::Lock, State::Lock}));
    EXPECT_EQ(Progress(first), "1-9");
    EXPECT_FALSE(Masked(first));
    EXPECT_EQ(s.chapterView->currentPlayingCell, first);
    // The row and the view each keep a pointer to what is being played, and the two have to agree.
    EXPECT_EQ(first->currentPlayingSetBtn, first->setOnTray[0]);
    for (int c = 1; c < 5; ++c) {
        ChapterSelectViewCell* row = s.Row(c);
        ASSERT_NE(row, nullptr) << c;
        EXPECT_EQ(States(row), (std::vector<State>(3, State::Lock))) << c;
        EXPECT_TRUE(Masked(row)) << c;
        EXPECT_EQ(Progress(row), "(hidden)") << c;
        EXPECT_FALSE(row->views().chapterCompletedBadge->enabled()) << c;
    }
    // The playing disc is white with its ring; a locked one has the theme colour and its lock.
    WordSetBtn* playing = s.Series(0, 0);
    EXPECT_EQ(playing->views().circleImage->color(), Color::White());
    EXPECT_TRUE(playing->views().AnimateCircle->activeSelf());
    EXPECT_TRUE(playing->views().btn->interactable());
    WordSetBtn* locked = s.Series(1, 0);
    EXPECT_TRUE(locked->views().lockImage->node()->activeSelf());
    EXPECT_FALSE(locked->views().btn->interactable());
    // A series is named after its chapter and its number from 1, so "B 1" is the first series of
    // the second row. The table gives the colour without alpha; "ff" makes it opaque.
    EXPECT_EQ(locked->views().circleImage->color(),
              ColorUtils::ParseHtml(s.stores->colors().getThemeColor("B 1") + "ff"));

    // Only open series answer: the locked one does nothing, the playing one opens its levels.
    s.Tap(locked->node());
    EXPECT_TRUE(s.navigator.Switches().empty());
    s.Tap(playing->node());
    EXPECT_EQ(s.navigator.Switches(), (std::vector<std::string>{"LevelSelect"}));
    EXPECT_EQ(s.stores->info().currentSeries->name, "A 1");
    EXPECT_EQ(s.coordinator->buttonCanResponse, true) << "a normal visit holds nothing";
}

TEST(ChapterScreen, SeriesButtonsComeAndGoOneAfterAnother) {
    ScreensScene s;
    s.Boot(SixChapters(), 1);
    s.BuildScreens();
    s.ShowChapters();
    // Looks the button up on each call, so it reads the current scale rather than a stored one.
    auto scale = [&](int i) { return s.Series(0, i)->node()->localScale().x; };
    s.Run(0.1);
    EXPECT_GT(scale(0), 0.1f);
    // Compared with exactly 0, because a button waiting for its turn has not been touched by its
    // tween. With steps of 0.15 s the third starts at 0.30 s, so it is still 0 at 0.25 s.
    EXPECT_EQ(scale(1), 0) << "waits for its turn at 0.15 s, hidden";
    EXPECT_EQ(scale(2), 0);
    s.Run(0.15);  // 0.25 s
    EXPECT_GT(scale(1), 0.1f);
    EXPECT_EQ(scale(2), 0);
    // At 0.75 s even the third button, which started at 0.30 s, has reached its full size.
    s.Run(0.5);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(scale(i), 1) << i;

    // Leaving: the last button first, then each one before it 0.15 s later.
    s.HideChapters();
    s.Run(0.1);
    EXPECT_LT(scale(2), 1);
    EXPECT_FLOAT_EQ(scale(1), 1);
    EXPECT_FLOAT_EQ(scale(0), 1);
    // 0.25 s after leaving began: the middle button started at 0.15 s, while the first waits until
    // 0.30 s and is still at full size.
    s.Run(0.15);
    EXPECT_LT(scale(1), 1);
    EXPECT_FLOAT_EQ(scale(0), 1);
}

TEST(ChapterScreen, FinishingASeriesPlaysItsUnlockWhileTheScreenIsHeld) {
    ScreensScene s;
    // Level 3 is the last of series "A 1", so completing it moves play to level 4, the first of "A
    // 2".
    s.Boot(SixChapters(), 3);
    s.BuildScreens();
    s.CompleteFrontierAndGoToChapters();  // level 3 ends series "A 1"
    ASSERT_EQ(s.stores->info().chapterScreenFlag, ChapterScreenFlag::FinishSeries);
    s.ShowChapters();

    // The unlock has not begun, but taps are already held. If they were not, the player could open
    // a series from a state that is about to change.
    s.Run(0.3);
    ChapterSelectViewCell* row = s.Row(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(States(row), (std::vector<State>{State::Playing, State::Lock, State::Lock}))
        << "drawn as before the level";
    EXPECT_FALSE(s.pool->buttonCanResponse);
    EXPECT_FALSE(s.coordinator->buttonCanResponse);
    EXPECT_TRUE(s.chapterView->blockLayer()->activeSelf());
    EXPECT_EQ(s.seriesFinishedEvents, 0);

    s.Run(0.2);  // 0.5 s: the unlock has started
    EXPECT_EQ(s.seriesFinishedEvents, 1);
    // The flag is cleared when the unlock starts, not when it ends, so a visit cut short does not
    // play the unlock again.
    EXPECT_EQ(s.stores->info().chapterScreenFlag, ChapterScreenFlag::None);
    EXPECT_TRUE(s.backKey.disableEscape());
    // No frame runs between this call and the next check, so the hold has to be back at once and
    // not at some later update.
    s.backKey.EnableEscape();  // someone clears it meanwhile: the hold sets it again
    EXPECT_TRUE(s.backKey.disableEscape());

    s.Run(0.8);  // 1.3 s: both transitions are over
    EXPECT_EQ(States(row), (std::vector<State>{State::Complete, State::Playing, State::Lock}));
    WordSetBtn* done = row->setOnTray[0];
    WordSetBtn* next = row->setOnTray[1];
    // Both discs get here by a tween, so they are compared with a tolerance and not exactly.
    EXPECT_TRUE(Near(done->views().circleImage->color(), done->fillColor));
    EXPECT_FALSE(done->views().AnimateCircle->activeSelf());
    EXPECT_TRUE(Near(next->views().circleImage->color(), Color::White()));
    EXPECT_TRUE(next->views().AnimateCircle->activeSelf());
    EXPECT_TRUE(next->views().btn->interactable());
    // The row's pointer moves on with the unlock; left on the finished button it would name a
    // series that is no longer played.
    EXPECT_EQ(row->currentPlayingSetBtn, next);

    // The unlock began by 0.5 s and holds for 1.5 s, that is until about 2.0 s. The checks at 1.8
    // s and 2.05 s lie on either side of that end.
    s.Run(0.5);  // 1.8 s
    EXPECT_TRUE(s.backKey.disableEscape()) << "held 1.5 s from the unlock";
    EXPECT_FALSE(s.pool->buttonCanResponse);
    s.Run(0.25);  // 2.05 s
    EXPECT_FALSE(s.backKey.disableEscape());
    EXPECT_TRUE(s.pool->buttonCanResponse);
    EXPECT_TRUE(s.coordinator->buttonCanResponse);
    EXPECT_TRUE(s.chapterView->blockLayer()->activeSelf()) << "the list stays held until 2.2 s";
    // 2.25 s, just past the end of the block layer. The tap below shows that the newly opened
    // series really answers.
    s.Run(0.2);
    EXPECT_FALSE(s.chapterView->blockLayer()->activeSelf());
    s.Tap(next->node());
    EXPECT_EQ(s.navigator.Switches(), (std::vector<std::string>{"LevelSelect"}));
    EXPECT_EQ(s.stores->info().currentSeries->name, "A 2");

    // The flag was used up: coming back shows the new state at once.
    s.HideChapters();
    s.Run(1);
    s.ShowChapters();
    // The first visit still drew the old state at 0.3 s. Having the new one at 0.1 s, with taps
    // allowed, shows that no unlock is waiting.
    s.Run(0.1);
    EXPECT_EQ(States(s.Row(0)), (std::vector<State>{State::Complete, State::Playing, State::Lock}));
    EXPECT_TRUE(s.pool->buttonCanResponse);
}

TEST(ChapterScreen, SeriesButtonsIgnoreTapsWhileHeld) {
    ScreensScene s;
    s.Boot(SixChapters(), 1);
    s.BuildScreens();
    s.ShowChapters();
    s.Run(1.5);
    // Set directly, without an unlock: the button itself is playing and interactable, so the
    // pool's flag alone has to stop the tap.
    s.pool->buttonCanResponse = false;
    s.Tap(s.Series(0, 0)->node());
    EXPECT_TRUE(s.navigator.Switches().empty());
    // The series in play is set without any tap, and an ignored tap leaves it as it was.
    EXPECT_NE(s.stores->info().currentSeries, nullptr);
    EXPECT_EQ(s.stores->info().currentSeries->name, "A 1");
}

TEST(ChapterScreen, LeavingDuringAnUnlockReleasesWhatItHeld) {
    ScreensScene s;
    s.Boot(SixChapters(), 3);
    s.BuildScreens();
    s.CompleteFrontierAndGoToChapters();
    s.ShowChapters();
    // 0.6 s is inside the hold, which would last until about 2.0 s.
    s.Run(0.6);
    ASSERT_TRUE(s.backKey.disableEscape());
    s.HideChapters();
    // Only 1.2 s have passed since the screen was shown, so the timer cannot have ended the hold;
    // leaving has to release it.
    s.Run(0.6);  // the exit fade is over and the screen switched off
    EXPECT_TRUE(s.pool->buttonCanResponse);
    EXPECT_FALSE(s.backKey.disableEscape()) << "a hold whose timer went with the screen must not stay";
}

TEST(ChapterScreen, FinishingAChapterCelebratesItAndLightsTheNext) {
    ScreensScene s;
    // Level 9 is the last of chapter A's three series of three. Finishing it ends a series and a
    // chapter at once, and the chapter flag is the one expected.
    s.Boot(SixChapters(), 9);
    s.BuildScreens();
    s.CompleteFrontierAndGoToChapters();  // level 9 ends chapter A
    ASSERT_EQ(s.stores->info().chapterScreenFlag, ChapterScreenFlag::FinishChapter);
    s.ShowChapters();
    s.Run(0.3);
    ChapterSelectViewCell* done = s.Row(0);
    ChapterSelectViewCell* next = s.Row(1);
    ASSERT_TRUE(done && next);
    EXPECT_EQ(States(done), (std::vector<State>{State::Complete, State::Complete, State::Playing}));
    EXPECT_TRUE(Masked(next));
    // Until the unlock runs, the playing row is still the finished chapter's, in line with the
    // states drawn on it.
    EXPECT_EQ(s.chapterView->currentPlayingCell, done);

    s.Run(0.5);  // 0.8 s: the celebration runs
    EXPECT_EQ(States(done), (std::vector<State>(3, State::Complete)));
    EXPECT_GT(done->views().CompletedChapterCanvasGroup->alpha(), 0.5f);
    EXPECT_EQ(done->views().CompleteChapterText->text(), "A COMPLETE!");
    EXPECT_EQ(Progress(done), "COMPLETE");
    EXPECT_TRUE(done->views().chapterCompletedBadge->enabled());
    // The two rows change one after the other: the finished chapter at about 0.5 s, the next one
    // about 0.6 s later, so at 0.8 s it is still locked.
    EXPECT_EQ(States(next), (std::vector<State>(3, State::Lock))) << "its turn comes 0.6 s after";

    s.Run(1.3);  // 2.1 s
    EXPECT_EQ(States(next), (std::vector<State>{State::Playing, State::Lock, State::Lock}));
    EXPECT_FALSE(Masked(next));
    // Chapter B holds levels 10 to 18. The text was hidden while the row was locked.
    EXPECT_EQ(Progress(next), "10-18");
    EXPECT_EQ(s.chapterView->currentPlayingCell, next);
    EXPECT_LT(done->views().CompletedChapterCanvasGroup->alpha(), 0.01f) << "the caption has faded";
    EXPECT_TRUE(s.backKey.disableEscape()) << "held 2.2 s from the unlock";
    // 2.7 s in all. A chapter's hold lasts 2.2 s where a series has 1.5 s, which leaves room for
    // the second row's turn.
    s.Run(0.6);
    EXPECT_FALSE(s.backKey.disableEscape());
    EXPECT_EQ(s.stores->info().chapterScreenFlag, ChapterScreenFlag::None);
}

TEST(ChapterScreen, FinishingTheLastChapterCelebratesWithoutLightingAnotherRow) {
    // The last chapter's own row celebrates, also when it holds a single level.
    for (const auto& lastSeries : {std::vector<int>{3, 3}, std::vector<int>{1}}) {
        ScreensScene s;
        std::vector<ChapterSpec> chapters = {{"A", {3, 3}, {}}, {"B", lastSeries, {}}};
        // The level count is the number of the last level, 12 for the first variant and 7 for the
        // second, so the frontier completed below is the end of the pack.
        s.Boot(chapters, testing::LevelCount(chapters));
        s.BuildScreens();
        s.CompleteFrontierAndGoToChapters();
        // The series reward of the last level marks the whole pack done.
        s.stores->data().MarkAllLevelsComplete();
        ASSERT_EQ(s.stores->info().chapterScreenFlag, ChapterScreenFlag::FinishChapter);
        s.ShowChapters();
        s.Run(0.8);
        ChapterSelectViewCell* last = s.Row(1);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(s.chapterView->currentPlayingCell, last);
        EXPECT_GT(last->views().CompletedChapterCanvasGroup->alpha(), 0.5f);
        // The caption must not run on the row above, which was finished long before this visit.
        EXPECT_LT(s.Row(0)->views().CompletedChapterCanvasGroup->alpha(), 0.01f);
        s.Run(2);
        for (ChapterSelectViewCell* row : s.Rows()) {
            // The tray sizes differ between the rows and the two variants, so the expected length
            // is taken from the row itself.
            EXPECT_EQ(States(row), (std::vector<State>(row->setOnTray.size(), State::Complete)))
                << row->chapter->package_name;
            EXPECT_EQ(Progress(row), "COMPLETE");
        }
        // The view still points at the last row although that row no longer has a button in play,
        // so code that uses the cell must allow for a null button.
        EXPECT_EQ(s.chapterView->currentPlayingCell, last);
        EXPECT_EQ(last->currentPlayingSetBtn, nullptr) << "nothing is being played any more";
    }
}

TEST(ChapterScreen, EveryRowShowsCompleteOnceThePackIsDone) {
    ScreensScene s;
    auto chapters = SixChapters();
    // 54 is the last level of the six chapters; the separate argument says that this level too is
    // finished.
    s.Boot(chapters, 54, true);
    s.BuildScreens();
    s.ShowChapters();
    s.Run(1.5);
    s.chapterView->ScrollToChapter(0);
    std::vector<int> seen;
    // Five rows are bound at a time, so one look cannot cover six chapters. The top and the bottom
    // of the list together do.
    for (int k : {0, 5}) {
        s.chapterView->ScrollToChapter(k);
        for (ChapterSelectViewCell* row : s.Rows()) {
            seen.push_back(row->chapter->indexOfAllChapter);
            EXPECT_EQ(States(row), (std::vector<State>(3, State::Complete)));
            EXPECT_EQ(Progress(row), "COMPLETE");
            EXPECT_TRUE(row->views().chapterCompletedBadge->enabled());
            EXPECT_FALSE(Masked(row));
        }
    }
    // Without this check the loop would pass even if scrolling had never brought the last chapter
    // into a row.
    EXPECT_NE(std::find(seen.begin(), seen.end(), 5), seen.end()) << "the last row was looked at too";
}

TEST(ChapterScreen, ShortTraysAreUndoneWhenTheirRowIsReused) {
    ScreensScene s;
    // Three series in the first chapter and six in the others, so a reused row has to change from
    // the short tray to the full one.
    std::vector<ChapterSpec> chapters = {{"Short", {2, 2, 2}, {}}};
    for (const char* name : {"B", "C", "D", "E", "F", "G", "H"})
        chapters.push_back({name, {1, 1, 1, 1, 1, 1}, {}});
    s.Boot(chapters, 1);
    s.BuildScreens();
    s.ShowChapters();
    s.Run(1.5);
    ChapterSelectViewCell* row = s.Row(0);
    ASSERT_NE(row, nullptr);
    // The short tray is 0.6 of the full 956 units, 573.6, and the badge sits further left to
    // match: -190 instead of -31.
    EXPECT_FLOAT_EQ(row->views().wordSetTrayIMGRt->sizeDelta().x, 956 * 0.6f);
    EXPECT_EQ(row->views().CompletedChapterBadgeRt->anchoredPosition(), (Vec2{-190, 66}));
    EXPECT_EQ(row->setOnTray.size(), 3u);

    // row is kept on purpose: the list hands the same object to another chapter, and whatever the
    // short tray changed has to be put back when it is bound.
    s.chapterView->ScrollToChapter(7);
    s.Run(0.1);
    ASSERT_TRUE(row->chapter);
    ASSERT_NE(row->chapter->indexOfAllChapter, 0) << "the row object now shows another chapter";
    EXPECT_EQ(row->setOnTray.size(), 6u);
    EXPECT_FLOAT_EQ(row->views().wordSetTrayIMGRt->sizeDelta().x, 956);
    EXPECT_EQ(row->views().wordSetTrayIMGRt->sizeDelta().y, 180);
    EXPECT_EQ(row->views().CompletedChapterBadgeRt->anchoredPosition(), (Vec2{-31, 66}));
    // Every button of a rebound row went back to the pool (a row the list put away keeps its own
    // until it is bound again).
    size_t onTrays = 0;
    for (ChapterSelectViewCell* r : s.chapterView->itemCell) onTrays += r->setOnTray.size();
    // Each button taken from the pool must be on some tray. A rebind that dropped its old buttons
    // without returning them would leave usedCount above the sum.
    EXPECT_EQ(static_cast<size_t>(s.pool->usedCount()), onTrays);
}

TEST(ChapterScreen, PictureOfAChapter) {
    const struct {
        // With ten pictures the first serves chapter 0 alone and the other nine repeat: the cases
        // agree with (chapter - 1) % 9 + 1, so 10 gives 1, 18 gives 9 and 19 gives 1 again.
        int chapter, picture;
    } cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 1}, {11, 2}, {17, 8}, {18, 9}, {19, 1}, {27, 9}, {28, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ChapterSelectViewCell::PictureIndex(c.chapter, 10), c.picture) << c.chapter;
    // With one picture there are no others to repeat, so the index has to stay at 0.
    EXPECT_EQ(ChapterSelectViewCell::PictureIndex(5, 1), 0) << "one picture serves every row";

    // The rows use the scene pictures in the order the content lists the scenes.
    std::ifstream list(std::string(WL_SOURCE_DIR) + "/tools/scenes.txt");
    // Blank lines and lines starting with # are skipped. A list that cannot be opened leaves this
    // empty, and the comparison below then fails.
    std::vector<std::string> scenes;
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') scenes.push_back(line);
    EXPECT_EQ(scenes, std::vector<std::string>(std::begin(kChapterPictures), std::end(kChapterPictures)));

    ScreensScene s;
    std::vector<ChapterSpec> chapters;
    for (int i = 0; i < 12; ++i) chapters.push_back({"Ch" + std::to_string(i), {1, 1}, {}});
    s.Boot(chapters, 1);
    s.BuildScreens();
    s.ShowChapters();
    s.Run(1);
    s.chapterView->ScrollToChapter(10);
    ChapterSelectViewCell* row = s.Row(10);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->views().bgImg->sprite(), s.chapters->chapterbgSprites[1]);
    // Two missing sprites would be equal in the check above, so this one makes sure that a picture
    // is really there.
    EXPECT_NE(row->views().bgImg->sprite(), nullptr);
}

TEST(ChapterScreen, ScrollsThePlayingChapterToTheTop) {
    std::vector<ChapterSpec> chapters;
    for (int i = 0; i < 10; ++i) chapters.push_back({"Ch" + std::to_string(i), {2, 2}, {}});
    // Ten rows of 452 units are 4520 high, of which 4520 - 1744 = 2776 are hidden. That is the
    // whole distance the list can scroll.
    const float view = 1920 - 176, hidden = 10 * 452 - view;
    const struct {
        int unlock;
        // Chapter 3 gives 1356 / 2776, about 0.49. Chapter 9 would need 4068 units, more than the
        // 2776 there are, so it stops at 1.
        float fromTop;                                      // of the hidden length
    } cases[] = {{1, 0}, {13, 3 * 452 / hidden}, {37, 1}};  // chapter 0, chapter 3, chapter 9 (clamped)
    for (const auto& c : cases) {
        ScreensScene s;
        s.Boot(chapters, c.unlock);
        s.BuildScreens();
        s.ShowChapters();
        s.Run(0.5);
        auto* scroll = s.chapters->node()->Find("ChapterList")->GetComponent<ScrollRect>();
        // The normalized position is 1 at the top and 0 at the bottom, so it is turned round to
        // compare with a distance from the top.
        EXPECT_NEAR(1 - scroll->verticalNormalizedPosition(), c.fromTop, 1e-3) << c.unlock;
        // Four levels to a chapter, so (13 - 1) / 4 gives chapter 3. The static function is
        // checked against the same value as the real scroll position.
        EXPECT_NEAR(ChapterSelectView::ScrollFraction((c.unlock - 1) / 4, 10, 452, view), c.fromTop, 1e-4);
        EXPECT_NE(s.chapterView->currentPlayingCell, nullptr) << "the playing row is bound once scrolled to";
    }
}

TEST(ChapterScreen, SeriesDiscColourFollowsTheChapterPosition) {
    // Chapter 9 takes the colour table's theme colour, chapter 10 its own fill colour.
    std::vector<ChapterSpec> chapters;
    for (int i = 0; i < 11; ++i)
        chapters.push_back({"Ch" + std::to_string(i), {1}, {i == 9 ? "123456" : "abcdef"}});
    ScreensScene s;
    // Eleven chapters of one level each, all finished: a disc in play would be white and show
    // neither colour.
    s.Boot(chapters, 11, true);
    s.BuildScreens();
    s.ShowChapters();
    s.Run(1);
    // The scroll is clamped at the end of the list, where the rows of chapters 9 and 10 are both
    // in view.
    s.chapterView->ScrollToChapter(9);
    const std::string theme = s.stores->colors().getThemeColor("Ch9 1");
    // The two possible sources have to differ for chapter 9, or the colour check could not tell
    // which one was used.
    ASSERT_NE(theme, "123456");
    ASSERT_TRUE(s.Series(9, 0) && s.Series(10, 0));
    EXPECT_EQ(s.Series(9, 0)->views().circleImage->color(), ColorUtils::ParseHtml(theme + "ff"));
    EXPECT_EQ(s.Series(10, 0)->views().circleImage->color(), ColorUtils::ParseHtml("abcdefff"));
}

}  // namespace
}  // namespace wl
