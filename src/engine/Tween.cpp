/*
 * Plays one tween along its own timeline. Step adds the frame's time to the position, GoTo splits
 * that into a loop number and a place within the loop, and ApplyAt hands the resulting progress to
 * the property callback. The start value is captured once, when GoTo first gets past the delay. A
 * tween on its own ends for good in Finish, while one in a sequence is only marked completed, so
 * that it can be moved back and played again. Setters return shared_from_this, so a shared_ptr
 * must already own the tween.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

namespace wl {

Tween::Tween(float duration, Capture capture, Apply apply)
    : duration_(std::max(0.0f, duration)), capture_(std::move(capture)), apply_(std::move(apply)) {}

Tween::Tween(float duration, Capture capture, ApplyRaw applyRaw)
    : duration_(std::max(0.0f, duration)), capture_(std::move(capture)), applyRaw_(std::move(applyRaw)) {}

TweenRef Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}
TweenRef Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}
TweenRef Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return shared_from_this();
}
TweenRef Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return shared_from_this();
}
TweenRef Tween::SetTarget(const void* target) {
    target_ = target;
    return shared_from_this();
}
TweenRef Tween::OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return shared_from_this();
}
TweenRef Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return shared_from_this();
}
TweenRef Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return shared_from_this();
}
TweenRef Tween::OnKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return shared_from_this();
}

// A delay of 0.5 with three loops of 2 seconds gives 6.5.
float Tween::fullDuration() const {
    return delay_ + duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
}

void Tween::EnsureStarted() {
    if (started_) return;
    started_ = true;
    if (capture_) capture_();
    if (onStart_) onStart_();
}

// A zero duration counts as progress 1. With Yoyo the odd loops run backwards: 0.5 s into loop 1
// of a 2 s tween, 0.25 becomes 0.75.
void Tween::ApplyAt(float loopPosition, int loopIndex) {
    float p = duration_ > 0 ? loopPosition / duration_ : 1;
    if (loopType_ == LoopType::Yoyo && loopIndex % 2 == 1) p = 1 - p;
    if (applyRaw_)
        applyRaw_(p, ease_);
    else if (apply_)
        apply_(Evaluate(ease_, p));
}

// Before the start there is no captured value to go back to, so nothing is written.
void Tween::Rewind() {
    if (started_) ApplyAt(0, 0);
}

void Tween::Finish() {
    // The flags go first so that a callback killing or completing the tween again does nothing.
    killed_ = true;
    completed_ = true;
    auto keep = shared_from_this();
    if (onComplete_) onComplete_();
    if (onKill_) onKill_();
}

void Tween::GoTo(float position) {
    if (killed_) return;
    position_ = std::max(0.0f, position);
    if (position_ < delay_) {
        if (inSequence_ && started_) {  // a sequence went back past this tween's start
            Rewind();
            completed_ = false;
        }
        return;
    }
    auto keep = shared_from_this();  // callbacks may drop the last outside reference
    EnsureStarted();
    // OnStart may have killed the tween.
    if (killed_) return;
    float t = position_ - delay_;
    bool infinite = loops_ < 0 && duration_ > 0;
    float total = duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
    if (!infinite && t >= total) {
        // Applies the exact end, not the last frame's overshoot; two Yoyo loops finish on index 1
        // and so at the start value.
        ApplyAt(duration_, (loops_ < 0 ? 1 : loops_) - 1);
        if (onUpdate_) onUpdate_();
        if (inSequence_) {
            if (!completed_) {
                completed_ = true;
                if (onComplete_) onComplete_();
            }
        } else {
            Finish();
        }
        return;
    }
    if (inSequence_) completed_ = false;
    // With a duration of 2, t = 5 is loop 2 at position 1.
    int loop = duration_ > 0 ? static_cast<int>(std::floor(t / duration_)) : 0;
    ApplyAt(t - static_cast<float>(loop) * duration_, loop);
    if (onUpdate_ && !killed_) onUpdate_();
}

bool Tween::Step(float dt) {
    if (killed_) return false;
    if (!paused_) GoTo(position_ + dt);
    return !killed_;
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) {
        Complete();
        return;
    }
    killed_ = true;
    auto keep = shared_from_this();
    if (onKill_) onKill_();
}

void Tween::Complete() {
    if (killed_) return;
    auto keep = shared_from_this();
    if (loops_ < 0) {
        EnsureStarted();
        ApplyAt(duration_, 0);
        Finish();
        return;
    }
    bool wasInSequence = inSequence_;
    inSequence_ = false;  // completing by hand always ends the tween
    GoTo(fullDuration());
    inSequence_ = wasInSequence;
    // Rounding in delay plus loops minus delay can leave GoTo just short of the end, so the tween
    // is finished here if it is still alive.
    if (!killed_) Finish();
}

// started_ stays set, so the start value first captured is kept and OnStart does not run again.
void Tween::Restart() {
    if (killed_) return;
    Rewind();
    position_ = 0;
    completed_ = false;
    paused_ = false;
}

}  // namespace wl
