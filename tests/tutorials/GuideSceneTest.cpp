#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../play/EconomyFixture.h"
#include "../support/BuiltContent.h"
#include "board/GestureController.h"
#include "board/LetterTray.h"
#include "board/PickupedLetterHandler.h"
#include "board/WordGestureReceiver.h"
#include "content/ChapterData.h"
#include "content/ContentStores.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/PlayerCoinManager.h"
#include "content/WordDictionary.h"
#include "engine/DrawOrder.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "play/PlayGameView.h"
#include "play/PowerUpPrices.h"
#include "play/RewardVideoFreeCoinView.h"
#include "screens/UIViewController.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/EconomyFlow.h"
#include "tutorials/GuideAnim.h"
#include "tutorials/GuideLift.h"
#include "tutorials/GuideViewController.h"
#include "uikit/Buttons.h"
#include "uikit/GUIEventHandler.h"

namespace wl {
namespace {

using testing::BootEconomy;
using testing::Economy;
using testing::PlayScene;

// Every guide that came and went, in order ("+Hint", "-Hint").
struct GuideLog {
    std::vector<std::string> seen;
    Subscription present, dismiss;
    void Attach(GuideViewController* guides) {
        present =
            guides->onGuideViewPresent.Subscribe([this](const std::string& t) { seen.push_back("+" + t); });
        dismiss =
            guides->onGuideViewDismiss.Subscribe([this](const std::string& t) { seen.push_back("-" + t); });
    }
};

// A scene with the lessons of a new player.
class GuideSceneTest : public ::testing::Test {
  protected:
    GuideSceneTest() { scene.lessons = true; }

    // Boots level `current` with `unlock` unlocked and watches the guides from the start.
    void Boot(int current, int unlock) {
        BootEconomy(scene, current, unlock);
        log.Attach(scene.flow->guides());
    }
    GuideViewController& guides() { return *scene.flow->guides(); }
    std::string Current() { return guides().currentGuide() ? guides().currentType() : std::string(); }
    float Coins() { return scene.stores->data().CoinBalance(); }
    // A tap at the centre of a node, through the stage, whatever covers it.
    void TapOn(Node* n) {
        scene.stage->UpdateLayout();
        const Vec2 at = n->position();
        scene.Down(at);
        scene.Up(at);
        scene.Run(0.3);
    }
    bool BoardBlocked() { return GestureController::Instance && GestureController::Instance->disableGesture; }

