#pragma once
// ScreenController, the one base of every screen controller (apart from the coordinator,
// UIViewController, which holds the shared buttons): the entrance and exit fades of the screen's canvas
// group, the drawing order raised while the screen is shown, the appear and disappear events, and
// what the screen does with the shared backdrop. The screens differ only in their ScreenStyle and
// in the hooks they override; none of them writes its own fade.
#include "engine/Component.h"
#include "engine/Event.h"
#include "uikit/ViewProtocol.h"

namespace wl {

class CanvasGroup;
class SortingOverride;

struct ScreenStyle {
    enum class Backdrop { Show, Hide, Untouched };
    Backdrop backdrop = Backdrop::Show;  // asked of the scene flow when the screen appears
    float startDelay = 0;                // wait before the entrance fade starts
    bool fades = true;                   // false: shown and hidden at once
    bool raisesEvents = true;            // the scripture views have no appear events
};

class ScreenController : public Component, public IViewControllerDelegate {
  public:
    ScreenController(SceneNavigator* navigator, ScreenStyle style) : navigator_(navigator), style_(style) {}

    // The group that fades, the canvas object hidden after the exit, the layer raised while shown.
    void SetView(CanvasGroup* viewCanvasGroup, Node* canvasObject, SortingOverride* canvas);

    void ViewWillAppear() override;
    void ViewWillDisappear() override;
    // From the start of the entrance to the start of the exit.
    bool shown() const { return shown_; }
    Node* canvasObject() const { return canvasObject_; }

    float fadeInDuration = 0.5f;
    float fadeOutDuration = 0.5f;
    Event<> onViewWillAppear;
    Event<> onViewWillDisappear;

  protected:
    SceneNavigator* navigator() const { return navigator_; }
    // Before the entrance fade starts and the appear event is raised.
    virtual void BeforeAppear() {}
    // After the fade has started, before the appear event.
    virtual void OnAppearStarted() {}
    virtual void AfterAppearFade() {}
    // When the exit is over (the canvas object has just been switched off).
    virtual void AfterDisappearFade() {}

  private:
    void StartFadeIn();
    void SetOrder(int order);
    SceneNavigator* navigator_;
    ScreenStyle style_;
    CanvasGroup* group_ = nullptr;
    Node* canvasObject_ = nullptr;
    SortingOverride* canvas_ = nullptr;
    bool shown_ = false;
};

}  // namespace wl
