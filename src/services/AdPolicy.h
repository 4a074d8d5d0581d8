#pragma once
// What the screens and the scene flow ask of the ad policy. A run without one shows no ads: no
// banner (height 0), an interstitial is never ready and no rewarded video is ever cached.
#include <string>

#include "engine/Event.h"

namespace wl {

class AdPolicy {
  public:
    virtual ~AdPolicy() = default;
    virtual bool ShouldShowBannerAD() const = 0;
    virtual float UIBannerAdHeight() const = 0;  // canvas units
    // Shows an interstitial if the policy's rules allow one now.
    virtual void TryShowInterstitalAD() = 0;
    // A rewarded video is loaded and ready to show.
    virtual bool isCached() const { return false; }
    // Shows the cached rewarded video; nothing when none is cached. Its end comes as
    // onRewardVideoCompleted (watched to the end) or onRewardVideoInterrupted.
    virtual void TryShowRewardVideo() {}
    // "none", "banner", "interstitial" or "rewarded": the topmost ad the player sees.
    virtual std::string AdOnScreen() const { return "none"; }
    // The back key while a full-screen ad covers the game; true when the ad took it.
    virtual bool OnBackKey() { return false; }

    // What the game hears of its ads; the scene flow relays these to the interface hub and to
    // the pause handling.
    Event<> onBannerAboutToShow;
    // The banner was tapped (the house banner shows the verse of the day).
    Event<> onBannerClick;
    Event<> onInterstitialCompleted;
    Event<> onRewardVideoCompleted;
    Event<> onRewardVideoInterrupted;
    // true: an ad is about to take the screen; false: an ad drawn in the game has closed (so the
    // return from it is no return to the app) or a show failed.
    Event<bool> onPauseByAd;
    // A usage event for the analytics ("FullAdsShow", "RewardAdsShow", "RewardAdsDone").
    Event<std::string> onReport;
};

}  // namespace wl