    PlayScene scene;
    GuideLog log;
};

// The first visit of each of levels 1 to 4 brings its lesson 0.8 s later, with its key written at
// once; no level brings it again, not after a restart on the same store either.
TEST_F(GuideSceneTest, EachLevelLessonComesOnceWithItsKeyAndNeverAfterARestart) {
    struct Case {
        int order;
        const char* key;
        const char* type;
    };
    for (const Case& c :
         {Case{1, "First_Play_Level_1", "FirstEnterGame1"}, Case{2, "First_Play_Level_2", "Shuffle"},
          Case{3, "First_Play_Level_3", "Hint"}, Case{4, "First_Play_Level_4", "Fan"}}) {
        SCOPED_TRACE(c.order);
        PlayScene first;
        first.lessons = true;
        BootEconomy(first, c.order, c.order);
        // Boot lets the view settle 1.5 s: the lesson is up, and came 0.8 s after the entry.
        EXPECT_TRUE(first.prefs.HasKey(c.key));
        ASSERT_NE(first.flow->guides()->currentGuide(), nullptr);
        EXPECT_EQ(first.flow->guides()->currentType(), c.type);
        for (const auto& [other, key] : std::vector<std::pair<int, const char*>>{{1, "First_Play_Level_1"},
                                                                                 {2, "First_Play_Level_2"},
                                                                                 {3, "First_Play_Level_3"},
                                                                                 {4, "First_Play_Level_4"}})
            if (other != c.order) {
                EXPECT_FALSE(first.prefs.HasKey(key)) << key;
            }
        first.Shutdown();

        first.Boot(testing::kEconomyPack, 0, 0);
        first.Run(2);
        EXPECT_EQ(first.CurrentOrder(), c.order);
        EXPECT_EQ(first.flow->guides()->currentGuide(), nullptr) << "no lesson after the restart";
    }
}

TEST_F(GuideSceneTest, LeavingBeforeTheLessonComesUsesItUpAndShowsItNowhereElse) {
    scene.BootHome(testing::kEconomyPack, 3, 3);
    log.Attach(scene.flow->guides());
    scene.Run(0.7);
    scene.flow->scenes()->SwitchToPlayGameScene();
    scene.Run(0.75);        // past the back key's lock of a switch
    scene.stage->onBack();  // home, before the 0.8 s are up
    scene.Run(2);
    EXPECT_EQ(scene.View(), SceneType::Home);
    EXPECT_TRUE(scene.prefs.HasKey("First_Play_Level_3"));
    EXPECT_TRUE(log.seen.empty()) << "the hint lesson would have covered the home screen";
}

// A power-up lesson lifts its button above the overlay, blocks the board and the other buttons,
// shows the price as free, and the free use is neither charged nor given again.
TEST_F(GuideSceneTest, TheHintLessonsFreeHintIsNotChargedAndNotGivenTwice) {
    Boot(3, 5);  // a replayed level: its lesson still comes on its first visit
    ASSERT_EQ(Current(), "Hint");
    const PowerUpButtons& b = Economy(scene).buttons;
    EXPECT_TRUE(IsLiftedAboveGuide(b.hint));
    EXPECT_FALSE(IsLiftedAboveGuide(b.fan));
    EXPECT_TRUE(b.hintPrice->parts().FreeGo->activeSelf());
    EXPECT_FALSE(b.hintPrice->parts().PriceGo->activeSelf());
    EXPECT_TRUE(BoardBlocked());
    EXPECT_FALSE(scene.flow->coordinator()->buttonCanResponse);
    EXPECT_FALSE(scene.flow->play()->view()->buttonCanResponse);

    const float before = Coins();
    ASSERT_TRUE(scene.Press("HintButton"));
    scene.Run(1.5);
    EXPECT_FLOAT_EQ(Coins(), before) << "the lesson's hint is free";
    EXPECT_EQ(Current(), "") << "using the hint ends the lesson";
    EXPECT_FALSE(IsLiftedAboveGuide(b.hint));
    EXPECT_FALSE(b.hintPrice->parts().FreeGo->activeSelf());
    EXPECT_FALSE(BoardBlocked());
    EXPECT_TRUE(scene.flow->coordinator()->buttonCanResponse);

    ASSERT_TRUE(scene.Press("HintButton"));
    scene.Run(1.5);
    EXPECT_FLOAT_EQ(Coins(), before - 20) << "the next hint costs its price";
    EXPECT_EQ(log.seen, std::vector<std::string>{"-Hint"}) << "the lesson came before the log";
}

// A hint or fan lesson put away unused leaves its free use for the next tap, and only that one;
// the label says free until then, and the price after.
TEST(PowerUpLessonTest, PutAwayUnusedItLeavesOneFreeUseAndTheLabelSaysSo) {
    struct Case {
        int level;
        const char* type;
        const char* button;
        float price;
    };
    for (const Case& c : {Case{3, "Hint", "HintButton", 20}, Case{4, "Fan", "FanButton", 30}}) {
        SCOPED_TRACE(c.type);
        PlayScene scene;
        scene.lessons = true;
        BootEconomy(scene, c.level, c.level);
        ASSERT_EQ(scene.flow->guides()->currentType(), c.type);
        const PowerUpButtons& b = Economy(scene).buttons;
        const PriceLabelParts& label = c.level == 3 ? b.hintPrice->parts() : b.fanPrice->parts();
        EXPECT_FALSE(scene.Press("ShuffleButton")) << "the other power-ups are under the overlay";
        const float before = scene.stores->data().CoinBalance();
        scene.stage->onBack();
        scene.Run(0.5);
        EXPECT_EQ(scene.flow->guides()->currentGuide(), nullptr);
        EXPECT_TRUE(label.FreeGo->activeSelf()) << "the next use is free, and the label says so";
        EXPECT_FALSE(label.PriceGo->activeSelf());
        ASSERT_TRUE(scene.Press(c.button));
        scene.Run(2.5);
        EXPECT_FLOAT_EQ(scene.stores->data().CoinBalance(), before) << "the use the lesson promised";
        EXPECT_FALSE(label.FreeGo->activeSelf()) << "spent: the price is back";
        EXPECT_TRUE(label.PriceGo->activeSelf());
        ASSERT_TRUE(scene.Press(c.button));
        scene.Run(2.5);
        EXPECT_FLOAT_EQ(scene.stores->data().CoinBalance(), before - c.price);
    }
}

TEST_F(GuideSceneTest, BackPutsALessonAwayAndOnlyTheNextBackLeaves) {
    Boot(2, 2);
    ASSERT_EQ(Current(), "Shuffle");
    scene.stage->onBack();
    scene.Run(0.3);
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(scene.View(), SceneType::GamePlay) << "the back key was the lesson's";
    EXPECT_FALSE(BoardBlocked());
    EXPECT_TRUE(scene.flow->coordinator()->buttonCanResponse);
    scene.stage->onBack();
    scene.Run(1);
    EXPECT_EQ(scene.View(), SceneType::Home);
}

// The first level's lesson: one requested word at a time under a cut-out, swipes still on, the
// buttons held until its closing page goes; the back key cannot skip it.
TEST_F(GuideSceneTest, TheFirstLevelLessonWalksTheWordsAndHoldsTheButtonsToTheEnd) {
    Boot(1, 1);
    ASSERT_EQ(Current(), "FirstEnterGame1");
    auto* handler = PickupedLetterHandler::Instance;
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->RequestMatchWord, "GOD");
    EXPECT_FALSE(BoardBlocked());
    const PlayGameNodes& v = scene.Nodes();
    EXPECT_TRUE(IsLiftedAboveGuide(v.letterTransform));
    EXPECT_TRUE(IsLiftedAboveGuide(v.pickupTray));

