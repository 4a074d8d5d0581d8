#pragma once
// The first screen of every run: the game's name over an illustrated morning, and a big play
// button whose caption reads "PLAY" until the player has started once and the newest unlocked
// level afterwards. The play button continues at that level, or opens the chapter selection once
// every level is done. The screen also starts the launch popup check.
#include <vector>

#include "base/OptionalRef.h"
#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "uikit/ViewController.h"

namespace wl {

class AnalyticsSink;
class Button;
class GameData;
class GameInfoHolder;
class LanguageService;
class LevelData;
class PrefStore;
class Random;
class SoundManager;
class Text;
class UIViewController;

struct HomeScreenDeps {
    SceneNavigator& scenes;
    GameData& data;
    GameInfoHolder& info;
    LevelData& levels;
    LanguageService& language;
    PrefStore& prefs;
    UIViewController& coordinator;
    OptionalRef<AnalyticsSink> analytics = {};  // none: nothing is reported
    OptionalRef<SoundManager> sound = {};       // none: the play button is silent
    OptionalRef<Random> ambientRandom = {};     // times the bird flocks; none: a still morning scene
};

class HomeViewController : public ScreenController, public SingleInstance<HomeViewController> {
  public:
    HomeViewController(SceneNavigator* scenes, PrefStore* prefs, UIViewController* coordinator,
                       AnalyticsSink* analytics);

    Node* BGCanvas = nullptr;
    Node* BgImageObj = nullptr;
    std::vector<Node*> waitForPresentObjects;

    void EnableAllWaitForPresentObjects();
    void DisableAllWaitForPresentObjects();
    void ResetCanvasGroupAlpha();

  protected:
    void OnCreate() override;
    void BeforeAppear() override;
    void OnAppearStarted() override;
    void AfterAppearFade() override;
    void AfterDisappearFade() override;

  private:
    PrefStore* prefs_;
    UIViewController* coordinator_;
    AnalyticsSink* analytics_;
};

class HomeViewManager : public Component {
  public:
    HomeViewManager(HomeScreenDeps deps, Button* playBtn, Text* levelText);
    void Play();
    void EnablePlayBtn();
    void SetCaption();
    bool playBtnClick = false;

  protected:
    void OnEnable() override;
    void Start() override;

  private:
    HomeScreenDeps deps_;
    Button* playBtn_;
    Text* LevelText;
    Subscription click_, language_;
};

// Builds the home view on `canvas` (inactive until the scene flow shows it).
HomeViewController* BuildHomeScreen(Node* canvas, const HomeScreenDeps& deps);

}  // namespace wl
