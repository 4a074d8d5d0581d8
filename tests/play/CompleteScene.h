#pragma once
// The completion screen built on the test doubles over a pack of 15 levels (series "Psalms" of
// 12, then "Proverbs" of 3), with the coin counter it flies coins to, a recording scene
// navigator and a recording ad policy. Complete() records a completion the way the level-complete
// event does; Show() presents the screen the way the scene flow does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/DoublesPlatform.h"
#include "board/Board.h"
#include "content/ContentStores.h"
#include "engine/Stage.h"
#include "play/CoinCounter.h"
#include "services/AdPolicy.h"
#include "uikit/ViewProtocol.h"

namespace wl {
class BackgroundControl;
class CoinSoundControl;
class CompleteGameView;
class CompleteLevelViewController;
class GUIEventHandler;
class LinesController;
class SoundManager;
}  // namespace wl

namespace wl::testing {

// Records the switches asked for; refuses them while `refuse` is set, as the scene flow does
// within its switch guard.
class RecordingNavigator : public SceneNavigator {
  public:
    void SwitchTo(SceneType t) override { Ask(t); }
    void ShowBackgroundCanvas() override { ++backdropShown; }
    void HideBackgroundCanvas() override { ++backdropHidden; }
    void IsLevelCompletedSetToFalse() override {}
    void OnWordFlying() override {}
    void OnWordStopFlying() override {}
    SceneType presentedScene() const override { return presented; }
    SceneState* PresentingSceneFSM() const override { return nullptr; }

    std::vector<SceneType> asked;  // every request, accepted or not
    SceneType presented = SceneType::GamePlay;
    bool refuse = false;
    int backdropShown = 0, backdropHidden = 0;

  private:
    void Ask(SceneType t) {
        asked.push_back(t);
        if (!refuse) presented = t;
    }
};

class RecordingAds : public AdPolicy {
  public:
    bool ShouldShowBannerAD() const override { return false; }
    float UIBannerAdHeight() const override { return 0; }
    void TryShowInterstitalAD() override { ++interstitialsAsked; }
    int interstitialsAsked = 0;
};

class CompleteScene : public DoublesPlatform {
  public:
    static constexpr float kStartCoins = 200, kSeriesReward = 50, kBonusPerWord = 5;
    CompleteScene();
    ~CompleteScene();

    // Builds the game on the store as earlier boots left it (PayPendingRewards runs first, as at
    // start-up). `bonusWords` is what the bonus-word count answers.
    void Boot(int bonusWords = 0, bool configReady = true);
    // Tears it down; the store survives, as on a restart.
    void Shutdown();
    void Run(double seconds);
    // `order` is completed with `unlock` as the highest unlocked level.
    void Complete(int order, int unlock);
    void Show();
    // A tap through the stage on the node's centre.
    void Tap(Node* node);
    void TapNext();

    CompleteGameView& view() const;
    // The completion view's parts, in the order they come in.
    enum Part { kHeader, kSun, kProgress, kNext };
    Node* Object(Part part) const;
    bool Shown(Part part) const;
    float Coins() const;
    std::vector<std::string> Sounds(int channel = -1) const;
    int ratingsOpened = 0;
    int bonusCredits = 0;

    RecordingNavigator navigator;
    RecordingAds ads;
    // A board of the highlight lines alone (made by hand), whose capsules fly into the sun.
    Board board;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<ContentStores> stores;
    std::unique_ptr<SoundManager> sound;
    std::unique_ptr<CoinSoundControl> coinSound;
    std::unique_ptr<GUIEventHandler> hub;
    LinesController* lines = nullptr;
    BackgroundControl* background = nullptr;
    CoinCounter counter;
    CompleteLevelViewController* controller = nullptr;
    float paidAtStart = 0;

  private:
    std::vector<Subscription> subs_;
    bool booted_ = false;
};

}  // namespace wl::testing
