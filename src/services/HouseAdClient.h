#pragma once
// The desktop's ad provider behind the ad bridge: house ads of our own, drawn in the game on a
// layer above everything and working offline. The banner is a strip with the verse of the day;
// the interstitial is a full-screen verse card the player can close after a few seconds; the
// rewarded "video" is a short animated passage with a close button, and closing it before its end
// earns nothing. Loads, shows, failures, dismissals and rewards come as the listener events an ad
// SDK raises. Its settings can turn the fill off or make every show fail.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "services/ConfigUtilityClient.h"

namespace wl {

class Files;
class Node;
class RoundedRect;
class Stage;
class Text;

struct HouseVerse {
    std::string reference;
    std::string text;
};

struct HouseAdSettings {
    bool fill = true;             // false: every load fails (no fill)
    bool failShow = false;        // true: every show fails
    float videoSeconds = 15;      // length of the rewarded passage
    float closeAfterSeconds = 3;  // the interstitial's close button waits this long
    float loadSeconds = 0.5f;     // how long a load takes
    float retrySeconds = 10;      // a failed load is tried again after this

    // The "house_ads" object of settings.json ({"fill", "fail_show", "video_seconds",
    // "close_after_seconds"}); defaults for what is missing, a warning for what is wrong.
    static HouseAdSettings Load(wl::Files& files);
    static HouseAdSettings FromJson(const std::string& text);
};

class HouseAdClient : public IConfigUtilityClient {
  public:
    static constexpr int kCanvasOrder = 30;
    static constexpr float kDpScale = 3;  // canvas units per density-independent unit

    // `verse(n)` gives the n-th verse after the verse of the day (0: the verse of the day).
    HouseAdClient(Stage& stage, HouseAdSettings settings, std::function<HouseVerse(int)> verse);
    ~HouseAdClient() override;
    HouseAdClient(const HouseAdClient&) = delete;
    HouseAdClient& operator=(const HouseAdClient&) = delete;

    void SetPreferedBannerSize(BannerSize size) override;
    void initialize() override;
    void LoadInterstitial() override;
    bool IsInterstitialLoaded(int placeid) override;
    bool ShowInterstitial(int placeid) override;
    void ShowBanner(int placeid, BannerPosition position) override;
    void SetBannerVisibility(bool show) override;
    void ForceUpdateBannerPosition(BannerPosition position) override;
    void LoadRewardVideo() override;
    bool IsRewardLoaded() override { return rewardLoaded_; }
    void IsRewardLoadedCo(std::function<void(bool)> callback) override;
    bool ShowRewardAd() override;
    void CleanUp() override;
    bool AdPausesApp() const override { return false; }
    bool OnBackKey() override;
    std::string AdOnScreen() const override;

    // The settings can change while the game runs (the developer panel plays the failure paths).
    HouseAdSettings& settings() { return settings_; }
    float bannerHeight() const;
    bool interstitialClosable() const { return interstitialClosable_; }
    // Closes the full-screen ad on screen, as its close button does (false: none, or not yet).
    bool CloseFullScreenAd();
    Node* canvas() const { return canvas_; }

  private:
    void LoadBanner();
    void BuildBanner();
    void PlaceBanner();
    void BuildInterstitial();
    void BuildVideo();
    void FinishVideo();
    void DismissInterstitial();
    void DismissVideo();
    Node* AddCloseButton(Node* parent, Vec2 position, std::function<void()> onClose);
    HouseVerse Verse(int n) const;

    Stage& stage_;
    HouseAdSettings settings_;
    std::function<HouseVerse(int)> verse_;
    Node* canvas_ = nullptr;
    Node* banner_ = nullptr;
    Node* interstitial_ = nullptr;
    Node* video_ = nullptr;
    Text* videoText_ = nullptr;
    Text* videoTimeLeft_ = nullptr;
    Text* countdown_ = nullptr;
    Node* interstitialClose_ = nullptr;
    BannerSize bannerSize_ = BannerSize::Height50;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    bool initialized_ = false;
    bool bannerRequested_ = false, bannerVisible_ = true;
    bool interstitialLoaded_ = false, interstitialLoading_ = false, interstitialClosable_ = false;
    bool rewardLoaded_ = false, rewardLoading_ = false, rewardEarned_ = false;
    int videosShown_ = 0;
};

}  // namespace wl
