#pragma once
// The free-coins pop-up: it offers the video reward's coins for watching a rewarded video, starts
// the video through the ad policy, flies coins into the coin counter when the video was watched
// to the end, and closes. The coins themselves come from the coin rules, paid for every finished
// video; this view only shows them arrive.
#include <vector>

#include "base/OptionalRef.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "uikit/ViewProtocol.h"

namespace wl {

class AdPolicy;
class CoinSoundControl;
class GameConfig;
class GUIEventHandler;
class LanguageService;
class PresentingStack;
class Random;
class Text;

struct FreeCoinsDeps {
    GameConfig& config;
    PresentingStack& stack;
    OptionalRef<AdPolicy> ads = {};  // none: no video to offer
    GUIEventHandler& hub;
    LanguageService& language;
    OptionalRef<CoinSoundControl> coinSound = {};  // none: silent coins
    Random& random;
    OptionalRef<Node> coinTarget = {};  // the coin counter's coin ("CoinTarget")
};

class RewardVideoFreeCoinView : public Component, public IPopupView {
  public:
    static constexpr float kIconY = 38.6f;
    struct Parts {
        ICloseView* closeViewHandler = nullptr;
        Node* coinGeneratePlace = nullptr;
        Text* msg = nullptr;
        Text* amount = nullptr;
        Node* coinRect = nullptr;
    };
    RewardVideoFreeCoinView(FreeCoinsDeps deps, Parts parts) : d_(deps), p_(parts) {}

    // Where the coin icon after an amount of `v` coins sits; `current` when the amount is out of
    // the table's range.
    static float CoinIconX(float v, float current);

    // Opens the pop-up while a rewarded video is ready; false (nothing shown) otherwise.
    bool ShowRewardVideoPanel();
    void setupMsg();
    void ShowVideo();
    void CloseView() override;
    void CloseAnyway();
    void PlayCoinAnimation();
    bool didClose() const { return didClose_; }
    bool didShowVideo() const { return didShowVideo_; }
    const Parts& parts() const { return p_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    FreeCoinsDeps d_;
    Parts p_;
    bool didClose_ = false, didShowVideo_ = false;
    std::vector<Subscription> subs_;
};

// The pop-up under `canvas`, inactive until ShowRewardVideoPanel.
RewardVideoFreeCoinView* BuildFreeCoinsPanel(Node* canvas, FreeCoinsDeps deps);

}  // namespace wl
