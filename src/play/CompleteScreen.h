#pragma once
// The level completion screen: what it needs and the one function that builds it. The scene flow
// calls BuildCompleteScreen once at start-up, registers the controller's scene object for
// SceneType::GameComplete, and hands sun() to the highlight lines as the capsules' target.
#include <functional>

namespace wl {

class AdPolicy;
class Announcer;
class BackgroundControl;
class CoinSoundControl;
class ColorConfig;
class CompleteLevelViewController;
class GameConfig;
class GameData;
class GameInfoHolder;
class GUIEventHandler;
class LanguageService;
class LinesController;
class Node;
class PlayerCoinManager;
class PrefStore;
class SceneNavigator;
class SoundManager;

struct CompleteScreenDeps {
    SceneNavigator* scenes = nullptr;
    GameData& data;
    GameInfoHolder& info;
    GameConfig& config;
    PlayerCoinManager& coins;
    PrefStore& prefs;
    LanguageService* language = nullptr;
    ColorConfig* colors = nullptr;
    SoundManager* sound = nullptr;
    CoinSoundControl* coinSound = nullptr;
    GUIEventHandler* hub = nullptr;  // null: no rate view
    AdPolicy* ads = nullptr;         // null: no interstitial
    BackgroundControl* background = nullptr;
    Node* coinTarget = nullptr;        // the coin counter the reward coins fly to
    LinesController* lines = nullptr;  // the board's capsules that fly into the sun (null: none)
    // How many bonus words the level found (null: none), and the bonus-word credit with its coin
    // flight. The credit pays through CompleteGameView::pending().PayBonusCoins() when its coins
    // land; left null, the waiting bonus coins are paid at once.
    std::function<int()> bonusWordNumber = nullptr;
    std::function<void()> deliverBonusCredit = nullptr;
    std::function<void()> openMainDictionary = nullptr;  // the dictionary button on this screen
    // How far the shared bottom strip stands raised (a banner under it); the next button and the
    // series progress rise with it, clear of the strip's round buttons. Null: never raised.
    std::function<float()> bottomStripLift = nullptr;
    Announcer* announcer = nullptr;  // none: the view's title is not said
};

CompleteLevelViewController* BuildCompleteScreen(Node* canvas, CompleteScreenDeps deps);

}  // namespace wl
