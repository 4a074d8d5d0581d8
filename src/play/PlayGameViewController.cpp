/*
 * Fades the play view in and out and raises the events that its subscribers prepare on.
 * ViewWillAppear switches the node on before raising its event, so subscribers work on an active
 * tree.
 */
#include "play/PlayGameViewController.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/SortingOverride.h"
#include "engine/Stage.h"
#include "engine/Tweening.h"

namespace wl {

void PlayGameViewController::SetView(CanvasGroup* viewCanvasGroup, Node* canvasObject) {
    group_ = viewCanvasGroup;
    canvasObject_ = canvasObject;
}

void PlayGameViewController::ViewWillAppear() {
    shown_ = true;
    if (canvasObject_) canvasObject_->SetActive(true);
    if (group_) {
        // A fade-out still running would end by switching the canvas object off, so it is stopped
        // before the fade-in starts.
        stage().tweens().Kill(group_);
        DOFade(group_, 1, fadeInDuration)->SetTarget(group_).OnComplete([this] {
            if (auto* s = canvasObject_ ? canvasObject_->GetComponent<SortingOverride>() : nullptr)
                s->SetOrder(1);
        });
    }
    onViewWillAppear();
}

void PlayGameViewController::ViewWillDisappear() {
    shown_ = false;
    if (group_) {
        stage().tweens().Kill(group_);
        DOFade(group_, 0, fadeOutDuration)->SetTarget(group_).OnComplete([this] {
            if (auto* s = canvasObject_ ? canvasObject_->GetComponent<SortingOverride>() : nullptr)
                s->SetOrder(0);
            // Switched off only once the fade is done; doing it earlier would cut the fade short.
            if (canvasObject_) canvasObject_->SetActive(false);
        });
    }
    onViewWillDisappear();
}

}  // namespace wl
