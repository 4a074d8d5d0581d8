/*
 * Switches a screen's canvas on and off and fades its group between the two states. SetView hands
 * over the group, the canvas object and the layer; a step whose pointer is null is skipped.
 * Entrance and exit both put their tweens on the group and first kill what runs there, so the
 * latest call wins.
 */
#include "uikit/ViewController.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/SortingOverride.h"
#include "engine/Stage.h"
#include "engine/Tweening.h"

namespace wl {

void ScreenController::SetView(CanvasGroup* viewCanvasGroup, Node* canvasObject, SortingOverride* canvas) {
    group_ = viewCanvasGroup;
    canvasObject_ = canvasObject;
    canvas_ = canvas;
}

void ScreenController::SetOrder(int order) {
    if (canvas_) canvas_->SetOrder(order);
}

void ScreenController::ViewWillAppear() {
    shown_ = true;
    if (canvasObject_) canvasObject_->SetActive(true);
    // A screen asked to appear again while it is leaving (the same scene presented twice) must
    // not be switched off by the old exit.
    if (group_) stage().tweens().Kill(group_);
    if (navigator_) {
        if (style_.backdrop == ScreenStyle::Backdrop::Show) navigator_->ShowBackgroundCanvas();
        if (style_.backdrop == ScreenStyle::Backdrop::Hide) navigator_->HideBackgroundCanvas();
    }
    BeforeAppear();
    if (!style_.fades) {
        if (group_) group_->SetAlpha(1);
        SetOrder(1);
    } else if (style_.startDelay > 0 && group_) {
        // The delay lives on the group, so a later exit's Kill(group) cancels it too.
        DOFade(group_, group_->alpha(), style_.startDelay)->SetTarget(group_).OnComplete([this] {
            // The tween above goes from the current alpha to the same alpha, so it only counts
            // time; the visible fade begins here.
            StartFadeIn();
        });
    } else {
        // Also taken when a delay is set but there is no group to carry it.
        StartFadeIn();
    }
    OnAppearStarted();
    if (style_.raisesEvents) onViewWillAppear();
}

void ScreenController::StartFadeIn() {
    if (!group_) {
        SetOrder(1);
        AfterAppearFade();
        return;
    }
    DOFade(group_, 1, fadeInDuration)->SetTarget(group_).OnComplete([this] {
        SetOrder(1);
        AfterAppearFade();
    });
}

void ScreenController::ViewWillDisappear() {
    shown_ = false;
    if (group_) stage().tweens().Kill(group_);
    // The canvas object goes off last, since switching it off earlier would cut the fade short.
    auto finish = [this] {
        SetOrder(0);
        if (canvasObject_) canvasObject_->SetActive(false);
        AfterDisappearFade();
    };
    if (!style_.fades || !group_) {
        if (group_ && !style_.fades) group_->SetAlpha(0);
        finish();
    } else {
        DOFade(group_, 0, fadeOutDuration)->SetTarget(group_).OnComplete(finish);
    }
    // With a fade the event goes out while the screen is still visible; without one, finish has
    // already run.
    if (style_.raisesEvents) onViewWillDisappear();
}

}  // namespace wl
