#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "../support/EventRecorder.h"
#include "EconomyFixture.h"
#include "board/GameEventController.h"
#include "board/GamePuzzleWord.h"
#include "board/LinesController.h"
#include "content/PlayerCoinManager.h"
#include "content/WordDictionary.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "play/PowerUpPrices.h"
#include "screens/UIViewController.h"

// The hint, the fan and the shuffle played through their buttons on the whole game: what they
// cost, what they refuse, what they leave on the board and what a restart brings back.

namespace wl {
namespace {

using testing::BootEconomy;
using testing::Economy;
using testing::EventRecorder;
using testing::GreyCells;
using testing::HintedWords;
using testing::PlayScene;

float Coins(PlayScene& s) {
    return s.stores->data().CoinBalance();
}

void Tap(PlayScene& s, const std::string& button) {
    ASSERT_TRUE(s.Press(button)) << button;
    s.Run(0.1);
}

// A cell of the board is upright on screen whatever the board's turn.
bool Upright(const WordGestureReceiver* cell) {
    float a = std::fmod(cell->node()->worldRotation(), 360.0f);
    if (a < 0) a += 360;
    return a < 0.5f || a > 359.5f;
}

TEST(PowerUpSceneTest, HintsMarkTheUnfoundWordsInPassageOrderAndCostTheirPrice) {
    PlayScene scene;
    BootEconomy(scene, 4, 4);
    ASSERT_EQ(scene.play().layout().LayoutString(), testing::kLevel4Layout);
    ASSERT_FLOAT_EQ(Coins(scene), 200);
    Tap(scene, "HintButton");
    EXPECT_FLOAT_EQ(Coins(scene), 180);
    EXPECT_EQ(HintedWords(), std::vector<std::string>{"WORD"});
    EXPECT_NE(scene.Passage().find("<Color=#FFFFFFFF>WORD</Color>"), std::string::npos)
        << "white in the passage";
    // The marker lands on the word's first letter when the particle arrives.
    WordGestureReceiver* first = scene.board().wordCells()["WORD"].front();
    EXPECT_EQ(first->HintColorIndex, -1) << "not before the particle is there";
    scene.Run(1.5);
    EXPECT_NE(first->HintColorIndex, -1);
    Tap(scene, "HintButton");
    EXPECT_EQ(HintedWords(), (std::vector<std::string>{"WORD", "LAMP"}));
    EXPECT_FLOAT_EQ(Coins(scene), 160);
    EXPECT_EQ(scene.stores->data().HintTimes(), 2);
    EXPECT_EQ(scene.prefs.GetString(GameData::HintWordSaveKey()), "WORD,LAMP");
    // A hinted word found: its capsule takes the hint's colour.
    scene.Run(1.5);
    auto* box = LetterGridLayout::Instance->BoxOf("WORD");
    const int hintColor = box->ColorIndex;
    scene.SwipeWord("WORD");
    EXPECT_EQ(scene.board().lines()->WordColorOf("WORD"), hintColor);
}

// Coins short: only the board's failure event; nothing is spent, marked or greyed. The shuffle
// is free and works with no coins at all.
TEST(PowerUpSceneTest, PowerUpsRefusedWhenCoinsAreShortAndTheShuffleIsFree) {
    PlayScene scene;
    BootEconomy(scene, 4, 4);
    EventRecorder events;
    events.Watch(scene.flow->events().OnFailToHint, "OnFailToHint");
    events.Watch(scene.flow->events().OnFailToFan, "OnFailToFan");
    struct Case {
        float coins;
        const char* button;
        std::vector<std::string> log;
    };
    for (const Case& c : {Case{19, "HintButton", {"OnFailToHint()"}},
                          Case{29, "FanButton", {"OnFailToFan()"}}, Case{0, "ShuffleButton", {}}}) {
        scene.stores->data().SetCoinBalance(c.coins);
        Tap(scene, c.button);
        scene.Run(1.2);
        EXPECT_EQ(events.Take(), c.log) << c.button;
        EXPECT_FLOAT_EQ(Coins(scene), c.coins) << c.button;
    }
    EXPECT_TRUE(HintedWords().empty());
    EXPECT_TRUE(GreyCells(scene).empty());
    EXPECT_EQ(scene.stores->data().HintTimes(), 0);
    EXPECT_TRUE(LetterTray::Instance->turned()) << "the shuffle turned the board";
    // Enough coins again: the same buttons work.
    scene.stores->data().SetCoinBalance(20);
    Tap(scene, "HintButton");
    EXPECT_FLOAT_EQ(Coins(scene), 0);
    EXPECT_EQ(HintedWords().size(), 1u);
}

// A lesson's free use costs nothing (also with too few coins) and shows the free badge; the next
// use pays again.
TEST(PowerUpSceneTest, ALessonsFreeUseCostsNothingAndShowsFree) {
    PlayScene scene;
    BootEconomy(scene, 4, 4);
    auto& prices = Economy(scene).buttons;
    scene.stores->data().SetCoinBalance(5);
    prices.hintPrice->GuideFree("Hint");
    prices.fanPrice->GuideFree("Fan");
    auto dump = nlohmann::json::parse(scene.probe().DumpJson());
    EXPECT_EQ(dump["prices"]["hint"], "FREE");
    EXPECT_EQ(dump["prices"]["fan"], "FREE");
    scene.stores->coins().FreeHint = scene.stores->coins().FreeFan = true;
    Tap(scene, "HintButton");
    Tap(scene, "FanButton");
    EXPECT_FLOAT_EQ(Coins(scene), 5);
    EXPECT_FALSE(scene.stores->coins().FreeHint || scene.stores->coins().FreeFan);
    EXPECT_EQ(HintedWords().size(), 1u);
    EXPECT_EQ(GreyCells(scene).size(), 5u);
    prices.hintPrice->OriginalPrice("Hint");
    prices.fanPrice->OriginalPrice("Fan");
    scene.Run(0.1);
    dump = nlohmann::json::parse(scene.probe().DumpJson());
    EXPECT_EQ(dump["prices"]["hint"], "20");
    EXPECT_EQ(dump["prices"]["fan"], "30");
    Tap(scene, "HintButton");
    EXPECT_FLOAT_EQ(Coins(scene), 5) << "no free use left, coins short: refused";
    EXPECT_EQ(HintedWords().size(), 1u);
}

// Once every unfound word is hinted a hint marks nothing: nothing is spent and it does not count
// as a hint used.
TEST(PowerUpSceneTest, AHintWithNoWordLeftToMarkCountsNothing) {
    PlayScene scene;
    BootEconomy(scene, 4, 4);
    for (int i = 0; i < 4; ++i) Tap(scene, "HintButton");
    ASSERT_EQ(HintedWords().size(), 4u);
    ASSERT_FLOAT_EQ(Coins(scene), 120);
    ASSERT_EQ(scene.stores->data().HintTimes(), 4);
    Tap(scene, "HintButton");
    EXPECT_FLOAT_EQ(Coins(scene), 120);
    EXPECT_EQ(scene.stores->data().HintTimes(), 4);
}

// Fourteen fillers: two fans grey five each, the third the last four and the button goes
// non-interactive (the full price each time), a fourth does nothing.
TEST(PowerUpSceneTest, TheFanGreysFiveFillersThenTheRestThenNothing) {
    PlayScene scene;
    BootEconomy(scene, 4, 4);
    Tap(scene, "FanButton");
    EXPECT_EQ(GreyCells(scene).size(), 5u);
    EXPECT_FLOAT_EQ(Coins(scene), 170);
    for (const auto& cell : GreyCells(scene))
        EXPECT_TRUE(cell[0] == '4' || cell.back() == '4' || cell.back() == '5') << cell << " is a filler";
    EXPECT_TRUE(scene.flow->coordinator()->FanBtn->interactable());
    scene.Run(2.5);
    Tap(scene, "FanButton");
    EXPECT_EQ(GreyCells(scene).size(), 10u);
    EXPECT_FLOAT_EQ(Coins(scene), 140);
    EXPECT_TRUE(scene.flow->coordinator()->FanBtn->interactable());
    scene.Run(2.5);
    Tap(scene, "FanButton");
    EXPECT_EQ(GreyCells(scene).size(), 14u);
    EXPECT_FLOAT_EQ(Coins(scene), 110);
    EXPECT_FALSE(scene.flow->coordinator()->FanBtn->interactable());
    EXPECT_FALSE(scene.Press("FanButton")) << "a non-interactive button takes no tap";
    scene.flow->coordinator()->TakeTheFan();
    EXPECT_FLOAT_EQ(Coins(scene), 110);
    // A word over grey letters' neighbours is still found.
    scene.SwipeWord("WORD");
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"WORD"});
}

