#pragma once
// A clickable control: onClick fires when a press is released over the same button. Ignores
// clicks while not interactable or under a non-interactable CanvasGroup. Optional press feedback:
// the node scales to pressScale while held.
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class Button : public Component {
  public:
    Event<> onClick;
    Event<> onDown;  // press went down on the button (while interactable)

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;                              // own flag and every CanvasGroup above
    void SetPressScale(float scale) { pressScale_ = scale; }  // 1: no feedback
    bool pressed() const { return pressed_; }

    bool isControl() const override { return true; }
    unsigned pointerHandlers() const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

  protected:
    void OnDisable() override;

  private:
    void Release();
    bool interactable_ = true;
    bool pressed_ = false;
    float pressScale_ = 1;
    Vec2 restScale_{1, 1};
};

}  // namespace wl