    // The cut-out lies over the requested word, first letter to last.
    Node* hole = guides().currentGuide()->Find("LineHole");
    ASSERT_NE(hole, nullptr);
    scene.stage->UpdateLayout();
    const Rect r = hole->rect();
    for (auto* cell : {scene.board().wordCells()["GOD"].front(), scene.board().wordCells()["GOD"].back()}) {
        const Vec2 p = hole->WorldToLocal(cell->node()->position());
        EXPECT_TRUE(p.x > r.min().x && p.x < r.max().x && p.y > r.min().y && p.y < r.max().y)
            << "cell " << cell->point.ToString() << " outside the cut-out";
    }

    scene.stage->onBack();
    scene.Run(0.3);
    EXPECT_EQ(Current(), "FirstEnterGame1") << "the lesson stays";
    EXPECT_EQ(scene.View(), SceneType::GamePlay);
    TapOn(scene.flow->coordinator()->ButtonAt(UIViewController::kChapters)->node());
    scene.Run(1);
    EXPECT_EQ(scene.View(), SceneType::GamePlay) << "the chapter button is held";

    scene.SwipeWord("HEAVEN");
    EXPECT_TRUE(scene.Found().empty()) << "only the requested word counts";
    EXPECT_EQ(scene.Sounds().back(), "word_wrong");
    scene.SwipeWord("GOD");
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"GOD"});
    EXPECT_EQ(handler->RequestMatchWord, "HEAVEN");
    scene.SwipeWord("HEAVEN");
    scene.SwipeWord("EARTH");
    scene.Run(0.5);  // the first page goes half a second after the last word
    EXPECT_TRUE(handler->RequestMatchWord.empty()) << "any word counts again";
    EXPECT_EQ(Current(), "FirstEnterGame2") << "the closing page follows";
    EXPECT_FALSE(scene.flow->coordinator()->buttonCanResponse) << "still held between the pages";
    scene.Run(1);
    ASSERT_TRUE(scene.Press("GotItButton"));
    scene.Run(0.5);
    EXPECT_EQ(Current(), "");
    EXPECT_TRUE(scene.flow->coordinator()->buttonCanResponse);
    EXPECT_FALSE(IsLiftedAboveGuide(v.letterTransform));
    EXPECT_EQ(log.seen,
              (std::vector<std::string>{"-FirstEnterGame1", "+FirstEnterGame2", "-FirstEnterGame2"}));

    // Level 1 again, in the same run: no lesson.
    scene.stores->info().SelectLevel(1);
    scene.Reopen();
    scene.Run(2);
    EXPECT_EQ(Current(), "");
    EXPECT_TRUE(handler->RequestMatchWord.empty());
}