// On a replayed level the shuffle turns the board and its letters stay upright; leaving and
// coming back shows it upright again, with the turn forgotten. Shuffling twice is upright too.
TEST(PowerUpSceneTest, TheShuffleOnAReplayedLevelIsForgottenWhenTheLevelIsLeft) {
    PlayScene scene;
    BootEconomy(scene, 2, 4);
    Tap(scene, "ShuffleButton");
    scene.Run(1.0);
    EXPECT_TRUE(LetterTray::Instance->turned());
    EXPECT_TRUE(scene.board().lines()->isRotated());
    EXPECT_NEAR(std::fmod(LetterTray::Instance->letterTransform()->localRotation() + 360, 360.0f), 180, 0.5f);
    for (const auto& [p, cell] : scene.board().cells()) EXPECT_TRUE(Upright(cell)) << p.ToString();
    ASSERT_FALSE(scene.Sounds().empty());
    EXPECT_EQ(scene.Sounds().back(), "shuffle");
    scene.SwipeWord("LORD");
    ASSERT_EQ(scene.Found(), std::vector<std::string>{"LORD"});
    scene.flow->scenes()->SwitchToHomeScene();
    scene.Run(1.0);
    scene.Reopen();
    scene.Run(1.5);
    EXPECT_FALSE(LetterTray::Instance->turned());
    EXPECT_FALSE(scene.board().lines()->isRotated());
    EXPECT_NEAR(LetterTray::Instance->letterTransform()->localRotation(), 0, 0.5f);
    // Twice in a row, even the second tap in the middle of the first turn, ends upright.
    Tap(scene, "ShuffleButton");
    scene.Run(0.4);
    Tap(scene, "ShuffleButton");
    scene.Run(1.2);
    EXPECT_FALSE(LetterTray::Instance->turned());
    EXPECT_EQ(scene.prefs.GetInt(GameData::RotateSaveKey(), -1), 0);
    EXPECT_NEAR(std::fmod(LetterTray::Instance->letterTransform()->localRotation() + 360, 360.0f), 0, 0.5f);
    EXPECT_NEAR(LetterTray::Instance->letterTransform()->localScale().x, 1, 0.01f);
    for (const auto& [p, cell] : scene.board().cells()) EXPECT_TRUE(Upright(cell)) << p.ToString();
}

