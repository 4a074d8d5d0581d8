#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../support/BuiltContent.h"
#include "EconomyFixture.h"
#include "play/DailyReward.h"
#include "screens/UIViewController.h"

// The daily reward through the whole game: only on the day's first launch, the boxes, the reveal,
// the collect, the half-price card, and coins doubled by a video (or not, when it is closed early).

namespace wl {
namespace {

using testing::Economy;
using testing::PlayScene;

float Coins(PlayScene& s) {
    return s.stores->data().CoinBalance();
}

std::vector<std::string> Popups(PlayScene& s) {
    std::vector<std::string> out;
    for (Node* n : s.flow->coordinator()->popups().objects()) out.push_back(n->name());
    return out;
}

bool Visible(PlayScene& s, const std::string& name) {
    for (const auto& b : s.probe().VisibleButtons())
        if (b.name == name) return true;
    return false;
}

// The home screen of a launch on the scene's clock, as the daily reward sees it.
void Launch(PlayScene& s, const std::string& config = testing::kEconomyConfig) {
    s.newDay = true;  // the fixture leaves the day check to the game
    s.configJson = config;
    s.BootHome(testing::kEconomyPack, 1, 1);
    s.Run(2.0);
}

void OpenABox(PlayScene& s, const char* box = "GiftBox_3") {
    ASSERT_TRUE(s.Press(box));
    s.Run(2.5);
}

TEST(DailyRewardDraw, WeightsShareOneThousand) {
    using C = DailyRewardViewController;
    const std::vector<DailyRewardItem> table = {{"coins", 10, 5}, {"coins", 20, 3}, {"coins", 30, 2}};
    struct Case {
        int r, entry;
    };
    for (const Case& c : {Case{0, 0}, Case{499, 0}, Case{500, 1}, Case{799, 1}, Case{800, 2}, Case{999, 2}})
        EXPECT_EQ(C::calculateDailyReward(table, c.r), c.entry) << c.r;
    const std::vector<DailyRewardItem> zero = {{"coins", 10, 0}, {"coins", 20, 1}};
    for (int r : {0, 500, 999})
        EXPECT_EQ(C::calculateDailyReward(zero, r), 1) << "a weight of 0 is never drawn";
    EXPECT_EQ(C::calculateDailyReward({{"coins", 1, 0}, {"coins", 2, 0}}, 700), 0) << "all 0: entry 0";
    EXPECT_EQ(C::calculateDailyReward({{"half", 30, 0.5f}}, 999), 0);
}

// Only the first launch of a calendar day offers the gift; a run that goes past midnight does
// not offer it again, the next launch does.
TEST(DailyRewardSceneTest, OnlyTheFirstLaunchOfADayOffersTheGift) {
    PlayScene scene;
    Launch(scene);
    EXPECT_EQ(Popups(scene), std::vector<std::string>{"DailyRewardPanel"});
    EXPECT_TRUE(Visible(scene, "GiftBox_1") && Visible(scene, "GiftBox_2") && Visible(scene, "GiftBox_3"));
    scene.Shutdown();
    Launch(scene);
    EXPECT_TRUE(Popups(scene).empty()) << "the same day again";
    scene.clock.AdvanceSeconds(24 * 3600);
    scene.Run(3.0);
    EXPECT_TRUE(Popups(scene).empty()) << "midnight passed while the game ran";
    scene.Shutdown();
    Launch(scene);
    EXPECT_EQ(Popups(scene), std::vector<std::string>{"DailyRewardPanel"}) << "the next day's first launch";
}

TEST(DailyRewardSceneTest, CoinsAreCollectedOnce) {
    PlayScene scene;
    Launch(scene);
    const float before = Coins(scene);
    OpenABox(scene, "GiftBox_1");
    EXPECT_FALSE(Visible(scene, "GiftBox_2")) << "the other boxes are gone";
    auto* panel = Economy(scene).dailyReward;
    EXPECT_EQ(panel->parts().rewardText->text(), "+50");
    ASSERT_TRUE(Visible(scene, "CollectButton"));
    EXPECT_FALSE(Visible(scene, "DoubleRewardButton")) << "no video without ads";
    ASSERT_TRUE(scene.Press("CollectButton"));
    EXPECT_FLOAT_EQ(Coins(scene), before + 50);
    panel->TakeReward();
    scene.Run(1.2);
    EXPECT_FLOAT_EQ(Coins(scene), before + 50);
    EXPECT_TRUE(Popups(scene).empty());
    // Shown again within the run: the same reward, spent.
    scene.flow->coordinator()->ShowDailyReward();
    panel->TakeReward();
    EXPECT_FLOAT_EQ(Coins(scene), before + 50);
}

// The headline after a box is picked, in the shipped English texts.
TEST(DailyRewardSceneTest, APickedBoxSaysCongratulations) {
    PlayScene scene;
    if (!scene.LoadBuiltAssets({"LocalizationConfig.json", "Localization/English/Daily.json"}))
        WL_CONTENT_MISSING("the built English texts are missing");
    Launch(scene);
    OpenABox(scene);
    EXPECT_EQ(Economy(scene).dailyReward->parts().msgText->text(), "Congratulations!");
}

TEST(DailyRewardSceneTest, AHalfPriceCardHalvesTheHintForItsMinutes) {
    PlayScene scene;
    std::string config = testing::kEconomyConfig;
    const std::string coins = R"([{"type": "coins", "count": 50, "prob": 1}])";
    config.replace(config.find(coins), coins.size(), R"([{"type": "half_price", "count": 30, "prob": 1}])");
    Launch(scene, config);
    OpenABox(scene);
    auto* panel = Economy(scene).dailyReward;
    EXPECT_TRUE(panel->parts().halfPriceObject->activeSelf());
    EXPECT_EQ(panel->parts().halfPriceText->text(), "10");
    EXPECT_EQ(panel->parts().normalPriceText->text(), "20");
    ASSERT_TRUE(scene.Press("CollectButton"));
    scene.Run(1.2);
    EXPECT_FLOAT_EQ(scene.stores->data().HintCostMultiply(), 0.5f);
    EXPECT_NEAR(static_cast<double>(scene.stores->data().HalfPriceSecondsLeft()), 1800, 2);
    auto dump = nlohmann::json::parse(scene.probe().DumpJson());
    EXPECT_EQ(dump["prices"]["hint"], "10");
    EXPECT_EQ(dump["prices"]["halfPriceLeft"], "30:00");
    scene.clock.AdvanceSeconds(1);
    scene.Run(1.0);
    dump = nlohmann::json::parse(scene.probe().DumpJson());
    EXPECT_EQ(dump["prices"]["halfPriceLeft"], "29:59") << "counting down";
}

// Home left while the gift is still on its way: the gift does not come up over the screen the
// player went to, but when home is next shown, and home keeps its Play and Books buttons.
TEST(DailyRewardSceneTest, HomeLeftBeforeTheGiftBringsItBackWithItsButtons) {
    PlayScene scene;
    scene.newDay = true;
    scene.configJson = testing::kEconomyConfig;
    scene.BootHome(testing::kEconomyPack, 1, 1);
    scene.Run(0.9);  // past the first presentation's switch guard, before the gift's delay ends
    ASSERT_TRUE(Popups(scene).empty());
    ASSERT_TRUE(scene.Press("ChaptersButton"));
    scene.Run(3.0);
    ASSERT_EQ(scene.View(), SceneType::ChapterSelect);
    EXPECT_TRUE(Popups(scene).empty()) << "no gift over the chapters";
    scene.stage->onBack();
    scene.Run(2.0);
    ASSERT_EQ(scene.View(), SceneType::Home);
    EXPECT_EQ(Popups(scene), std::vector<std::string>{"DailyRewardPanel"});
    scene.stage->onBack();  // put away
    scene.Run(6.0);
    EXPECT_TRUE(Popups(scene).empty());
    EXPECT_TRUE(Visible(scene, "PlayButton"));
    EXPECT_TRUE(Visible(scene, "BooksButton"));
    // Away and back again: the gift came once, the buttons stay.
    ASSERT_TRUE(scene.Press("ChaptersButton"));
    scene.Run(2.0);
    scene.stage->onBack();
    scene.Run(0.5);
    EXPECT_TRUE(Visible(scene, "PlayButton"));
    EXPECT_TRUE(Visible(scene, "BooksButton"));
    scene.Run(3.0);
    EXPECT_TRUE(Popups(scene).empty());
}

// Neither the configuration nor its packed default has a reward table: no gift is offered, and
// nothing breaks.
TEST(DailyRewardSceneTest, NoRewardTableNoGift) {
    PlayScene scene;
    std::string config = testing::kEconomyConfig;
    const std::string table = R"([{"type": "coins", "count": 50, "prob": 1}])";
    config.replace(config.find(table), table.size(), "[]");
    Launch(scene, config);
    EXPECT_TRUE(Popups(scene).empty());
    EXPECT_FALSE(Visible(scene, "GiftBox_1"));
    scene.Run(1.0);
    EXPECT_TRUE(Visible(scene, "PlayButton")) << "home goes on";
}

// The day's gift opened, its video to double the coins on screen; the coins before it.
float StartTheVideo(PlayScene& scene) {
    scene.withAds = true;
    scene.adSettings.videoSeconds = 1;
    Launch(scene);
    OpenABox(scene);
    const float before = Coins(scene);
    EXPECT_FALSE(Visible(scene, "DoubleRewardButton")) << "no video ready yet";
    scene.Run(9.0);  // the policy's second check finds the loaded video
    EXPECT_TRUE(scene.ads->isCached());
    EXPECT_TRUE(scene.Press("DoubleRewardButton"));
    scene.Run(0.5);
    EXPECT_EQ(scene.ads->AdOnScreen(), "rewarded");
    EXPECT_FALSE(Visible(scene, "CollectButton")) << "the reward waits for the video";
    return before;
}

class DailyRewardVideoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        before = StartTheVideo(scene);
        ASSERT_FALSE(HasFailure());
    }
    PlayScene scene;
    float before = 0;
};

