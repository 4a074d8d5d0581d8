#pragma once
// The developer panel, shown only in developer mode (the --developer switch): coins, an
// interstitial on demand, every level unlocked, a whole word revealed, the next and previous
// level, the free-coins pop-up and the daily gift, the house ads' fill and failure switches, the
// banner height test and the screen's dots per inch. Developer mode also makes the T key reveal a
// whole word on the board and the Q key save a screenshot.
#include <functional>
#include <string>
#include <vector>

#include "base/OptionalRef.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class ADClient;
class GameData;
class GameInfoHolder;
class GUIEventHandler;
class Board;
class HouseAdClient;
class LevelData;
class SceneNavigator;
class Text;

struct DeveloperPanelDeps {
    GameData& data;
    GameInfoHolder& info;
    LevelData& levels;
    SceneNavigator& scenes;
    GUIEventHandler& hub;
    Board& board;
    OptionalRef<ADClient> ads = {};            // none: the ad buttons do nothing
    OptionalRef<HouseAdClient> houseAds = {};  // none: no fill and failure switches
    std::function<bool()> openFreeCoins;       // false when no video is ready
    std::function<void()> openDailyReward;
    float dpi = 0;  // the screen's dots per inch; 0: not known
};

class TestMode : public Component {
  public:
    static constexpr int kCoins = 500;
    explicit TestMode(DeveloperPanelDeps deps) : d_(std::move(deps)) {}

    void Add100000Coin();
    void PlayInterisitalAD();
    void UnlockToLastLevel();
    void HintAWord();
    // Saves the frame as ScreenShot<n>_ScreenShot.png in the data folder, n counting up.
    void ScreenShot();
    // Steps by the whole number in the first selection field (1 when it holds none).
    void NextLevel();
    void NextLevel(int step);
    // Destroys the selection fields 0.5 s later.
    void RemoveSelection();
    void PreviousLevel();
    void OpenFreeCoins();
    void OpenDailyReward();
    void ToggleAdFill();
    void ToggleAdFailure();
    void NextBannerHeight();
    void Toggle();
    // The switches' captions follow their state.
    void Refresh();

    Node* panel = nullptr;
    Text* fillText = nullptr;
    Text* failText = nullptr;
    Text* bannerText = nullptr;
    Text* statusText = nullptr;
    // The input fields (each with its keys); the first one's text is the step of NextLevel.
    std::vector<Node*> selection;

  protected:
    void Awake() override;

  private:
    void SelectAndPlay(int order);
    DeveloperPanelDeps d_;
    Subscription keySub_;
};

// The panel under `canvas` (its own layer, above the game's popups).
TestMode* BuildDeveloperPanel(Node* canvas, DeveloperPanelDeps deps);

}  // namespace wl
