/*
 * Turns pointer events into onDown and onClick, with pressed_ and restScale_ carrying the press
 * feedback from down to release.
 */
#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"

namespace wl {

bool Button::IsInteractable() const {
    if (!interactable_) return false;
    for (const Node* n = node(); n; n = n->parent()) {
        auto* g = n->GetComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!g->interactable()) return false;
        // The group's own flag has been checked by now; only the groups above it are skipped.
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

unsigned Button::pointerHandlers() const {
    return kHandlesDown | kHandlesUp | kHandlesClick;
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    // A second press must not record the already scaled size as the resting one.
    if (!pressed_) {
        pressed_ = true;
        restScale_ = node()->localScale();
        if (pressScale_ != 1) node()->SetLocalScale(restScale_ * pressScale_);
    }
    onDown.Raise();
}

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    if (pressScale_ != 1) node()->SetLocalScale(restScale_);
}

void Button::OnPointerUp(PointerEventData&) {
    Release();
}

void Button::OnPointerClick(PointerEventData&) {
    // Checked again, since the button may have been switched off during the press.
    if (!IsInteractable()) return;
    onClick.Raise();
}

void Button::OnDisable() {
    // Restores the scale if the button is disabled while held.
    Release();
}

}  // namespace wl
