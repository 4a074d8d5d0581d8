#pragma once
// Small behaviours attached to the interface's buttons: press feedback (UIViewButton), sliding in
// and out on command (UIViewAnimatableButton), the look of an on/off switch (UISwitchButton) and a
// click sound (AFXButton).
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace wl {

class Graphic;
class SoundManager;
class Text;
enum class UIAFX;

// A highlight while the button is held (after 0.3 s unless told otherwise) and a bounce on click.
class UIViewButton : public Component {
  public:
    Graphic* pointerDownImage = nullptr;
    bool ScaleWhenPointerClick = true;
    bool DelayShowPointerDownImage = true;

    void PointerDown();
    void PointerUp();
    void PointerClick();
    void ShowPointerDownImage();
    bool pointerDown() const { return pointerDown_; }

  protected:
    void Start() override;

  private:
    bool pointerDown_ = false;
    TimerId showTimer_ = 0;
    std::vector<Subscription> subs_;
};

// Enter() restarts the animations of the enter objects, Evacuate() those of the evacuate objects;
// the animations decide where the button ends up.
class UIViewAnimatableButton : public Component {
  public:
    std::vector<Node*> EnterAnimationControlObject;
    std::vector<Node*> EvacuateAnimationControlObject;

    void Enter();
    void Evacuate();
    bool didEnter = false;
};

class UISwitchButton : public Component {
  public:
    Node* knob = nullptr;
    Vec2 onPosition{}, offPosition{};
    Node* onText = nullptr;
    Node* offText = nullptr;
    void SetButtonState(bool isOn);
    bool isOn() const { return on_; }  // as last set

  private:
    bool on_ = false;
};

class AFXButton : public Component {
  public:
    AFXButton(SoundManager* sound, UIAFX type) : sound_(sound), type_(type) {}
    void OnClickListener();

  protected:
    void Start() override;

  private:
    SoundManager* sound_;
    UIAFX type_;
    Subscription click_;
};

}  // namespace wl