bool Under(const Node* n, const Node* root) {
    for (; n; n = n->parent())
        if (n == root) return true;
    return false;
}

// The first level's closing page draws above the whole board, its letters, capsules and praise
// ribbon, from the moment it comes until it goes.
TEST_F(GuideSceneTest, TheFirstLevelsClosingPageStaysOnTopOfTheBoard) {
    Boot(1, 1);
    ASSERT_EQ(Current(), "FirstEnterGame1");
    for (const char* word : {"GOD", "HEAVEN", "EARTH"}) scene.SwipeWord(word);
    const PlayGameNodes& v = scene.Nodes();
    bool seen = false;
    for (int frame = 0; frame < 90; ++frame) {
        scene.Run(1.0 / 60);
        if (Current() != "FirstEnterGame2") continue;
        seen = true;
        scene.stage->UpdateLayout();
        DrawOrder order;
        order.Collect(*scene.stage);
        const auto& items = order.items();
        size_t card = items.size();
        for (size_t i = 0; i < items.size() && card == items.size(); ++i)
            if (Under(items[i].node, guides().currentGuide())) card = i;
        ASSERT_LT(card, items.size()) << "the closing page draws nothing";
        for (size_t i = card; i < items.size(); ++i)
            for (Node* board : {v.letterTransform, v.linesRoot, v.ribbon, v.pickupTray})
                EXPECT_FALSE(Under(items[i].node, board))
                    << items[i].node->name() << " over the closing page, frame " << frame;
        if (HasFailure()) break;
    }
    EXPECT_TRUE(seen);
}

TEST_F(GuideSceneTest, TheFinishedSeriesLessonLeadsToTheNextSeriesOnlyForANewPlayer) {
    for (int unlock : {5, 6}) {
        SCOPED_TRACE(unlock);
        PlayScene s;
        s.lessons = true;
        s.BootHome(testing::kEconomyPack, unlock == 6 ? 5 : unlock, unlock);
        // Two series in the first chapter: levels 1 to 3 and 4 to 5.
        s.stores->chapters().BuildFromText(
            R"([{"package_name":"Test","chapters":[)"
            R"({"name":"Psalms","levels":3,"digit_color":"ffffff","fill_color":"3da35d","bgimg":"meadow"},)"
            R"({"name":"Proverbs","levels":2,"digit_color":"ffffff","fill_color":"3d5da3","bgimg":"meadow"}]}])",
            5);
        s.Run(0.7);
        s.flow->scenes()->SwitchToSelectChapterScene();
        s.Run(1.5);
        s.flow->hub().FinishSeriesAtChapterSelectPage();
        s.Run(1);
        EXPECT_TRUE(s.prefs.HasKey("first_FinishSeries_AtChapterSelectPage"));
        GuideViewController* g = s.flow->guides();
        if (unlock >= 6) {
            EXPECT_EQ(g->currentGuide(), nullptr) << "a player this far needs no lesson";
            continue;
        }
        ASSERT_NE(g->currentGuide(), nullptr);
        EXPECT_EQ(g->currentType(), "FirstCompleteOneScript");
        ASSERT_TRUE(s.Press("SeriesGuideGoButton"));
        s.Run(1);
        EXPECT_EQ(s.View(), SceneType::LevelSelect);
        EXPECT_EQ(g->currentGuide(), nullptr);
        ASSERT_NE(s.stores->info().currentSeries, nullptr);
        EXPECT_EQ(s.stores->info().currentSeries->firstLevelAtSet, 4) << "the second series";
        s.flow->hub().FinishSeriesAtChapterSelectPage();
        s.Run(1);
        EXPECT_EQ(g->currentGuide(), nullptr) << "once per install";
    }
}

