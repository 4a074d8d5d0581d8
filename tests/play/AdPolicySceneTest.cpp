#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "../support/EventRecorder.h"
#include "EconomyFixture.h"
#include "content/GUIPrefs.h"
#include "play/RewardVideoFreeCoinView.h"
#include "screens/UIViewController.h"
#include "shell/ApplicationController.h"
#include "uikit/GUIEventHandler.h"

// The ad policy with the house ads behind it, on the whole game: when interstitials are allowed,
// the banner's threshold, the return to the app, no fill, a show that fails, rewarded videos
// watched to the end or closed early, and the free-coins pop-up. The configuration allows
// interstitials from unlocked level 3 with 60 s between them, and the banner above level 4.

namespace wl {
namespace {

using testing::Economy;
using testing::EventRecorder;
using testing::PlayScene;

float Coins(PlayScene& s) {
    return s.stores->data().CoinBalance();
}

class AdPolicySceneTest : public ::testing::Test {
  protected:
    void Launch(int unlock = 1, float videoSeconds = 1) {
        scene.withAds = true;
        scene.adSettings.videoSeconds = videoSeconds;
        scene.adSettings.closeAfterSeconds = 0;
        scene.configJson = testing::kEconomyConfig;
        scene.BootHome(testing::kEconomyPack, 1, unlock);
        recorder.Watch(scene.flow->hub().onRewardVideoCompleted, "completed");
        recorder.Watch(scene.flow->hub().onRewardVideoInterrupted, "interrupted");
        recorder.Watch(scene.flow->hub().onBannerADAboutToShow, "banner");
    }
    // Sets the progress straight in the store, as the rules read it.
    void Progress(int unlock, int lastPlayed) {
        scene.prefs.SetInt(GameData::UnlockLevelKey(), unlock);
        scene.prefs.SetInt(GameData::LastPlayingOrderKey(), lastPlayed);
    }
    void WaitForVideo() {
        scene.Run(10.5);
        ASSERT_TRUE(scene.ads->isCached());
    }
    bool PauseFlag() { return scene.flow->application()->applicationPauseByAd; }
    // The ad over the game, if any (the banner may show below it).
    std::string FullScreen() {
        const std::string ad = scene.ads->AdOnScreen();
        return ad == "banner" ? "none" : ad;
    }
    PlayScene scene;
    EventRecorder recorder;
};

TEST_F(AdPolicySceneTest, InterstitialsFollowTheLevelThresholdTheLevelGapAndTheTimeGap) {
    Launch();
    struct Case {
        const char* what;
        int unlock, lastPlayed;
        std::optional<int> storedLevel;
        std::optional<int> secondsAgo;
        bool allowed;
    };
    const Case cases[] = {
        {"below the threshold", 2, 5, std::nullopt, std::nullopt, false},
        {"first ever, two levels past the default", 3, 3, std::nullopt, std::nullopt, true},
        {"first ever, one level past the default", 3, 2, std::nullopt, std::nullopt, false},
        {"at the last interstitial's level", 10, 10, 10, 600, false},
        {"one level further", 11, 11, 10, 600, false},
        {"two levels further, time passed", 12, 12, 10, 60, true},
        {"two levels further, too soon", 12, 12, 10, 59, false},
    };
    for (const Case& c : cases) {
        Progress(c.unlock, c.lastPlayed);
        if (c.storedLevel)
            scene.prefs.SetInt(ADClient::kLastInterstitialLevelKey, *c.storedLevel);
        else
            scene.prefs.DeleteKey(ADClient::kLastInterstitialLevelKey);
        if (c.secondsAgo) {
            scene.clock.AdvanceSeconds(-*c.secondsAgo);
            GUIPrefs::SetDate(scene.prefs, ADClient::kLastInterstitialTimeKey, scene.clock.LocalNow());
            scene.clock.AdvanceSeconds(*c.secondsAgo);
        } else {
            scene.prefs.DeleteKey(ADClient::kLastInterstitialTimeKey);
        }
        EXPECT_EQ(scene.ads->ShouldShowInterstitalAD(), c.allowed) << c.what;
    }
    // Allowed and loaded: shown, counted for the next one's gaps, reported.
    Progress(12, 12);
    scene.prefs.DeleteKey(ADClient::kLastInterstitialTimeKey);
    scene.ads->TryShowInterstitalAD();
    EXPECT_EQ(scene.ads->AdOnScreen(), "interstitial");
    EXPECT_EQ(scene.prefs.GetInt(ADClient::kLastInterstitialLevelKey, 0), 12);
    EXPECT_TRUE(scene.prefs.HasKey(ADClient::kLastInterstitialTimeKey));
    EXPECT_EQ(scene.adReports.Count("FullAdsShow"), 1);
    EXPECT_FALSE(scene.ads->ShouldShowInterstitalAD()) << "the next one waits";
    // The back key closes it before it reaches the game (no quit from home).
    scene.stage->onBack();
    scene.Run(0.2);
    EXPECT_EQ(scene.ads->AdOnScreen(), "none");
    EXPECT_EQ(scene.View(), SceneType::Home);
}

// Coming back to the app may show an interstitial; coming back after it does not show another,
// and an ad drawn in the game leaves no pause flag behind.
TEST_F(AdPolicySceneTest, ReturningToTheAppShowsAnInterstitialOnlyUnderTheRules) {
    Launch();
    Progress(5, 5);
    scene.stage->onPause();
    scene.stage->onResume();
    EXPECT_EQ(FullScreen(), "none") << "the first return never shows one";
    scene.stage->onPause();
    scene.stage->onResume();
    scene.Run(0.1);
    ASSERT_EQ(scene.ads->AdOnScreen(), "interstitial");
    EXPECT_TRUE(PauseFlag());
    ASSERT_TRUE(scene.Press("AdCloseButton"));
    scene.Run(1.5);
    EXPECT_FALSE(PauseFlag()) << "cleared when the in-game ad closed";
    scene.stage->onPause();
    scene.stage->onResume();
    scene.Run(0.1);
    EXPECT_EQ(FullScreen(), "none");
}

// No fill: nothing is ever loaded, so nothing shows and nothing is stored.
TEST_F(AdPolicySceneTest, WithoutFillNoAdShowsAndNothingIsStored) {
    scene.adSettings.fill = false;
    Launch(6);
    Progress(6, 6);
    scene.Run(11.0);
    scene.ads->TryShowInterstitalAD();
    EXPECT_EQ(scene.ads->AdOnScreen(), "none") << "not even the banner";
    EXPECT_FALSE(scene.prefs.HasKey(ADClient::kLastInterstitialTimeKey));
    EXPECT_FALSE(scene.ads->isCached());
    scene.ads->TryShowRewardVideo();
    EXPECT_TRUE(recorder.log().empty() || recorder.log() == std::vector<std::string>{"banner()"});
    EXPECT_FALSE(Economy(scene).freeCoins->ShowRewardVideoPanel()) << "no free coins without a video";
    // The fill comes back (the developer panel's switch): the next tries load and show.
    scene.houseAds->settings().fill = true;
    scene.Run(21.0);
    EXPECT_TRUE(scene.ads->isCached());
    scene.ads->TryShowInterstitalAD();
    EXPECT_EQ(scene.ads->AdOnScreen(), "interstitial");
}

// A show that fails is no ad: no report, no pause flag, nothing stored, and whoever asked for a
// rewarded video hears at once that it ended without a reward.
TEST_F(AdPolicySceneTest, AShowThatFailsIsReportedAsInterrupted) {
    Launch();
    Progress(6, 6);
    WaitForVideo();
    recorder.Clear();
    scene.houseAds->settings().failShow = true;
    scene.ads->TryShowInterstitalAD();
    EXPECT_EQ(FullScreen(), "none");
    EXPECT_FALSE(scene.prefs.HasKey(ADClient::kLastInterstitialTimeKey));
    EXPECT_EQ(scene.adReports.Count("FullAdsShow"), 0);
    EXPECT_FALSE(PauseFlag());
    const float before = Coins(scene);
    scene.ads->TryShowRewardVideo();
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"interrupted()"});
    EXPECT_EQ(scene.adReports.Count("RewardAdsShow"), 0);
    EXPECT_FALSE(PauseFlag());
    EXPECT_FALSE(scene.ads->isCached());
    scene.Run(2.0);
    EXPECT_FLOAT_EQ(Coins(scene), before);
}

