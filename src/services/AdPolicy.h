#pragma once
// What the screens and the scene flow ask of the ad policy. A run without one shows no ads: no
// banner (height 0), and an interstitial is never ready.
namespace wl {

class AdPolicy {
  public:
    virtual ~AdPolicy() = default;
    virtual bool ShouldShowBannerAD() const = 0;
    virtual float UIBannerAdHeight() const = 0;  // canvas units
    // Shows an interstitial if the policy's rules allow one now.
    virtual void TryShowInterstitalAD() = 0;
};

}  // namespace wl
