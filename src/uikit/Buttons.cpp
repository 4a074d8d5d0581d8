/*
 * Gives buttons their press highlight, click bounce, switch look and click sound. Pointer events
 * reach UIViewButton through subscriptions made in Start, and pointerDown_ is what ties the
 * delayed highlight to the press. The animatable button only restarts its carrier objects, and the
 * switch only shows the state it is given.
 */
#include "uikit/Buttons.h"

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/PointerTrigger.h"
#include "engine/Stage.h"
#include "engine/Tweening.h"
#include "services/SoundManager.h"

namespace wl {

void UIViewButton::Start() {
    auto* trigger = node()->GetComponent<PointerTrigger>();
    if (!trigger) {
        trigger = node()->AddComponent<PointerTrigger>();
        trigger->SetControl(true);
    }
    subs_.push_back(trigger->onDown.Subscribe([this](const PointerEventData&) { PointerDown(); }));
    subs_.push_back(trigger->onUp.Subscribe([this](const PointerEventData&) { PointerUp(); }));
    // Read once here, so changing the flag after Start neither adds nor removes the bounce.
    if (ScaleWhenPointerClick)
        subs_.push_back(trigger->onClick.Subscribe([this](const PointerEventData&) { PointerClick(); }));
}

void UIViewButton::PointerDown() {
    pointerDown_ = true;
    if (DelayShowPointerDownImage)
        showTimer_ = Invoke(0.3, [this] { ShowPointerDownImage(); });
    else
        ShowPointerDownImage();
}

void UIViewButton::ShowPointerDownImage() {
    // The press may have ended since the timer was set, so it is checked again here.
    if (pointerDown_ && pointerDownImage) pointerDownImage->SetEnabled(true);
}

void UIViewButton::PointerUp() {
    pointerDown_ = false;
    if (DelayShowPointerDownImage && showTimer_) CancelInvoke(showTimer_);
    showTimer_ = 0;
    if (pointerDownImage) pointerDownImage->SetEnabled(false);
}

void UIViewButton::PointerClick() {
    Node* n = node();
    // A second click within the 0.55 s bounce would otherwise leave two sequences scaling one
    // node; SetTarget below lets Kill find the earlier one.
    stage().tweens().Kill(this);
    auto seq = stage().tweens().NewSequence();
    seq->Append(DOScale(n, 1.25f, 0.3f)).Append(DOScale(n, 1.0f, 0.25f));
    seq->SetTarget(this);
}

namespace {

void Restart(const std::vector<Node*>& objects) {
    for (Node* o : objects) {
        if (!o) continue;
        // Activating an active object changes nothing, so it is switched off first to make its
        // animation start over.
        if (o->activeSelf()) o->SetActive(false);
        o->SetActive(true);
    }
}

}  // namespace

void UIViewAnimatableButton::Enter() {
    Restart(EnterAnimationControlObject);
    didEnter = true;
}

void UIViewAnimatableButton::Evacuate() {
    Restart(EvacuateAnimationControlObject);
    didEnter = false;
}

void UISwitchButton::SetButtonState(bool isOn) {
    on_ = isOn;
    if (knob) knob->SetAnchoredPosition(isOn ? onPosition : offPosition);
    if (onText) onText->SetActive(isOn);
    if (offText) offText->SetActive(!isOn);
}

void AFXButton::Start() {
    // Without a Button on the node by Start, the component stays silent.
    if (auto* button = node()->GetComponent<Button>())
        click_ = button->onClick.Subscribe([this] { OnClickListener(); });
}

void AFXButton::OnClickListener() {
    if (sound_) sound_->PlayUISoundEffect(type_);
}

}  // namespace wl
