#pragma once
// What every screen and popup of the game speaks: the main views (uikit/SceneTable.h), the calls by which the
// scene flow makes a screen appear and leave, the close call of a popup, and what the screens may
// ask of the scene flow. The scene flow sits above the screens; it implements SceneNavigator and
// hands it to each screen it builds, so no screen includes it.
#include <cstdint>

#include "uikit/SceneTable.h"

namespace wl {

enum class SceneType : int32_t {
#define WL_SCENE_ENUM(type, value, ...) type = value,
    WL_SCENE_TABLE(WL_SCENE_ENUM)
#undef WL_SCENE_ENUM
        Undefined = 8,
};
inline constexpr int kSceneTypeCount = static_cast<int>(SceneType::Undefined) + 1;  // for tables by SceneType

// "Home", "GamePlay", ... as the headless dump and the logs name them.
const char* SceneTypeName(SceneType type);
// The view name the store keeps while the scene is presented ("HomeView", ...); "" for none.
const char* SceneViewName(SceneType type);
// The name of the scene's canvas ("HomeCanvas", ...); "" for none.
const char* SceneCanvasName(SceneType type);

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
    virtual void SwitchTo(SceneType type) = 0;
    // SwitchToHomeScene(), SwitchToPlayGameScene(), ...: one a scene, by name.
#define WL_SCENE_SWITCH(type, value, name, view, canvas, method, ...) \
    void method() {                                                   \
        SwitchTo(SceneType::type);                                    \
    }
    WL_SCENE_TABLE(WL_SCENE_SWITCH)
#undef WL_SCENE_SWITCH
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