// On the frontier level hints, fan cells and the turned board come back after a restart.
TEST(PowerUpSceneTest, HintsFanCellsAndTheTurnSurviveARestart) {
    PlayScene scene;
    BootEconomy(scene, 4, 4);
    Tap(scene, "HintButton");
    Tap(scene, "FanButton");
    Tap(scene, "ShuffleButton");
    scene.Run(2.5);
    const auto grey = GreyCells(scene);
    const int hintColor = scene.board().wordCells()["WORD"].front()->HintColorIndex;
    ASSERT_NE(hintColor, -1);
    ASSERT_EQ(grey.size(), 5u);
    scene.Shutdown();

    BootEconomy(scene, 4, 4);
    EXPECT_FLOAT_EQ(Coins(scene), 150);
    EXPECT_EQ(GreyCells(scene), grey);
    EXPECT_EQ(HintedWords(), std::vector<std::string>{"WORD"});
    EXPECT_EQ(scene.board().wordCells()["WORD"].front()->HintColorIndex, hintColor)
        << "the marker, in its colour";
    EXPECT_TRUE(LetterTray::Instance->turned());
    for (const auto& [p, cell] : scene.board().cells()) EXPECT_TRUE(Upright(cell)) << p.ToString();
    // The fan goes on from what was left: five more fillers, then the last four, and it is used up.
    Tap(scene, "FanButton");
    EXPECT_EQ(GreyCells(scene).size(), 10u);
    scene.Run(2.5);
    Tap(scene, "FanButton");
    EXPECT_EQ(GreyCells(scene).size(), 14u);
    EXPECT_FALSE(scene.flow->coordinator()->FanBtn->interactable());
    scene.Shutdown();
    BootEconomy(scene, 4, 4);
    EXPECT_FALSE(scene.flow->coordinator()->FanBtn->interactable()) << "nothing left to blow away";
}

