/*
 * Waits for the readiness check, shows the stored points as they are, then walks the shown number
 * up to later totals from Update.
 */
#include "play/BrilliancePointText.h"

#include <string>

#include "content/GameData.h"
#include "engine/Text.h"

namespace wl {

void BrilliancePointText::OnEnable() {
    waiting_ = true;
}

void BrilliancePointText::OnDisable() {
    sub_.Reset();
    waiting_ = false;
    stepsLeft_ = remainder_ = 0;
}

void BrilliancePointText::Show(int v) {
    shown_ = v;
    if (pointText_) pointText_->SetText(std::to_string(v));
}

void BrilliancePointText::OnChange() {
    // Measured from the number on screen, so a rise in mid-count replans what is left: 37 becomes
    // ten steps of 3 and a final 7.
    int delta = data_.BrilliancePoint() - shown_;
    if (delta > 9) {
        stepsLeft_ = 10;
        step_ = delta / 10;
        remainder_ = delta % 10;
    } else if (delta > 0) {
        stepsLeft_ = delta;
        step_ = 1;
        remainder_ = 0;
    } else {
        stepsLeft_ = remainder_ = 0;
    }
}

void BrilliancePointText::Update(float) {
    if (waiting_) {
        if (ready_ && !ready_()) return;
        waiting_ = false;
        Show(data_.BrilliancePoint());
        // Subscribing after the first Show makes the starting total appear at once instead of
        // counting up.
        sub_ = data_.onBrilliancePointChange.Subscribe([this] { OnChange(); });
        return;
    }
    if (stepsLeft_ > 0) {
        Show(shown_ + step_);
        --stepsLeft_;
    } else if (remainder_ > 0) {
        Show(shown_ + remainder_);
        remainder_ = 0;
    }
}

}  // namespace wl