TEST_F(GuideSceneTest, TheCoinCounterOpensTheFreeCoinsPopUpOnlyWithAVideoReady) {
    scene.withAds = true;
    scene.lessons = false;
    Boot(5, 5);
    RewardVideoFreeCoinView* panel = Economy(scene).freeCoins;
    ASSERT_NE(panel, nullptr);
    scene.Run(12);  // the ad policy's first check finds the video loaded
    ASSERT_TRUE(scene.ads->isCached());
    EXPECT_FALSE(panel->node()->activeSelf());
    TapOn(Economy(scene).counter.node);
    EXPECT_TRUE(panel->node()->activeSelf());
    EXPECT_EQ(guides().rewardVideoPanel, panel) << "made once, reopened afterwards";
}

// Level 2's grid: the targets in rows 0-2 and LAMP spelled by fillers along row 4.
const std::string kBonusPack =
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Psalm 119:105#Thy word is a LAMP unto my feet, and a light unto my PATH.#WORD;PATH;FEET\n";
const std::string kBonusLayout =
    "WORD,WORD,0,0,1;PATH,PATH,0,1,1;FEET,FEET,0,2,1;"
    "Empty_0,X,4,0,0;Empty_1,X,4,1,0;Empty_2,X,4,2,0;"
    "Empty_3,Q,0,3,0;Empty_4,Q,1,3,0;Empty_5,Q,2,3,0;Empty_6,Q,3,3,0;Empty_7,Q,4,3,0;"
    "Empty_8,L,0,4,0;Empty_9,A,1,4,0;Empty_10,M,2,4,0;Empty_11,P,3,4,0;Empty_12,Q,4,4,0;"
    "Empty_13,Q,0,5,0;Empty_14,Q,1,5,0;Empty_15,Q,2,5,0;Empty_16,Q,3,5,0;Empty_17,Q,4,5,0";

TEST_F(GuideSceneTest, TheFirstBonusWordOfAPlayersLifeBringsItsLessonAtOnce) {
    if (!scene.LoadEnglishBonusList()) WL_CONTENT_MISSING("no built bonus list (build the content target)");
    scene.prefs.SetInt("First_Play_Level_2", 1);  // its own lesson already seen
    scene.Boot(kBonusPack, 2, 2, 1, [&] {
        scene.stores->dictionary().WaitForBuilds();
        scene.prefs.SetString(GameData::SaveLayoutStr(), kBonusLayout);
    });
    log.Attach(scene.flow->guides());
    ASSERT_EQ(Current(), "");
    scene.Swipe({0, 4}, {3, 4});  // LAMP
    EXPECT_EQ(Current(), "FirstFoundBonusWord");
    EXPECT_TRUE(scene.prefs.HasKey("First_onBonusWordReveal"));
    Node* bonusSlot = Economy(scene).buttons.bonusWords->parent();
    EXPECT_TRUE(IsLiftedAboveGuide(bonusSlot));
    scene.Run(2);  // the letters land
    ASSERT_TRUE(scene.Press("BonusWordButton"));
    scene.Run(0.5);
    EXPECT_EQ(Current(), "") << "opening the bonus words ends the lesson";
    EXPECT_FALSE(IsLiftedAboveGuide(bonusSlot));
    EXPECT_EQ(log.seen, (std::vector<std::string>{"+FirstFoundBonusWord", "-FirstFoundBonusWord"}));
}

