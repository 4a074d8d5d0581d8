/*
 * Decides when banners, interstitials and rewarded videos are shown, and turns the ad bridge's
 * callbacks into events for the game. The constructor sets the bridge up and calls Start, which
 * subscribes to the callbacks and starts the timers; from then on work is driven by those, by
 * level changes and by the Try methods. Progress and time limits come from GameConfig, so nothing
 * new is allowed until it is ready. What must survive a restart is kept in PrefStore: the banner's
 * permission and the last interstitial's time and level.
 */
#include "services/ADClient.h"

#include <algorithm>

#include "content/GUIPrefs.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "engine/Stage.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace wl {

ADClient::ADClient(IConfigUtilityClient& bridge, Stage& stage, GameData& data, GameConfig& config,
                   PrefStore& prefs, Clock& clock, ScreenMeasures screen)
    : bridge_(bridge),
      stage_(stage),
      data_(data),
      config_(config),
      prefs_(prefs),
      clock_(clock),
      screen_(screen),
      timers_(stage.timers()) {
    Created();
    // The banner size is fixed before the bridge starts; it cannot change afterwards.
    bridge_.SetPreferedBannerSize(PreferredBannerSize());
    bridge_.initialize();
    Start();
}

ADClient::~ADClient() {
    // The handlers and timers hold `this`, so they go first; whatever CleanUp sets off in the
    // bridge then finds no subscription of this object.
    subs_.clear();
    timers_.CancelOwner(this);
    bridge_.CleanUp();
}

void ADClient::Start() {
    // The banner rule reads the configuration: the first try waits for it.
    timers_.Steps(this, true).Wait(kBannerDelay).WaitUntil([this] { return config_.Ready; }).Then([this] {
        TryShowBannerAd();
    });
    // Each newly unlocked level may pass the banner's threshold. Repeated tries do no harm, as
    // didShowBannerAd_ lets a single one through.
    subs_.push_back(data_.onUnlockLevelChange.Subscribe([this] { TryShowBannerAd(); }));
    subs_.push_back(bridge_.bannerListener.OnClick.Subscribe([this] { onBannerClick(); }));

    AdListener& reward = bridge_.rewardedListener;
    // The next video loading while one plays must not forget that this one was watched through.
    subs_.push_back(reward.OnSuccess.Subscribe([this] {
        if (!rewardOnScreen_) didWatchRewardVideo_ = false;
    }));
    subs_.push_back(reward.OnFinishWithReward.Subscribe([this] { didWatchRewardVideo_ = true; }));
    subs_.push_back(reward.OnDismiss.Subscribe([this] { OnRewardDismissed(); }));

    bridge_.LoadInterstitial();
    subs_.push_back(bridge_.interstitialListener.OnDismiss.Subscribe([this] {
        if (!bridge_.AdPausesApp()) onPauseByAd(false);
        timers_.After(
            this, kEventDelay, [this] { onInterstitialCompleted(); }, true);
    }));

    // Keeps asking for a rewarded video; LoadReward returns at once while one is known to be
    // ready.
    timers_.Every(
        this, 0, kRewardCheckInterval, [this] { LoadReward(); }, true);
    subs_.push_back(stage_.onResume.Subscribe([this] {
        timers_.After(
            this, kBannerRefocusDelay, [this] { bridge_.ForceUpdateBannerPosition(BannerPosition::Bottom); },
            true);
    }));
}

// 160 dpi counts as one pixel per unit: 1080 pixels at 480 dpi give 1080 / 3 = 360. An unknown dpi
// of 0 is taken as density 1.
int ADClient::ScreenWidthDp() const {
    const float density = screen_.dpi > 0 ? screen_.dpi / 160.0f : 1.0f;
    return static_cast<int>(screen_.widthPixels / density);
}

// Uses the same limit as bannerViewHeight, and the two must change together: a width of 800 still
// gets the 50 banner, 801 the 90 one.
BannerSize ADClient::PreferredBannerSize() const {
    return ScreenWidthDp() > 800 ? BannerSize::Height90 : BannerSize::Height50;
}

int ADClient::bannerViewHeight() const {
    return ScreenWidthDp() > 800 ? 90 : 50;
}

float ADClient::UIBannerAdHeight() const {
    if (testBannerHeight > 0) return testBannerHeight;
    const float density = screen_.dpi > 0 ? screen_.dpi / 160.0f : 1.0f;
    // The height in pixels, never under 150: a 50 banner takes 150 at 480 dpi and 200 at 640 dpi.
    return std::max(density * static_cast<float>(bannerViewHeight()), 150.0f);
}

