#pragma once
// The bridge to an ad provider, as the ad policy drives it: one banner, one interstitial and one
// rewarded video, each with the listener events an ad SDK raises (loaded, failed, shown, clicked,
// dismissed, reward earned). Queries and shows answer at once; loads answer through the events.
#include <functional>
#include <string>

#include "engine/Event.h"

namespace wl {

enum class BannerSize { Smart = 1, Height50 = 2, Height90 = 3 };
enum class BannerPosition { Top = 1, Bottom = 2 };

// The callbacks of one ad unit. OnDismiss is never raised for the banner, OnFinishWithReward only
// for the rewarded video.
struct AdListener {
    Event<> OnSuccess;
    Event<> OnFailure;
    Event<> OnShow;
    Event<> OnClick;
    Event<> OnDismiss;
    Event<> OnFinishWithReward;
};

class IConfigUtilityClient {
  public:
    virtual ~IConfigUtilityClient() = default;

    // Must come before initialize(); later calls are refused with an error in the log.
    virtual void SetPreferedBannerSize(BannerSize size) = 0;
    virtual void initialize() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialLoaded(int placeid) = 0;
    virtual bool ShowInterstitial(int placeid) = 0;  // false: nothing was shown
    virtual void ShowBanner(int placeid, BannerPosition position) = 0;
    virtual void SetBannerVisibility(bool show) = 0;
    virtual void ForceUpdateBannerPosition(BannerPosition position) = 0;
    virtual void LoadRewardVideo() = 0;
    virtual bool IsRewardLoaded() = 0;
    // The same question answered a frame later, as a polled SDK would.
    virtual void IsRewardLoadedCo(std::function<void(bool)> callback) = 0;
    virtual bool ShowRewardAd() = 0;  // false: nothing was shown
    virtual void CleanUp() = 0;

    // Whether an ad on screen takes the whole app to the background (a native SDK opens its own
    // activity), so the return from it comes as a resume. Ads drawn inside the game do not.
    virtual bool AdPausesApp() const = 0;
    // The back key while a full-screen ad covers the game; true when the ad took it.
    virtual bool OnBackKey() { return false; }
    // "none", "banner", "interstitial" or "rewarded": the topmost ad the player sees.
    virtual std::string AdOnScreen() const { return "none"; }

    AdListener bannerListener;
    AdListener interstitialListener;
    AdListener rewardedListener;
};

}  // namespace wl
