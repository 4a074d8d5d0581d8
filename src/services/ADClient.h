#pragma once
// Decides when ads appear: a banner at the bottom for good once the player is far enough, an
// interstitial between levels and on return to the app (limited by level progress and a time
// gap), and rewarded videos the player asks for. It drives the ad bridge and tells the game what
// happened through the AdPolicy events. One a run: it registers itself as the run's ad policy (a
// second one made while it lives is a duplicate and takes no part in the run's registration).
#include <string>
#include <vector>

#include "base/SingletonComponent.h"
#include "engine/Event.h"
#include "engine/Timers.h"
#include "services/AdPolicy.h"
#include "services/ConfigUtilityClient.h"

namespace wl {

class Clock;
class GameConfig;
class GameData;
class PrefStore;
class Stage;

// The screen in pixels and dots per inch; the game's canvas is a 1080-pixel-wide phone at 480 dpi
// unless told otherwise.
struct AdScreenMeasures {
    float widthPixels = 1080;
    float dpi = 480;
};

class ADClient : public AdPolicy, public SingletonComponent<ADClient> {
  public:
    static constexpr const char* kLastInterstitialTimeKey = "last_Show_Interstital_Time_Key";
    static constexpr const char* kLastInterstitialLevelKey = "last_Show_Interstital_level_Key";
    static constexpr const char* kBannerAllowedKey = "ShowBannerAd_WordSearch";
    static constexpr double kBannerDelay = 3, kRewardCheckInterval = 10;
    static constexpr double kEventDelay = 1, kRequestAfterDismiss = 3, kBannerRefocusDelay = 0.25;

    using ScreenMeasures = AdScreenMeasures;

    ADClient(IConfigUtilityClient& bridge, Stage& stage, GameData& data, GameConfig& config, PrefStore& prefs,
             Clock& clock, ScreenMeasures screen = {});
    ~ADClient() override;
    ADClient(const ADClient&) = delete;
    ADClient& operator=(const ADClient&) = delete;

    // AdPolicy
    bool ShouldShowBannerAD() const override;
    float UIBannerAdHeight() const override;
    void TryShowInterstitalAD() override;
    bool isCached() const override { return isCached_; }
    void TryShowRewardVideo() override;
    std::string AdOnScreen() const override { return bridge_.AdOnScreen(); }
    bool OnBackKey() override { return bridge_.OnBackKey(); }

    void TryShowBannerAd();
    bool ShouldShowInterstitalAD() const;
    bool ShowInterstitialAd();
    bool ShowRewardAd();
    void RequestRewardedVideo() { bridge_.LoadRewardVideo(); }
    void LoadReward();

    // Density-independent width of the screen and what follows from it.
    int ScreenWidthDp() const;
    BannerSize PreferredBannerSize() const;
    int bannerViewHeight() const;

    // The developer panel's banner height test (0: the measured height).
    float testBannerHeight = 0;

    bool didShowBannerAd() const { return didShowBannerAd_; }
    bool didWatchRewardVideo() const { return didWatchRewardVideo_; }
    IConfigUtilityClient& bridge() { return bridge_; }

  private:
    void Start();
    void OnRewardDismissed();
    void Report(const char* event);
    IConfigUtilityClient& bridge_;
    Stage& stage_;
    GameData& data_;
    GameConfig& config_;
    PrefStore& prefs_;
    Clock& clock_;
    ScreenMeasures screen_;
    Timers& timers_;
    bool didShowBannerAd_ = false;
    bool didWatchRewardVideo_ = false;
    bool rewardOnScreen_ = false;  // from the show of a rewarded video to its dismissal
    bool isCached_ = false;
    std::vector<Subscription> subs_;
};

}  // namespace wl