TEST_F(AdPolicySceneTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    Launch();
    WaitForVideo();
    const float before = Coins(scene);
    scene.ads->TryShowRewardVideo();
    EXPECT_EQ(scene.ads->AdOnScreen(), "rewarded");
    EXPECT_FALSE(scene.ads->isCached()) << "a second request waits for the next check";
    EXPECT_EQ(scene.adReports.Count("RewardAdsShow"), 1);
    scene.Run(1.1);
    ASSERT_TRUE(scene.Press("AdCloseButton"));
    scene.Run(0.9);
    EXPECT_TRUE(recorder.log().empty()) << "the policy waits a second after the close";
    scene.Run(0.2);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"completed()"});
    EXPECT_EQ(scene.adReports.Count("RewardAdsDone"), 1);
    EXPECT_FLOAT_EQ(Coins(scene), before + 25) << "the coin rules pay every finished video";

    WaitForVideo();
    scene.ads->TryShowRewardVideo();
    scene.Run(0.5);
    ASSERT_TRUE(scene.Press("AdCloseButton")) << "closed before its end";
    scene.Run(1.2);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"interrupted()"});
    EXPECT_EQ(scene.adReports.Count("RewardAdsDone"), 1);
    EXPECT_FLOAT_EQ(Coins(scene), before + 25);
}