// One lesson at a time: the level's lesson falls due while the bonus-word lesson shows, and comes
// once that one has gone.
TEST_F(GuideSceneTest, ALessonDueWhileAnotherShowsWaitsForIt) {
    if (!scene.LoadEnglishBonusList()) WL_CONTENT_MISSING("no built bonus list (build the content target)");
    scene.BootHome(kBonusPack, 2, 2);
    log.Attach(scene.flow->guides());
    scene.stores->dictionary().WaitForBuilds();
    scene.prefs.SetString(GameData::SaveLayoutStr(), kBonusLayout);
    scene.Run(0.7);
    scene.flow->scenes()->SwitchToPlayGameScene();
    scene.Run(0.55);
    ASSERT_EQ(scene.Grid()[4].substr(0, 4), "LAMP");
    scene.Swipe({0, 4}, {3, 4});  // LAMP, before the shuffle lesson is due
    ASSERT_EQ(Current(), "FirstFoundBonusWord") << scene.Sounds().back();
    scene.Run(1);
    EXPECT_EQ(Current(), "FirstFoundBonusWord") << "the shuffle lesson waits";
    ASSERT_TRUE(scene.Press("BonusWordButton"));
    scene.Run(0.6);
    EXPECT_EQ(Current(), "") << "the bonus-word list the lesson opened comes first";
    scene.stage->onBack();  // closes the list
    scene.Run(0.6);
    EXPECT_EQ(Current(), "Shuffle");
    EXPECT_EQ(log.seen,
              (std::vector<std::string>{"+FirstFoundBonusWord", "-FirstFoundBonusWord", "+Shuffle"}));
    EXPECT_TRUE(BoardBlocked()) << "the shuffle lesson holds the board as its own";
}

// A word the board could not place has no cells to swipe: the lesson passes over it and still
// ends with the level.
TEST_F(GuideSceneTest, TheFirstLessonSkipsAWordTheBoardCouldNotPlace) {
    const std::string pack =
        "Genesis 1:1#In the beginning GOD made ABCDEFGHIJKLMNOPQRSTU and the "
        "EARTH.#GOD;ABCDEFGHIJKLMNOPQRSTU;"
        "EARTH\n"
        "Psalm 23:1#The LORD is my shepherd; I shall not WANT.#LORD;WANT\n";
    scene.Boot(pack, 1, 1);
    log.Attach(scene.flow->guides());
    ASSERT_EQ(scene.board().wordCells().count("ABCDEFGHIJKLMNOPQRSTU"), 0u) << "too long for any grid";
    ASSERT_EQ(Current(), "FirstEnterGame1");
    auto* handler = PickupedLetterHandler::Instance;
    scene.SwipeWord("GOD");
    EXPECT_EQ(handler->RequestMatchWord, "EARTH");
    scene.SwipeWord("EARTH");
    scene.Run(0.5);
    EXPECT_EQ(Current(), "FirstEnterGame2");
    EXPECT_TRUE(handler->RequestMatchWord.empty());
}

// A lesson of a screen the player leaves goes with it.
TEST_F(GuideSceneTest, TheSeriesLessonGoesWhenItsLiftedButtonLeadsAway) {
    scene.BootHome(testing::kEconomyPack, 5, 5);
    scene.Run(0.7);
    scene.flow->scenes()->SwitchToSelectChapterScene();
    scene.Run(1.5);
    scene.flow->hub().FinishSeriesAtChapterSelectPage();
    scene.Run(1);
    ASSERT_EQ(Current(), "FirstCompleteOneScript");
    std::string shown;
    for (const auto& b : scene.probe().VisibleButtons()) shown += b.name + " ";
    EXPECT_EQ(shown.find("BackButton"), std::string::npos) << "the rest is under the overlay: " << shown;
    ASSERT_NE(shown.find("Series_1_1"), std::string::npos)
        << "the current series' button is lifted: " << shown;
    ASSERT_TRUE(scene.Press("Series_1_1"));
    scene.Run(1);
    EXPECT_EQ(scene.View(), SceneType::LevelSelect);
    EXPECT_EQ(Current(), "");
}

}  // namespace
}  // namespace wl
