#pragma once
// Moving through a screen's buttons with the keyboard: Tab and Shift-Tab step through the
// buttons that take touches now, in reading order (top to bottom, then left to right), a ring
// shows the focused one and Enter or Space presses it, through the same touch path a finger
// takes. Letter keys press the visible button that carries a KeyShortcut for them; a focused
// button with a shortcut shows its key in a tooltip. Escape is the back key and is not handled
// here.
#include <string>
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace wl {

class Button;
class RoundedRect;
class Text;

// Put on a button's node: the letter key (lower-case ASCII) that presses it, and the tooltip
// shown while the button has the keyboard focus (e.g. "Hint (H)").
class KeyShortcut : public Component {
  public:
    KeyShortcut(int key, std::string tooltip) : key(key), tooltip(std::move(tooltip)) {}
    int key;
    std::string tooltip;
};

class KeyboardFocus : public Component, public SingleInstance<KeyboardFocus> {
  public:
    KeyboardFocus() { PublishInstance(); }

    // Whether a button has the focus (Enter and Space are then its).
    bool hasFocus() const { return focused_ != nullptr; }
    Button* focused() const { return focused_; }
    void ClearFocus();
    // Puts the ring on `button` (the page's own focus is on it); none, or one that takes no touch
    // now, clears it.
    void FocusOn(Button* button);
    bool OnKey(int key);
    // The buttons that take a touch at their centre now, in reading order.
    std::vector<Button*> FocusableButtons() const;
    Text* tooltip() const { return tipText_; }
    bool tooltipShown() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(float dt) override;

  private:
    void Step(int delta);
    void Press(Button* button);
    void Follow();
    Button* focused_ = nullptr;
    Node* ring_ = nullptr;
    RoundedRect* ringLook_ = nullptr;
    Node* tip_ = nullptr;
    Text* tipText_ = nullptr;
    std::vector<Subscription> subs_;
};

}  // namespace wl
