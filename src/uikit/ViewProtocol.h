#pragma once
// What every screen and popup of the game speaks: the seven main views, the calls by which the
// scene flow makes a screen appear and leave, the close call of a popup, and what the screens may
// ask of the scene flow. The scene flow sits above the screens; it implements SceneNavigator and
// hands it to each screen it builds, so no screen includes it.
#include <cstdint>

namespace wl {

enum class SceneType : int32_t {
    Home = 0,
    GamePlay = 1,
    GameComplete = 2,
    LevelSelect = 3,
    ChapterSelect = 4,
    BibleSub = 5,
    BibleMon = 6,
    Undefined = 8,
};
inline constexpr int kSceneTypeCount = 9;  // array size for tables indexed by SceneType

// "Home", "GamePlay", ... as the headless dump and the logs name them.
const char* SceneTypeName(SceneType type);

class IViewControllerDelegate {
  public:
    virtual ~IViewControllerDelegate() = default;
    virtual void ViewWillAppear() = 0;
    virtual void ViewWillDisappear() = 0;
};

// A panel shown over a screen that sits on the coordinator's presenting stack. CloseView must be
// safe to run again after the entry has left the stack.
class IPopupView {
  public:
    virtual ~IPopupView() = default;
    virtual void CloseView() = 0;
};

// The dimming backdrop a popup may carry beside itself.
class ICloseView {
  public:
    virtual ~ICloseView() = default;
    virtual void CloseView() = 0;
};

// The requests a screen makes of the scene flow. Switches are refused (silently) during a word
// flight or within the switch guard; the scene flow decides.
class SceneNavigator {
  public:
    virtual ~SceneNavigator() = default;
    virtual void SwitchToHomeScene() = 0;
    virtual void SwitchToPlayGameScene() = 0;
    virtual void SwitchToCompleteGameScene() = 0;
    virtual void SwitchToSelectChapterScene() = 0;
    virtual void SwitchToSelectLevelScene() = 0;
    virtual void SwitchToBibleSubScene() = 0;
    virtual void SwitchToBibleMonScene() = 0;
    // The shared backdrop behind the views.
    virtual void ShowBackgroundCanvas() = 0;
    virtual void HideBackgroundCanvas() = 0;
    virtual void IsLevelCompletedSetToFalse() = 0;
    virtual SceneType presentedScene() const = 0;
};

}  // namespace wl
