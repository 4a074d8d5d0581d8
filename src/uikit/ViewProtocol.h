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
    // A found word is flying to its place: switches wait until it lands.
    virtual void OnWordFlying() = 0;
    virtual void OnWordStopFlying() = 0;
    virtual SceneType presentedScene() const = 0;
    // The presented scene's state (none before the first switch).
    virtual class SceneState* PresentingSceneFSM() const = 0;
};

}  // namespace wl

namespace wl {

// What the shared buttons reach on the presented scene's state: each state implements the
// interfaces of the buttons its screen answers; a button whose interface is missing does nothing.
class SceneState {
  public:
    virtual ~SceneState() = default;
    virtual SceneType type() const = 0;
};
class IBack {
  public:
    virtual ~IBack() = default;
    virtual void OnBackBtnTap() = 0;
};
class IInvite {
  public:
    virtual ~IInvite() = default;
    virtual void OnInviteBtnTap() = 0;
};
class IDic {
  public:
    virtual ~IDic() = default;
    virtual void OnDictionaryBtnTap() = 0;
};
class IHint {
  public:
    virtual ~IHint() = default;
    virtual void OnHintBtnTap() = 0;
};
class IShuffle {
  public:
    virtual ~IShuffle() = default;
    virtual void OnShuffleBtnTap() = 0;
};
class IFan {
  public:
    virtual ~IFan() = default;
    virtual void OnFanBtnTap() = 0;
};
class IBonusWords {
  public:
    virtual ~IBonusWords() = default;
    virtual void OnBonusWordBtnTap() = 0;
};
// The chapter-list button of the home and play screens.
class IChapters {
  public:
    virtual ~IChapters() = default;
    virtual void OnChaptersBtnTap() = 0;
};

}  // namespace wl
