/*
 * Keeps the back key blocked by setting the flag again from inside its change event; the nested
 * event finds it set, so the loop ends there.
 */
#include "uikit/BackKeyGuard.h"

namespace wl {

void DisableApplicationEscape::OnEnable() {
    guard_.SetDisableEscape(true);
    watch_ = guard_.onDisableEscapeValueChanged.Subscribe([this] {
        if (!guard_.disableEscape()) guard_.SetDisableEscape(true);
    });
}

void DisableApplicationEscape::OnDisable() {
    // The watch goes first, or it would undo the clearing below.
    watch_ = Subscription();
    guard_.EnableEscape();
}

void BackKeyHold::Start(Component& owner, double seconds) {
    // Stops the running hold's timer, which would end the new hold early.
    if (owner_ && timer_) owner_->CancelInvoke(timer_);
    owner_ = &owner;
    guard_.SetDisableEscape(true);
    watch_ = guard_.onDisableEscapeValueChanged.Subscribe([this] {
        if (!guard_.disableEscape()) guard_.SetDisableEscape(true);
    });
    timer_ = owner.Invoke(seconds, [this] { Release(); });
}

void BackKeyHold::Release() {
    if (!watch_.active()) return;
    watch_ = Subscription();
    timer_ = 0;
    guard_.SetDisableEscape(false);
}

}  // namespace wl