// Although const, this stores the permission the first time it is earned, and from then on the key
// alone decides, even before the configuration is ready. The level must be above the threshold:
// with afterLevel 5, level 6 is the first to pass.
bool ADClient::ShouldShowBannerAD() const {
    if (prefs_.HasKey(kBannerAllowedKey)) return true;
    // Before the configuration is read its threshold reads 0, which would let every player past.
    if (!config_.Ready) return false;
    if (config_.BannerAds.afterLevel >= data_.UnlockLevel()) return false;
    prefs_.SetInt(kBannerAllowedKey, 1);
    return true;
}

void ADClient::TryShowBannerAd() {
    if (didShowBannerAd_ || !ShouldShowBannerAD()) return;
    didShowBannerAd_ = true;
    onBannerAboutToShow();
    bridge_.ShowBanner(0, BannerPosition::Bottom);
}

bool ADClient::ShouldShowInterstitalAD() const {
    if (!config_.Ready) return false;
    // Unlike the banner's rule, reaching the threshold is enough here: with afterLevel 5, level 5
    // passes.
    if (data_.UnlockLevel() < config_.FullAds.afterLevel) return false;
    // The level order must have moved on by at least 2 since the last interstitial: after one at
    // 7, level 8 is refused and 9 passes. With none stored it counts from 1, so 3 is the first to
    // pass.
    if (data_.LastPlayingLevelOrder() - prefs_.GetInt(kLastInterstitialLevelKey, 1) <= 1) return false;
    if (!prefs_.HasKey(kLastInterstitialTimeKey)) return true;
    const LocalDateTime now = clock_.LocalNow();
    const LocalDateTime last = GUIPrefs::GetDate(prefs_, kLastInterstitialTimeKey, now);
    // Milliseconds to whole seconds. A clock set back gives a negative gap, which stays below any
    // limit of 0 or more.
    const int64_t seconds = (clock_.FromLocal(now) - clock_.FromLocal(last)) / 1000;
    return seconds >= config_.FullAds.timeRestrict;
}

void ADClient::TryShowInterstitalAD() {
    if (!ShouldShowInterstitalAD() || !bridge_.IsInterstitialLoaded(0)) return;
    // Only an interstitial that really showed counts for the next one's gap.
    if (!ShowInterstitialAd()) return;
    GUIPrefs::SetDate(prefs_, kLastInterstitialTimeKey, clock_.LocalNow());
    prefs_.SetInt(kLastInterstitialLevelKey, data_.LastPlayingLevelOrder());
}

bool ADClient::ShowInterstitialAd() {
    // Announced before the bridge is called, so the game already knows the cause when the ad
    // interrupts it; a failed show takes it back.
    onPauseByAd(true);
    if (!bridge_.ShowInterstitial(0)) {
        // A failed show is no ad: the next return to the app is a real one, and nothing is reported.
        LogWarning("interstitial ad failed to show");
        onPauseByAd(false);
        return false;
    }
    Report("FullAdsShow");
    return true;
}

void ADClient::TryShowRewardVideo() {
    // With no video ready this does nothing and raises no event, so a caller waiting for an
    // outcome should check isCached first.
    if (isCached_) ShowRewardAd();
}

bool ADClient::ShowRewardAd() {
    onPauseByAd(true);
    // The state is reset before the show, so callbacks that arrive during it find the right flags.
    // A failed show also uses up the cached state, and the next LoadReward asks the bridge again.
    isCached_ = false;
    didWatchRewardVideo_ = false;
    rewardOnScreen_ = true;
    if (!bridge_.ShowRewardAd()) {
        rewardOnScreen_ = false;
        // Whoever asked for the video hears that it ended without a reward.
        LogWarning("rewarded video failed to show");
        onPauseByAd(false);
        onRewardVideoInterrupted();
        return false;
    }
    Report("RewardAdsShow");
    return true;
}

void ADClient::OnRewardDismissed() {
    rewardOnScreen_ = false;
    if (!bridge_.AdPausesApp()) onPauseByAd(false);
    timers_.After(
        this, kRequestAfterDismiss, [this] { RequestRewardedVideo(); }, true);
    // The result is copied now because the event comes a second later, and by then a newly loaded
    // video may have cleared the flag. A reward counts only if it was reported before the
    // dismissal.
    const bool watched = didWatchRewardVideo_;
    timers_.After(
        this, kEventDelay,
        [this, watched] {
            if (watched) {
                Report("RewardAdsDone");
                onRewardVideoCompleted();
            } else {
                onRewardVideoInterrupted();
            }
        },
        true);
}

void ADClient::LoadReward() {
    if (isCached_) return;
    // The answer comes through a callback. If no video is ready, a load is requested and isCached_
    // stays false, so the next periodic check asks again.
    bridge_.IsRewardLoadedCo([this](bool loaded) {
        if (loaded) {
            LogDebug("ADReward success");
            isCached_ = true;
        } else {
            bridge_.LoadRewardVideo();
            isCached_ = false;
            LogDebug("ADReward fail");
        }
    });
}

void ADClient::Report(const char* event) {
    onReport(event);
}

}  // namespace wl