// The banner waits for the unlocked level to pass its threshold, then shows for good: the bottom
// strip makes room, and a later launch shows it again without testing the level.
TEST_F(AdPolicySceneTest, TheBannerComesPastItsLevelAndStays) {
    Launch(4);
    scene.Run(4.0);
    EXPECT_EQ(scene.ads->AdOnScreen(), "none");
    EXPECT_FALSE(scene.ads->ShouldShowBannerAD());
    scene.stores->data().SetUnlockLevel(5);
    scene.Run(1.0);
    EXPECT_EQ(scene.ads->AdOnScreen(), "banner");
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"banner()"});
    Node* strip = scene.flow->coordinator()->BottomViewRect;
    EXPECT_NEAR(strip->anchoredPosition().y, scene.ads->UIBannerAdHeight() - 32.5f, 0.01f);
    scene.Shutdown();
    recorder = EventRecorder();
    Launch(1);
    scene.Run(4.0);
    EXPECT_EQ(scene.ads->AdOnScreen(), "banner") << "allowed for good once passed";
}

// The free-coins pop-up: only while a video is ready; one video per showing; the coins come from
// the coin rules and fly in; an early close credits nothing and closes the pop-up.
TEST_F(AdPolicySceneTest, TheFreeCoinsPopUpPlaysAVideoForItsCoins) {
    Launch();
    RewardVideoFreeCoinView* view = Economy(scene).freeCoins;
    EXPECT_FALSE(view->ShowRewardVideoPanel());
    WaitForVideo();
    ASSERT_TRUE(view->ShowRewardVideoPanel());
    scene.Run(0.6);
    EXPECT_NE(view->parts().msg->text().find("25"), std::string::npos);
    EXPECT_FLOAT_EQ(view->parts().coinRect->anchoredPosition().x, -18);
    const float before = Coins(scene);
    ASSERT_TRUE(scene.Press("WatchVideoButton"));
    ASSERT_EQ(scene.ads->AdOnScreen(), "rewarded");
    view->ShowVideo();
    view->CloseView();
    EXPECT_TRUE(view->node()->activeSelf()) << "the close button does nothing once the video is asked for";
    EXPECT_EQ(scene.adReports.Count("RewardAdsShow"), 1);
    scene.Run(1.1);
    ASSERT_TRUE(scene.Press("AdCloseButton"));
    scene.Run(1.1);
    EXPECT_FLOAT_EQ(Coins(scene), before + 25);
    int coins = 0;
    for (int i = 0; i < view->node()->childCount(); ++i)
        coins += view->node()->child(i)->name() == "RewardCoin";
    EXPECT_EQ(coins, 5);
    scene.Run(1.5);
    EXPECT_FALSE(view->node()->activeSelf()) << "closed 0.75 s after the coins";
    EXPECT_TRUE(scene.flow->coordinator()->popups().empty());

    WaitForVideo();
    ASSERT_TRUE(view->ShowRewardVideoPanel());
    scene.Run(0.6);
    ASSERT_TRUE(scene.Press("WatchVideoButton"));
    ASSERT_TRUE(scene.Press("AdCloseButton"));
    scene.Run(1.2);
    EXPECT_FLOAT_EQ(Coins(scene), before + 25) << "an early close pays nothing";
    scene.Run(0.6);
    EXPECT_FALSE(view->node()->activeSelf());
    // A video watched elsewhere later does not touch the closed pop-up.
    WaitForVideo();
    scene.ads->TryShowRewardVideo();
    scene.Run(1.1);
    ASSERT_TRUE(scene.Press("AdCloseButton"));
    scene.Run(1.2);
    EXPECT_FALSE(view->node()->activeSelf());
    EXPECT_FLOAT_EQ(Coins(scene), before + 50);
}

// The policy looks for the next video every 10 s, also while one plays: a video watched to the
// end still pays when the next one has loaded meanwhile.
TEST_F(AdPolicySceneTest, AVideoWatchedThroughPaysWhenTheNextLoadsMeanwhile) {
    scene.adSettings.loadSeconds = 5;  // the next one loads from the check at 20 s until after the end
    Launch(1, 12);
    WaitForVideo();
    const float before = Coins(scene);
    scene.ads->TryShowRewardVideo();
    scene.Run(15.5);
    ASSERT_TRUE(scene.Press("AdCloseButton"));
    scene.Run(1.2);
    EXPECT_FLOAT_EQ(Coins(scene), before + 25);
}

}  // namespace
}  // namespace wl
