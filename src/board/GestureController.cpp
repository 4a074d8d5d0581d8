/*
 * Turns the primary pointer's presses and releases into the Pressed state and the finger-left
 * event. disableGesture gates both ways in, Down and PointerReleased; popups, a finished level and
 * a closing view set it, and enabling the component clears it.
 */
#include "board/GestureController.h"

#include "board/Board.h"
#include "board/GUILinePath.h"
#include "board/GameEventController.h"
#include "engine/Node.h"
#include "engine/PointerTrigger.h"
#include "engine/Stage.h"
#include "play/PlayGameViewController.h"

namespace wl {

GestureController::~GestureController() {
    board_.Release(this);
}

void GestureController::Awake() {
    auto* trigger = node()->GetComponent<PointerTrigger>();
    if (!trigger) trigger = node()->AddComponent<PointerTrigger>();
    // A second finger neither starts nor ends a swipe.
    fixedSubs_.push_back(trigger->onDown.Subscribe([this](const PointerEventData& e) {
        if (e.primary) Down(e.pointerId);
    }));
    fixedSubs_.push_back(trigger->onUp.Subscribe([this](const PointerEventData& e) {
        if (e.primary) PointerReleased();
    }));
    // These subscriptions last as long as the component, while those made in OnEnable are dropped
    // on disable and made again, so they never pile up.
    auto off = [this] { disableGesture = true; };
    if (auto* events = board_.events()) fixedSubs_.push_back(events->onLevelCompleted.Subscribe(off));
    if (auto* view = board_.view()) fixedSubs_.push_back(view->onViewWillDisappear.Subscribe(off));
}

void GestureController::OnEnable() {
    disableGesture = false;
    enabledSubs_.push_back(onPopupViewOnScreen.Subscribe([this] {
        disableGesture = true;
        Pressed = false;  // the swipe in progress is over; its release will not be heard
    }));
    enabledSubs_.push_back(onPopupViewClear.Subscribe([this] { disableGesture = false; }));
    if (auto* events = board_.events())
        enabledSubs_.push_back(events->onWordCollectCompleted.Subscribe([this] { disableGesture = true; }));
}

void GestureController::OnDisable() {
    enabledSubs_.clear();
    Pressed = false;
}

void GestureController::DisableButtonFor(float delay) {
    disableGesture = true;
    Invoke(delay, [this] { disableGesture = false; });
}

void GestureController::Down(int pointerId) {
    if (disableGesture) return;
    // A press on a control belongs to that control and starts no swipe.
    if (stage().IsPointerOverControl(pointerId)) return;
    Pressed = true;
    // A press beside the letters lets go of a marked first letter.
    if (auto* line = board_.line()) line->ClearTapAnchor();
}

void GestureController::PointerReleased() {
    if (disableGesture) return;
    Pressed = false;
    // When the line path holds a first tap, neither the finger-left event nor the clearing of the
    // selection that follows it is raised, so the tapped letter can wait for a second one.
    if (auto* line = board_.line(); line && line->HoldFirstTap()) return;
    if (auto* events = board_.events()) events->FingerLeftScreen();
}

}  // namespace wl
