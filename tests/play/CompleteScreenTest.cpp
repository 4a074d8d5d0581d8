/*
 * Plays the completion screen through its real timing and checks what is shown, paid, heard and
 * asked of the navigator. Each test boots a CompleteScene, records a completion, shows the screen
 * and runs to a moment just before or just after an expected change, so the run lengths bracket
 * the screen's delays and have to move with them. First completions are staged over about 3.4 s,
 * replays over about 0.35 s. The reward tests also shut the scene down and boot it again on the
 * same preferences, to see that each reward is paid once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "CompleteScene.h"
#include "board/LinesController.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/GameSetting.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "play/CompleteGameView.h"
#include "play/CompleteLevelViewController.h"
#include "play/CompletedLevelProgress.h"
#include "play/NextBtn.h"
#include "play/PendingRewards.h"
#include "services/SoundManager.h"
#include "uikit/BackgroundControl.h"
#include "uikit/SequenceAnimation.h"

namespace wl {
namespace {

using testing::CompleteScene;

// A null level gives 0, which equals none of the expected orders, so the comparison fails instead
// of crashing.
int OrderOf(const std::shared_ptr<WordLevel>& level) {
    return level ? level->order : 0;
}

// The caption the next button shows.
std::string Face(CompleteScene& s) {
    const NextBtn::Parts& p = s.view().nextBtn()->parts();
    // Visibility is judged through the parents too, so a button whose holder is still hidden has
    // an empty caption.
    if (p.collectObj->activeInHierarchy()) return p.collectText->text();
    if (p.nextTextObj->activeInHierarchy()) return p.nextTextObj->GetComponent<Text>()->text();
    return "";
}

// The coins are siblings of the next button, told apart by name. A destroyed node is skipped even
// if it is still among the holder's children.
std::vector<Node*> FlyingCoins(CompleteScene& s) {
    std::vector<Node*> out;
    Node* holder = s.view().nextBtn()->node()->parent();
    for (int i = 0; i < holder->childCount(); ++i)
        if (holder->child(i)->name() == "RewardCoin" && !holder->child(i)->destroyed())
            out.push_back(holder->child(i));
    return out;
}

// Compares whole names, so counting "coin" leaves out "coin_done".
int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// The times noted below are counted from Show, each pair of runs closing in on one step from both
// sides.
TEST(CompleteScreenTest, FirstCompletionOfAMiddleLevelStagesItsElementsAndMovesOn) {
    CompleteScene s;
    s.Boot();
    GameData& data = s.stores->data();
    // The total and the level's own points differ, so the move can be followed: 100 + 30 gives 130
    // and leaves 0.
    data.SetBrilliancePoint(100);
    data.SetPlayingGameBrilliancePoint(30);
    s.Complete(3, 3);
    s.Show();
    EXPECT_EQ(s.navigator.backdropShown, 1);
    EXPECT_EQ(s.background->shown(), "Sprites/bg/meadow");
    ASSERT_TRUE(s.view().firstCompletion());
    EXPECT_FALSE(s.view().lastOfSeries());
    s.Run(0.05);
    // The sun first, at 0.7, pulsing; everything else waits.
    EXPECT_TRUE(s.Shown(CompleteScene::kSun));
    EXPECT_FLOAT_EQ(s.view().sun()->localScale().x, 0.7f);
    EXPECT_TRUE(s.view().parts().sunLoop->playing());
    EXPECT_FALSE(s.Shown(CompleteScene::kHeader) || s.Shown(CompleteScene::kProgress) ||
                 s.Shown(CompleteScene::kNext));

    s.Run(1.9);  // 1.95 s
    EXPECT_FALSE(s.Shown(CompleteScene::kHeader));
    s.Run(0.1);  // 2.05 s: the header pops up
    EXPECT_TRUE(s.Shown(CompleteScene::kHeader));
    // The header is already up but the points have not moved yet; they follow between 2.05 s and
    // 2.25 s.
    EXPECT_EQ(data.BrilliancePoint(), 100);
    s.Run(0.2);  // 2.25 s: the level's points join the total
    EXPECT_EQ(data.BrilliancePoint(), 130);
    EXPECT_EQ(data.PlayingGameBrilliancePoint(), 0);
    EXPECT_EQ(Count(s.Sounds(SoundManager::kEffectChannel), "welldone"), 1);
    s.Run(0.25);  // 2.5 s
    EXPECT_FALSE(s.Shown(CompleteScene::kProgress));
    s.Run(0.1);  // 2.6 s: the series progress
    EXPECT_TRUE(s.Shown(CompleteScene::kProgress));
    s.Run(0.7);  // 3.3 s
    EXPECT_FALSE(s.Shown(CompleteScene::kNext));
    s.Run(0.1);  // 3.4 s: the next button
    ASSERT_TRUE(s.Shown(CompleteScene::kNext));
    EXPECT_EQ(Face(s), "NEXT");
    s.Run(0.5);

    s.TapNext();
    EXPECT_EQ(s.navigator.asked, std::vector<SceneType>{SceneType::GamePlay});
    EXPECT_EQ(OrderOf(s.stores->info().currentLevel()), 4);
    EXPECT_EQ(s.Sounds(SoundManager::kUiChannel).back(), "play");
    EXPECT_EQ(s.ads.interstitialsAsked, 1);
    s.TapNext();  // a second tap before the screen has gone moves nothing
    EXPECT_EQ(s.navigator.asked.size(), 1u);
    EXPECT_EQ(OrderOf(s.stores->info().currentLevel()), 4);
    // The second tap took two frames of its own, so these runs end about 0.43 s and 0.58 s after
    // the first tap, on either side of the rating request.
    s.Run(0.4);
    EXPECT_EQ(s.ratingsOpened, 0);
    s.Run(0.15);  // level 3 is on the review list and the player never rated
    EXPECT_EQ(s.ratingsOpened, 1);
}

// The five ways the next button leads on, from the face it shows to where it goes.
TEST(CompleteScreenTest, NextButtonFacesAndWhereEachLeads) {
    // A row holds the completion, then what the tap must lead to. Here currentAfter is the level
    // selected afterwards: 3 leads to 4, 12 crosses into the next series at 13, and 15 stays
    // because no level follows it.
    struct Case {
        const char* name;
        int order, unlock;
        bool packComplete;
        std::string face;
        SceneType destination;
        bool delayed;  // the switch waits for the reward coins
        float coinsGained;
        int ratings;
        int currentAfter;
        const char* sound;
    };
    const Case cases[] = {
        {"first, middle of the series", 3, 3, false, "NEXT", SceneType::GamePlay, false, 0, 1, 4, "play"},
        {"first, last of the series", 12, 12, false, "COLLECT 50", SceneType::ChapterSelect, true, 50, 1, 13,
         "click"},
        {"replay, middle of the series", 3, 9, false, "NEXT", SceneType::GamePlay, false, 0, 0, 4, "play"},
        {"replay, last of the series", 12, 13, false, "NEXT", SceneType::ChapterSelect, false, 0, 0, 13,
         "click"},
        {"frontier once the pack is complete", 15, 15, true, "NEXT", SceneType::ChapterSelect, false, 0, 0,
         15, "click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteScene s;
        s.Boot();
        // Has to precede the completion. It is what makes 15 with 15 unlocked count as no first
        // completion, hence the plain caption and no coins.
        if (c.packComplete) s.stores->data().MarkAllLevelsComplete();
        s.Complete(c.order, c.unlock);
        s.Show();
        // Long enough for the slower staging, whose button comes at about 3.4 s.
        s.Run(4);
        EXPECT_EQ(Face(s), c.face);
        const float before = s.Coins();
        s.TapNext();
        EXPECT_EQ(s.Coins() - before, c.coinsGained);  // credited at the tap, not when the coins land
        EXPECT_EQ(s.Sounds(SoundManager::kUiChannel).back(), c.sound);
        EXPECT_EQ(OrderOf(s.stores->info().currentLevel()), c.currentAfter);
        EXPECT_EQ(s.ads.interstitialsAsked, 1);
        // With reward coins in the air the switch comes between 0.5 s and 0.6 s after the tap; in
        // the other rows it must already have been asked for when the tap returns.
        if (c.delayed) {
            s.Run(0.5);
            EXPECT_TRUE(s.navigator.asked.empty());
            s.Run(0.1);
        }
        // Comparing the whole list also rules out a second request.
        EXPECT_EQ(s.navigator.asked, std::vector<SceneType>{c.destination});
        // Outlasts the rating's delay of about half a second, so a count of 0 means it was not
        // asked for, not that it is still to come.
        s.Run(0.7);
        EXPECT_EQ(s.ratingsOpened, c.ratings);
        // Holds for every row: the reward was either cleared by the collect tap or not owed at
        // all.
        EXPECT_EQ(s.view().pending().SeriesReward(), 0);
        if (c.destination == SceneType::ChapterSelect && !c.delayed) {
            EXPECT_FALSE(s.Shown(CompleteScene::kNext));
        }
    }
}

// Each row after the first changes one condition: the player has rated before, or the level is not
// on the list of 3 and 12 that Boot sets.
TEST(CompleteScreenTest, RatingOnlyWhenListedAndNeverRated) {
    struct Case {
        const char* name;
        int order;
        bool rated;
        int ratings;
    };
    const Case cases[] = {
        {"listed", 3, false, 1}, {"listed, already rated", 3, true, 0}, {"not listed", 4, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteScene s;
        s.Boot();
        s.stores->data().SetIsRated(c.rated);
        s.Complete(c.order, c.order);
        s.Show();
        s.Run(4);
        s.TapNext();
        s.Run(0.6);
        EXPECT_EQ(s.ratingsOpened, c.ratings);
    }
}

// The series reward's coins fly from the button into the coin counter; the counter pulses.
TEST(CompleteScreenTest, CollectFliesFiveCoinsToTheCounterWithOrWithoutSound) {
    // The coins and the payment must not depend on the sound setting; only the clink counts
    // differ.
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        CompleteScene s;
        s.Boot();
        s.stores->settings().SetSoundOn(soundOn);
        s.Complete(12, 12);
        s.Show();
        s.Run(4);
        s.stage->UpdateLayout();
        const Vec2 target = s.counter.icon->node()->position();  // before the counter pulses
        s.TapNext();
        EXPECT_EQ(FlyingCoins(s).size(), 5u);
        EXPECT_FALSE(s.view().nextBtn()->parts().collectObj->activeSelf());  // the button turned into coins
        s.Run(0.1);
        // Checked early in the flight, so the counter's pulse and its new total of 200 + 50 do not
        // wait for the coins to land.
        EXPECT_GT(s.counter.node->localScale().x, 1.05f);
        EXPECT_EQ(s.counter.text->text(), "250");
        // Each coin ends its flight on the counter's coin and waits there a moment before it goes.
        std::map<Node*, Vec2> last;
        // The limit of 60 frames, one second, turns a coin that never goes away into a failed
        // check below instead of an endless loop.
        for (int frame = 0; frame < 60 && !FlyingCoins(s).empty(); ++frame) {
            // Overwritten every frame, so the map ends with each coin's position in the last frame
            // it was seen. Afterwards the nodes serve only as keys and are not dereferenced, since
            // they are gone by then.
            for (Node* coin : FlyingCoins(s)) last[coin] = coin->position();
            s.Run(1.0 / 60);
        }
        EXPECT_TRUE(FlyingCoins(s).empty());
        ASSERT_EQ(last.size(), 5u);
        for (const auto& [coin, at] : last) {
            EXPECT_NEAR(at.x, target.x, 1);
            EXPECT_NEAR(at.y, target.y, 1);
        }
        auto clinks = s.Sounds();
        // Three clink players and two arrival players: the later coins find them busy.
        EXPECT_EQ(Count(clinks, "coin"), soundOn ? 3 : 0);
        EXPECT_EQ(Count(clinks, "coin_done"), soundOn ? 2 : 0);
        EXPECT_EQ(s.Coins(), CompleteScene::kStartCoins + CompleteScene::kSeriesReward);
    }
}

// A first completion starts from the levels done before it and fills by one: level 5 goes from
// 4/12 to 5/12. A replay has nothing to add and stays at 5/12 throughout.
TEST(CompleteScreenTest, SeriesProgressFillsToThisLevel) {
    struct Case {
        const char* name;
        int order, unlock;
        float fillShown, fillEnd;
        std::string labelShown, labelEnd;
        bool seriesComplete;
    };
    const Case cases[] = {
        {"first completion of the series' last", 12, 12, 11.f / 12, 1, "Psalms 11/12", "Psalms 12/12", true},
        {"first completion in the middle", 5, 5, 4.f / 12, 5.f / 12, "Psalms 4/12", "Psalms 5/12", false},
        {"replay", 5, 9, 5.f / 12, 5.f / 12, "Psalms 5/12", "Psalms 5/12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteScene s;
        s.Boot();
        s.Complete(c.order, c.unlock);
        s.Show();
        const bool first = c.order == c.unlock;
        // The progress comes in just before 2.6 s on a first completion and just before 0.25 s on
        // a replay. Running much longer would miss the starting value, because the fill begins
        // soon after.
        s.Run(first ? 2.6 : 0.25);  // just after the progress shows
        ASSERT_TRUE(s.Shown(CompleteScene::kProgress));
        auto* progress = s.Object(CompleteScene::kProgress)->GetComponent<CompletedLevelProgress>();
        auto* label = s.Object(CompleteScene::kProgress)
                          ->Find("ProgressObject/SeriesNameProgressText")
                          ->GetComponent<Text>();
        Node* completed = s.Object(CompleteScene::kProgress)->Find("SeriesCompletedObject");
        EXPECT_NEAR(progress->fillAmount(), c.fillShown, 1e-4);
        EXPECT_EQ(label->text(), c.labelShown);
        s.Run(0.75);  // the fill has run
        EXPECT_NEAR(progress->fillAmount(), c.fillEnd, 1e-4);
        EXPECT_EQ(label->text(), c.labelEnd);
        // Even for the last level the full bar is seen first; the series message replaces the
        // label within the next 0.3 s.
        EXPECT_FALSE(completed->activeInHierarchy());
        s.Run(0.3);
        EXPECT_EQ(completed->activeInHierarchy(), c.seriesComplete);
        EXPECT_EQ(label->node()->activeInHierarchy(), !c.seriesComplete);
        if (c.seriesComplete) {
            EXPECT_EQ(completed->Find("SeriesCompletedText")->GetComponent<Text>()->text(),
                      "Psalms COMPLETE!");
        }
    }
}

TEST(CompleteScreenTest, ReplayShowsEverythingQuicklyWithTheSunRising) {
    CompleteScene s;
    s.Boot();
    GameData& data = s.stores->data();
    data.SetPlayingGameBrilliancePoint(30);
    // Level 12 with 13 unlocked is the last of its series but not new, so this also shows that a
    // replay earns no series reward.
    s.Complete(12, 13);
    s.Show();
    ASSERT_FALSE(s.view().firstCompletion());
    s.Run(0.05);
    EXPECT_TRUE(s.Shown(CompleteScene::kHeader));
    // On a replay the header leads and the sun follows, the reverse of a first completion.
    EXPECT_FALSE(s.Shown(CompleteScene::kSun));
    s.Run(0.1);  // 0.15 s
    EXPECT_TRUE(s.Shown(CompleteScene::kSun));
    EXPECT_FALSE(s.view().parts().sunLoop->playing());
    EXPECT_FALSE(s.Shown(CompleteScene::kProgress));
    s.Run(0.1);  // 0.25 s
    EXPECT_TRUE(s.Shown(CompleteScene::kProgress));
    EXPECT_FALSE(s.Shown(CompleteScene::kNext));
    s.Run(0.1);  // 0.35 s
    EXPECT_TRUE(s.Shown(CompleteScene::kNext));
    s.Run(0.6);
    // No capsule arrives here: the sun reaches full size by itself.
    EXPECT_NEAR(s.view().sun()->localScale().x, 1, 1e-3);
    EXPECT_EQ(data.PlayingGameBrilliancePoint(), 30);  // a replay moves no points
    EXPECT_EQ(Count(s.Sounds(), "welldone"), 0);
    EXPECT_EQ(s.view().pending().SeriesReward(), 0);
}

// Each capsule's arrival grows the sun by its share; after the last it settles at 1.
TEST(CompleteScreenTest, SunGrowsFromPointSevenToOnePointTwoAndSettles) {
    for (int n : {1, 4, 7}) {
        SCOPED_TRACE(n);
        CompleteScene s;
        s.Boot();
        s.Complete(3, 3);
        s.Show();
        s.Run(0.1);
        // No capsules fly in this test, so the share is set by hand and the arrivals are raised
        // directly. With n = 4 each share is 0.125, and the peaks are 0.825, 0.95, 1.075 and 1.2.
        s.lines->SunScale = 0.5f / static_cast<float>(n);
        float peak = 0;
        for (int k = 1; k <= n; ++k) {
            s.lines->OnLineMoveOver.Raise(k == n);
            for (int frame = 0; frame < 6; ++frame) {  // 0.1 s between arrivals
                s.Run(1.0 / 60);
                // The highest scale is tracked, not the current one, because after the last
                // arrival the sun may already be shrinking towards 1 when the six frames end.
                peak = std::max(peak, s.view().sun()->localScale().x);
            }
            EXPECT_NEAR(peak, 0.7f + 0.5f * static_cast<float>(k) / n, 1e-3);
        }
        s.Run(0.5);
        EXPECT_NEAR(s.view().sun()->localScale().x, 1, 1e-3);
    }
}

// Closing the game on the completion screen loses neither the series reward nor the bonus coins.
TEST(CompleteScreenTest, RewardsLeftOnTheScreenArePaidAtTheNextStart) {
    struct Case {
        const char* name;
        int bonusWords;
        // Closing at 1 s comes before the bonus credit, and closing at 4 s comes after it and
        // after the button has appeared.
        double runBeforeClose;
        bool tapCollect;
        float coinsBeforeClose, coinsAfterRestart;
    };
    const float start = CompleteScene::kStartCoins, reward = CompleteScene::kSeriesReward;
    const float bonus = 2 * CompleteScene::kBonusPerWord;
    const Case cases[] = {
        {"closed before the collect tap", 0, 1, false, start, start + reward},
        {"closed after the collect tap", 0, 4, true, start + reward, start + reward},
        {"closed before the bonus coins landed", 2, 1, false, start, start + reward + bonus},
        {"bonus coins paid, then collected", 2, 4, true, start + reward + bonus, start + reward + bonus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteScene s;
        s.Boot(c.bonusWords);
        s.Complete(12, 12);
        // Already pending before the screen is shown, which is why closing early cannot lose it.
        EXPECT_EQ(s.view().pending().SeriesReward(), reward);  // written when the level completes
        s.Show();
        s.Run(c.runBeforeClose);
        if (c.tapCollect) s.TapNext();
        // The limit of 2.1 only separates the table's 1 s from its 4 s; it is not the exact moment
        // of the credit.
        EXPECT_EQ(s.bonusCredits, c.runBeforeClose > 2.1 && c.bonusWords > 0 ? 1 : 0);
        EXPECT_EQ(s.Coins(), c.coinsBeforeClose);
        s.Shutdown();
        // Booted with no bonus words, so any bonus coins in the new balance come from the store.
        s.Boot();
        EXPECT_EQ(s.Coins(), c.coinsAfterRestart);
        // The keys must be gone, not just the coins paid, or the next start would pay again.
        EXPECT_FALSE(s.prefs.HasKey(PendingRewards::kSeriesRewardKey));
        EXPECT_FALSE(s.prefs.HasKey(PendingRewards::kBonusCoinsKey));
        // One more restart proves it: nothing is left to pay and the balance stands still.
        s.Shutdown();
        s.Boot();
        EXPECT_EQ(s.paidAtStart, 0);
        EXPECT_EQ(s.Coins(), c.coinsAfterRestart);
    }
}

// A game stopped at any write of the collect tap (or of the bonus credit) pays each reward exactly
// once after its restart: credit and clearing reach the disk together.
TEST(CompleteScreenTest, AStopAtAnyWriteOfThePaymentPaysEachRewardOnce) {
    using Values = std::map<std::string, MemoryPrefStore::Value, std::less<>>;
    // 200 + 50 + 2 * 5 = 260, the balance every restart has to reach.
    const float paid =
        CompleteScene::kStartCoins + CompleteScene::kSeriesReward + 2 * CompleteScene::kBonusPerWord;
    std::vector<Values> disks;  // what a disk held just before each write of the payments
    {
        CompleteScene s;
        s.Boot(2);
        s.Complete(12, 12);
        s.Show();
        // Installed after Show, so the completion's own writes are not captured and the first
        // snapshot already holds the pending series reward. The copy is taken from the committed
        // values, leaving out the write about to happen.
        s.prefs.beforeWrite = [&](int, std::string_view) { disks.push_back(s.prefs.Committed()); };
        // The bonus credit falls within these 4 s and the series reward is paid at the tap, so
        // both payments are recorded.
        s.Run(4);
        s.TapNext();
        s.Run(1);
        // Removed so that writes made after the payments add no snapshots.
        s.prefs.beforeWrite = nullptr;
        ASSERT_EQ(s.Coins(), paid);
        // The finished state is a stopping point too: restarting from it must add nothing to the
        // 260.
        disks.push_back(s.prefs.Committed());
        s.Shutdown();
    }
    // Guards the loop below against proving nothing: apart from the final state, at least two
    // writes must have been seen.
    ASSERT_GT(disks.size(), 2u);
    for (std::size_t i = 0; i < disks.size(); ++i) {
        SCOPED_TRACE("stopped before write " + std::to_string(i));
        CompleteScene s;
        s.Boot();  // the first boot sets the start balance
        s.Shutdown();
        // Restored between Shutdown and Boot, so the second boot reads this disk and, not being
        // the first, leaves its balance alone.
        s.prefs.Restore(disks[i]);
        s.Boot();
        // A snapshot from before a payment gets the rest at this start, and one from after it gets
        // nothing more; either way the sum is 260.
        EXPECT_EQ(s.Coins(), paid);
        s.Shutdown();
    }
}

// The key is checked as well as the balance, since a stored bonus would be paid only at the next
// start.
TEST(CompleteScreenTest, NoBonusCreditWithoutBonusWords) {
    CompleteScene s;
    s.Boot(0);
    s.Complete(3, 3);
    s.Show();
    s.Run(4);
    EXPECT_EQ(s.bonusCredits, 0);
    EXPECT_EQ(s.Coins(), CompleteScene::kStartCoins);
    EXPECT_FALSE(s.prefs.HasKey(PendingRewards::kBonusCoinsKey));
}

// A switch refused by the scene flow's guard must not leave the player on a dead button.
TEST(CompleteScreenTest, ARefusedSwitchGivesTheButtonBack) {
    CompleteScene s;
    s.Boot();
    // A replay has its button up by 0.35 s, so half a second of waiting is enough.
    s.Complete(3, 9);
    s.Show();
    s.Run(0.5);
    s.navigator.refuse = true;
    // The navigator records this request but keeps the presented scene, which is why two requests
    // are expected in the end.
    s.TapNext();
    EXPECT_EQ(s.navigator.presented, SceneType::GameComplete);
    EXPECT_TRUE(s.Shown(CompleteScene::kNext));
    s.navigator.refuse = false;
    s.TapNext();
    EXPECT_EQ(s.navigator.asked, (std::vector<SceneType>{SceneType::GamePlay, SceneType::GamePlay}));
    EXPECT_EQ(s.navigator.presented, SceneType::GamePlay);
    EXPECT_EQ(OrderOf(s.stores->info().currentLevel()), 4);  // moved on once, not twice
}

TEST(CompleteScreenTest, LeavingHidesTheElementsForTheNextShowing) {
    CompleteScene s;
    s.Boot();
    s.Complete(12, 12);
    s.Show();
    s.Run(4);
    s.TapNext();
    // Short of the 0.5 s to 0.6 s after which the switch is asked for, so the screen leaves with
    // coins flying and the switch still pending.
    s.Run(0.2);
    s.controller->ViewWillDisappear();  // the scene flow leaves before the coins have landed
    EXPECT_FALSE(s.controller->sceneObject()->activeSelf());
    // Runs past the moment the coins would have landed; none may be left on the hidden screen.
    s.Run(0.6);
    EXPECT_TRUE(FlyingCoins(s).empty());
    // Level 13 is a first completion in the middle of the next series, so the elements must be
    // staged afresh and the caption must return from collecting to plain.
    s.Complete(13, 13);
    s.Show();
    s.Run(0.05);
    EXPECT_TRUE(s.Shown(CompleteScene::kSun));
    EXPECT_FALSE(s.Shown(CompleteScene::kHeader) || s.Shown(CompleteScene::kProgress) ||
                 s.Shown(CompleteScene::kNext));
    EXPECT_FLOAT_EQ(s.view().sun()->localScale().x, 0.7f);
    s.Run(4);
    EXPECT_EQ(Face(s), "NEXT");
    // The earlier collect tap must not leave the button disabled for this showing.
    EXPECT_TRUE(s.view().nextBtn()->parts().btn->interactable());
}

}  // namespace
}  // namespace wl
