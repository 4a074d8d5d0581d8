#pragma once
// Whether a touch that began on the board is in progress, and whether the board takes touches at
// all. Sits on the play view's root so it hears every press and release there; a release ends the
// swipe (the board then judges it). Popups announce themselves through the two popup events.
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class Board;

class GestureController : public Component, public SingleInstance<GestureController> {
  public:
    explicit GestureController(Board& board) : board_(board) { PublishInstance(); }
    ~GestureController() override;
    void disableButtonOnGameComplete() { disableGesture = true; }
    void EnableButton() { disableGesture = false; }
    void DisableButtonFor(float delay);
    // Relay points for whatever shows popups: touches are off while one is on screen.
    void PopupViewOnScreen() { onPopupViewOnScreen(); }
    void PopupViewClear() { onPopupViewClear(); }
    // The primary touch left the screen (cells forward the release of a press they took).
    void PointerReleased();

    bool Pressed = false;
    bool disableGesture = false;
    Event<> onPopupViewOnScreen;
    Event<> onPopupViewClear;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Down(int pointerId);
    Board& board_;
    std::vector<Subscription> fixedSubs_, enabledSubs_;
};

}  // namespace wl
