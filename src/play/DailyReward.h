#pragma once
// The daily reward: once a day a row of closed gift boxes. The reward is drawn from the
// configuration's weighted table before the pick, so every box holds it; the pick only chooses
// which box opens. Coins are collected (or doubled by watching a rewarded video); a half-price
// card halves the hint price for its minutes.
#include <functional>
#include <string>
#include <vector>

#include "base/OptionalRef.h"
#include "content/GameConfig.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "uikit/ViewProtocol.h"

namespace wl {

class AdPolicy;
class Button;
class CanvasGroup;
class CoinSoundControl;
class GameData;
class GUIEventHandler;
class GUISequenceAnimation;
class LanguageService;
class PrefStore;
class PresentingStack;
class Random;
class RoundedRect;
class Text;

class DailyRewardBox : public Component {
  public:
    void Select();
    void Abandon();
    void FadeOut();

    Event<DailyRewardBox*> onSelectSelfAsDailyReward;
    Event<> onOpenGiftBox;
    std::string reward_type;
    int reward_count = 0;
    float reward_prob = 0;
    Button* btn = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    RoundedRect* giftBoxMask = nullptr;
    Node* selfRect = nullptr;
    GUISequenceAnimation* rotateAnimation = nullptr;
    GUISequenceAnimation* scaleAnimation = nullptr;
};

struct DailyRewardDeps {
    GameConfig& config;
    GameData& data;
    Random& random;
    PresentingStack& stack;
    OptionalRef<AdPolicy> ads = {};  // none: no video, coins are only collected
    GUIEventHandler& hub;            // the rewarded-video events
    LanguageService& language;
    OptionalRef<CoinSoundControl> coinSound = {};  // none: silent coins
    OptionalRef<Node> coinTarget = {};             // the coin counter's coin (none: no coins fly)
    OptionalRef<PrefStore> prefs = {};             // keeps the coins waiting for a video (none: not kept)
};

class DailyRewardViewController : public Component, public IPopupView {
  public:
    struct Parts {
        std::vector<DailyRewardBox*> candicateBoxs;
        Text* msgText = nullptr;
        Text* rewardText = nullptr;
        std::vector<Node*> particleObjects;
        Node* rotateCoinObject = nullptr;
        CanvasGroup* rotateCoinCanvasGroup = nullptr;
        Node* halfPriceObject = nullptr;
        CanvasGroup* halfPriceCanvasGroup = nullptr;
        Text* halfPriceText = nullptr;
        Text* normalPriceText = nullptr;
        Text* halfPriceMessageText = nullptr;
        Node* WatchVideoBtnObject = nullptr;
        Node* CollectBtnRect = nullptr;
        Node* coinGeneratePlace = nullptr;
        Node* coinParticle = nullptr;
    };
    DailyRewardViewController(DailyRewardDeps deps, Parts parts);

    // The weighted draw: the first entry whose running share of 1000 exceeds r (r in [0, 1000));
    // entry 0 when none does.
    static int calculateDailyReward(const std::vector<DailyRewardItem>& table, int r);

    void PickABox(DailyRewardBox* box);
    void openGiftBox();
    void AfterOpenGiftBox();
    void ShowRotateCoin();
    void ShowHalfPriceObject();
    void HideParticle();
    void ShowButton();
    void TakeReward();
    void WatchVideo();
    void CloseView() override { DisableSelf(); }
    void DisableSelf();
    void OnLanguageChanged();

    bool drawn() const { return drawn_; }
    const DailyRewardItem& reward() const { return reward_; }
    bool didClickCollect() const { return didClickCollect_; }
    bool didClickWatchVideo() const { return didClickWatchVideo_; }
    const Parts& parts() const { return p_; }
    float duration = 0.5f;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

  private:
    bool Draw();
    void PayCoins(float coins);
    std::string Localised(const char* key, const char* fallback) const;
    DailyRewardDeps d_;
    Parts p_;
    DailyRewardItem reward_;
    DailyRewardBox* selectedBoxs = nullptr;
    bool drawn_ = false;
    bool didClickCollect_ = false, didClickWatchVideo_ = false;
    bool buttonsShown_ = false;
    std::vector<Subscription> subs_, videoSubs_;
};

// The panel under `canvas` (inactive until the coordinator activates it).
DailyRewardViewController* BuildDailyRewardPanel(Node* canvas, DailyRewardDeps deps);

}  // namespace wl
