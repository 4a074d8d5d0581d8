/*
 * Runs popups from activation to switch-off. Activating a dialog starts its entrance and puts it
 * on the stack; CloseView takes it off and starts the exit, whose end deactivates the node. The
 * shadow's fade is the clock for both phases, so without a shadow they end at once.
 */
#include "uikit/Popups.h"

#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Tweening.h"
#include "uikit/PresentingStack.h"

namespace wl {

namespace {

// The object is switched off first so that switching it on is a new activation even if it was
// already active. Either pointer may be null.
void RestartAnimation(Node* show, Node* hide) {
    if (show) show->SetActive(false);
    if (hide) hide->SetActive(false);
    if (show) show->SetActive(true);
}

}  // namespace

void DimmedDialog::OnEnable() {
    ViewWillAppear();
    if (stack_) stack_->Push(node());
}

void DimmedDialog::ViewWillAppear() {
    closing_ = false;
    closeRequested_ = false;
    if (viewCanvas) viewCanvas->SetAlpha(1);
    // Stays true until the entrance ends; until then CloseView only records the request.
    didCloseSetting_ = true;
    if (BackgroundShadow) {
        stage().tweens().Kill(BackgroundShadow);
        DOFade(BackgroundShadow, shadowAlpha, fadeDuration)->OnComplete([this] {
            // Must be cleared before CloseView is called below, or the request would just be
            // recorded again.
            didCloseSetting_ = false;
            if (appearAnimationObject) appearAnimationObject->SetActive(false);
            if (closeRequested_) CloseView();
        });
    } else {
        didCloseSetting_ = false;
    }
    RestartAnimation(appearAnimationObject, disappearAnimationObject);
}

void DimmedDialog::CloseView() {
    if (closing_) return;
    if (didCloseSetting_) {
        closeRequested_ = true;
        return;
    }
    didCloseSetting_ = true;
    closing_ = true;
    // The stack entry goes when the exit starts, not when the fade ends.
    if (stack_) stack_->PopMatch(node());
    ViewWillDisappear();
}

void DimmedDialog::ViewWillDisappear() {
    // The node is off and closing_ is cleared before onClosed is raised, so a listener finds the
    // dialog fully closed.
    auto done = [this] {
        if (disappearAnimationObject) disappearAnimationObject->SetActive(false);
        node()->SetActive(false);
        closing_ = false;
        onClosed();
    };
    if (BackgroundShadow) {
        stage().tweens().Kill(BackgroundShadow);
        DOFade(BackgroundShadow, 0, fadeDuration)->OnComplete(done);
    }
    if (viewCanvas) DOFade(viewCanvas, 0, fadeDuration);
    RestartAnimation(disappearAnimationObject, appearAnimationObject);
    // With no shadow fade to wait for, the dialog is switched off immediately.
    if (!BackgroundShadow) done();
}

// Unlike DimmedDialog, this one does not use the presenting stack, and its fade values are fixed.
void GUIShadowViewController::OnEnable() {
    if (BackgroundShadow) DOFade(BackgroundShadow, 0.8f, 0.5f);
    RestartAnimation(appearAnimationObject, disappearAnimationObject);
}

void GUIShadowViewController::CloseView() {
    if (BackgroundShadow) DOFade(BackgroundShadow, 0, 0.5f)->OnComplete([this] { node()->SetActive(false); });
    RestartAnimation(disappearAnimationObject, appearAnimationObject);
    if (!BackgroundShadow) node()->SetActive(false);
}

void GuiPopStackView::OnEnable() {
    if (stack_) stack_->Push(node());
}

// Mirrors OnEnable, so switching the panel off by any route also removes its stack entry.
void GuiPopStackView::OnDisable() {
    if (stack_) stack_->PopMatch(node());
}

}  // namespace wl
