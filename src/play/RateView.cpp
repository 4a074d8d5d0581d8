/*
 * Runs the rating dialog from opening to closing. A tap on a star records the rating, and Submit()
 * then shakes the stars, opens the store or goes through the screenshot steps to the mail. The
 * mailing_ flag holds off a second submit while those steps run, and each finished path ends in
 * CloseView(), which clears it and takes the node off the presenting stack that OnEnable() put it
 * on.
 */
#include "play/RateView.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "play/FeedbackMail.h"
#include "play/ScreenShotStep.h"
#include "services/InviteToStore.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/PresentingStack.h"

namespace wl {

void RateView::OnEnable() {
    mailing_ = false;
    if (mainViewObj) mainViewObj->SetActive(true);
    if (waitASecondObj) waitASecondObj->SetActive(false);
    if (appearAnimationObject) {
        // Off and on again, because an object that is already active would not be enabled anew and
        // its animation would not restart.
        appearAnimationObject->SetActive(false);
        appearAnimationObject->SetActive(true);
    }
    deps_.stack.Push(node());
}

void RateView::SetStarNumber(int idx) {
    if (idx < 0 || idx >= kStars) return;
    didSelectStar = true;
    // Fills every star up to the tapped one: idx 2 lights stars 0, 1 and 2. The stored rating is
    // this zero-based index, so the top rating is 4.
    for (int i = 0; i < kStars; ++i)
        if (starImages[i]) starImages[i]->SetSprite(i <= idx ? star : noStar);
    rateStar = idx;
}

void RateView::Submit() {
    if (mailing_) return;
    if (!didSelectStar) {
        ShakeStars();
        return;
    }
    deps_.hub.RateCompleted();
    if (rateStar == kStars - 1) {
        ShowInvitationView();
        CloseView();
        return;
    }
    mailing_ = true;
    ScreenShotStep::Callbacks steps;
    // The body has to be gone before the capture and the wait card may come only after it, or
    // either would be in the picture.
    steps.beforeScreenShot = [this] {
        if (mainViewObj) mainViewObj->SetActive(false);
    };
    steps.afterScreen = [this] {
        if (waitASecondObj) waitASecondObj->SetActive(true);
    };
    steps.afterFileCreate = [this] {
        if (waitASecondObj) waitASecondObj->SetActive(false);
        deps_.mail.Send(FeedbackMail::kRateLeadIn);
        CloseView();
    };
    steps.failed = [this] {
        if (waitASecondObj) waitASecondObj->SetActive(false);
        CloseView();
    };
    deps_.screenShot.Run(*this, std::move(steps));
}

void RateView::ShakeStars() {
    Node* last = starRotationController[kStars - 1];
    // The carriers go on and off together, so the last one tells for all of them.
    if (last && last->activeSelf()) return;  // a shake is running
    for (Node* n : starRotationController)
        if (n) n->SetActive(true);
    Invoke(kShakeSeconds, [this] { TurnOffShakeStars(); });
}

void RateView::TurnOffShakeStars() {
    for (Node* n : starRotationController)
        if (n) n->SetActive(false);
}

void RateView::ShowInvitationView() {
    deps_.store.rtUs();
}

void RateView::CloseView() {
    mailing_ = false;
    TurnOffShakeStars();
    deps_.stack.PopMatch(node());
    node()->SetActive(false);
}

}  // namespace wl