// The hint's label halves and counts down while a half-price card runs, and comes back when it
// ends; the fan's label has no half price and no count-down.
TEST(PowerUpSceneTest, TheHintLabelFollowsAHalfPricePeriod) {
    PlayScene scene;
    BootEconomy(scene, 4, 4);
    auto labels = [&scene] {
        auto j = nlohmann::json::parse(scene.probe().DumpJson());
        return j["prices"]["hint"].get<std::string>() + " " +
               j["prices"]["halfPriceLeft"].get<std::string>() + " " + j["prices"]["fan"].get<std::string>();
    };
    EXPECT_EQ(labels(), "20  30");
    scene.stores->data().StartHalfPriceCountdown(120);
    scene.Run(0.2);
    EXPECT_EQ(labels(), "10 02:00 30");
    Tap(scene, "HintButton");
    EXPECT_FLOAT_EQ(Coins(scene), 190);
    scene.clock.AdvanceSeconds(61);
    scene.Run(1.0);
    EXPECT_EQ(labels(), "10 00:59 30");
    scene.clock.AdvanceSeconds(61);
    scene.Run(1.2);
    EXPECT_EQ(labels(), "20  30");
    EXPECT_FALSE(Economy(scene).buttons.hintPrice->parts().countDownObject->activeSelf());
    EXPECT_EQ(Economy(scene).buttons.hintPrice->parts().countDownText->text(), "--:--");
    EXPECT_EQ(Economy(scene).buttons.fanPrice->parts().countDownText->text(), "--:--");
}

// A half-price period runs on the wall clock across a restart, and a second card adds to it.
TEST(PowerUpSceneTest, AHalfPricePeriodOutlivesARestartAndASecondCardExtendsIt) {
    PlayScene scene;
    BootEconomy(scene, 4, 4);
    scene.stores->data().StartHalfPriceCountdown(600);
    scene.Shutdown();
    scene.clock.AdvanceSeconds(300);
    BootEconomy(scene, 4, 4);
    auto label = [&scene] {
        auto j = nlohmann::json::parse(scene.probe().DumpJson());
        return j["prices"]["hint"].get<std::string>() + " " + j["prices"]["halfPriceLeft"].get<std::string>();
    };
    EXPECT_EQ(label(), "10 05:00");
    scene.stores->data().StartHalfPriceCountdown(600);
    scene.Run(0.2);
    EXPECT_EQ(label(), "10 15:00");
    scene.clock.AdvanceSeconds(15 * 60 + 1);
    scene.Run(1.2);
    EXPECT_EQ(label(), "20 ");
}

// The headless dump reads the economy as the player sees it.
TEST(PowerUpSceneTest, TheDumpShowsCoinsPricesTheHalfPriceTheAdAndBonusWords) {
    PlayScene scene;
    scene.withAds = true;
    BootEconomy(scene, 4, 4);
    scene.stores->dictionary().AddWord("ROW");
    scene.stores->data().StartHalfPriceCountdown(600);
    scene.stores->data().SetCoinBalance(1234);
    scene.Run(0.5);
    auto j = nlohmann::json::parse(scene.probe().DumpJson());
    EXPECT_EQ(j["coinsShown"], "1234");
    EXPECT_EQ(j["prices"]["hint"], "10");
    EXPECT_EQ(j["prices"]["fan"], "30");
    EXPECT_EQ(j["prices"]["halfPriceLeft"], "10:00");
    EXPECT_EQ(j["halfPriceSecondsLeft"], 600);
    EXPECT_EQ(j["ad"], "none");
    EXPECT_EQ(j["bonusWords"], std::vector<std::string>{"ROW"});
    EXPECT_EQ(j["bonusWordCounter"], "1");
    scene.Run(10.5);
    scene.ads->TryShowRewardVideo();
    EXPECT_EQ(nlohmann::json::parse(scene.probe().DumpJson())["ad"], "rewarded");
}

}  // namespace
}  // namespace wl