// 50 coins doubled: 25 from the coin rules for the finished video, 75 from the gift.
TEST_F(DailyRewardVideoTest, AVideoWatchedToTheEndDoublesTheCoins) {
    scene.Run(1.0);
    ASSERT_TRUE(scene.Press("AdCloseButton"));
    scene.Run(1.2);
    EXPECT_FLOAT_EQ(Coins(scene), before + 100);
    EXPECT_EQ(scene.adReports.Count("RewardAdsDone"), 1);
    scene.Run(1.2);
    EXPECT_TRUE(Popups(scene).empty());
}

TEST_F(DailyRewardVideoTest, AVideoClosedEarlyPaysTheCoinsOnce) {
    ASSERT_TRUE(scene.Press("AdCloseButton"));
    scene.Run(1.2);
    EXPECT_FLOAT_EQ(Coins(scene), before + 50);
    EXPECT_EQ(scene.adReports.Count("RewardAdsShow"), 1);
    EXPECT_EQ(scene.adReports.Count("RewardAdsDone"), 0);
    scene.Run(1.2);
    EXPECT_TRUE(Popups(scene).empty());
    EXPECT_FLOAT_EQ(Coins(scene), before + 50);
}

// The video's result comes a second after it closes. A panel put away with back within that
// second, or a game closed while the video plays, still pays what was earned: the coins once for
// a video closed early, twice for one watched to the end, at the next start for a closed game.
TEST(DailyRewardVideoResultTest, ARewardWaitingForItsVideoIsAlwaysPaid) {
    enum class Then { BackTwice, WatchedThenBackTwice, GameClosed };
    struct Case {
        Then then;
        float paid;
    };
    for (const Case& c :
         {Case{Then::BackTwice, 50}, Case{Then::WatchedThenBackTwice, 100}, Case{Then::GameClosed, 50}}) {
        SCOPED_TRACE(static_cast<int>(c.then));
        PlayScene scene;
        const float before = StartTheVideo(scene);
        ASSERT_EQ(scene.ads->AdOnScreen(), "rewarded");
        if (c.then == Then::GameClosed) {
            scene.Shutdown();
            Launch(scene);  // the same day: no gift again
            EXPECT_TRUE(Popups(scene).empty());
        } else {
            if (c.then == Then::WatchedThenBackTwice) scene.Run(1.0);
            scene.stage->onBack();  // closes the video
            scene.Run(0.2);
            EXPECT_EQ(scene.ads->AdOnScreen(), "none");
            scene.stage->onBack();  // puts the panel away before the result comes
            scene.Run(0.2);
            EXPECT_TRUE(Popups(scene).empty());
            scene.Run(3.0);
        }
        EXPECT_FLOAT_EQ(Coins(scene), before + c.paid);
        // Paid once: a restart pays nothing more.
        scene.Shutdown();
        Launch(scene);
        EXPECT_FLOAT_EQ(Coins(scene), before + c.paid);
    }
}

}  // namespace
}  // namespace wl
