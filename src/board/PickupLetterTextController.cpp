/*
 * Shows the letters of the swipe in progress in a coloured pill and ends it according to the
 * result: a quick fade for a new word, a punch in size for one already found, a sideways shake for
 * a wrong one. The letter handler's events drive it. Each of these steps first calls
 * StopAnimation, and a result then leaves a delayed reset whose handle is kept in reset_, so that
 * a new swipe can cancel it.
 */
#include "board/PickupLetterTextController.h"

#include "base/Utf8Text.h"
#include "board/Board.h"
#include "board/GestureController.h"
#include "board/LineColor.h"
#include "board/PickupedLetterHandler.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "play/PlayGameViewController.h"

namespace wl {

void PickupLetterTextController::Awake() {
    if (auto* h = board_.letters()) {
        subs_.push_back(
            h->onPickupWordChange.Subscribe([this](const std::string& w) { UpdatePickupWord(w); }));
        subs_.push_back(
            h->onPickupNewLevelWord.Subscribe([this](const std::string&) { PickupCorrectWord(); }));
        subs_.push_back(
            h->onPickupNewDictionaryWord.Subscribe([this](const std::string&) { PickupCorrectWord(); }));
        subs_.push_back(
            h->onPickupExistedLevelWord.Subscribe([this](const std::string&) { PickupExistedWord(); }));
        subs_.push_back(
            h->onPickupExistedDictionaryWord.Subscribe([this](const std::string&) { PickupExistedWord(); }));
        subs_.push_back(h->onPickupWrongWord.Subscribe([this] { PickupWrongWord(); }));
    }
    if (auto* view = board_.view())
        subs_.push_back(view->onViewWillDisappear.Subscribe([this] { ResetPickupWord(); }));
    PickupLetterTray->SetActive(false);
}

void PickupLetterTextController::OnEnable() {
    // A popup ends the swipe: the picked letters go with it.
    if (auto* gesture = board_.gesture())
        enabledSubs_.push_back(gesture->onPopupViewOnScreen.Subscribe([this] { ResetPickupWord(); }));
}

void PickupLetterTextController::OnDisable() {
    // OnEnable subscribes afresh each time, so keeping the old subscription would make the handler
    // run twice.
    enabledSubs_.clear();
    StopAnimation();
    _pickupWord.clear();
    PickupLetterTray->SetActive(false);
}

bool PickupLetterTextController::shown() const {
    return PickupLetterTray->activeSelf();
}

// Brings the tray back to its resting pose, because a killed tween leaves its target wherever it
// had got to. The alpha is not restored here; SetPickupWord does that.
void PickupLetterTextController::StopAnimation() {
    if (reset_) CancelInvoke(reset_);
    reset_ = 0;
    Node* tray = PickupLetterTray;
    stage().tweens().Kill(tray);
    // The fade has the canvas group as its target, so killing the tray's tweens does not reach it.
    stage().tweens().Kill(canvasGroup);
    tray->SetLocalScale(1);
    tray->SetLocalRotation(0);
    // The saved position means something only during a shake; at other times the tray is left
    // where it is.
    if (shaking_) tray->SetAnchoredPosition(shakeRest_);
    shaking_ = false;
}

void PickupLetterTextController::UpdatePickupWord(const std::string& newWord) {
    textBackground->SetColor(LineColor::GetColorNoAlpha());
    SetPickupWord(newWord);
}

void PickupLetterTextController::SetPickupWord(const std::string& v) {
    StopAnimation();
    _pickupWord = v;
    pickupLetterText->SetText(ToUpperUtf8(v));
    PickupLetterTray->SetActive(!v.empty());
    if (!v.empty()) {
        // A new swipe may cut off the fade of the last word, which would leave the pill half
        // transparent.
        canvasGroup->SetAlpha(1);
        // The pill hugs the letters.
        float w = pickupLetterText->preferredSize().x + 80;
        // Text 40 wide would give 120 and is raised to 140; text 200 wide gives 280. A radius of
        // half the height makes the ends round.
        PickupLetterTray->SetSizeDelta({std::max(w, 140.0f), PickupLetterTray->sizeDelta().y});
        textBackground->SetRadius(PickupLetterTray->sizeDelta().y * 0.5f);
    }
}

void PickupLetterTextController::PickupCorrectWord() {
    StopAnimation();
    // The fade ends just before the reset at 0.1, so the letters are cleared when they can no
    // longer be seen.
    DOFade(canvasGroup, 0, 0.09f)->SetTarget(canvasGroup);
    reset_ = Invoke(0.1, [this] {
        reset_ = 0;
        ResetPickupWord();
    });
}

void PickupLetterTextController::PickupExistedWord() {
    StopAnimation();
    // With less motion the punch is left out, but the word still stays for the half second.
    if (!stage().lessMotion()) DOPunchScale(PickupLetterTray, {0.12f, 0.12f}, 0.4f, 4, 0.5f);
    reset_ = Invoke(0.5, [this] {
        reset_ = 0;
        ResetPickupWord();
    });
}

void PickupLetterTextController::PickupWrongWord() {
    StopAnimation();
    if (!stage().lessMotion()) {
        // StopAnimation has just put back any shake in progress, so this reads the true resting
        // place and not a point in mid-shake.
        shakeRest_ = PickupLetterTray->anchoredPosition();
        shaking_ = true;
        DOPunchPosition(PickupLetterTray, {18, 0}, 0.4f, 8, 0.5f)->OnComplete([this] { shaking_ = false; });
    }
    reset_ = Invoke(0.5, [this] {
        reset_ = 0;
        ResetPickupWord();
    });
}

}  // namespace wl
