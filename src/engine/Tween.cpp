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

float Tween::fullDuration() const {
    return delay_ + duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
}

void Tween::EnsureStarted() {
    if (started_) return;
    started_ = true;
    if (capture_) capture_();
    if (onStart_) onStart_();
}

void Tween::ApplyAt(float loopPosition, int loopIndex) {
    float p = duration_ > 0 ? loopPosition / duration_ : 1;
    if (loopType_ == LoopType::Yoyo && loopIndex % 2 == 1) p = 1 - p;
    if (applyRaw_)
        applyRaw_(p, ease_);
    else if (apply_)
        apply_(Evaluate(ease_, p));
}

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
    if (killed_) return;
    float t = position_ - delay_;
    bool infinite = loops_ < 0 && duration_ > 0;
    float total = duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
    if (!infinite && t >= total) {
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
    if (!killed_) Finish();
}

void Tween::Restart() {
    if (killed_) return;
    Rewind();
    position_ = 0;
    completed_ = false;
    paused_ = false;
}

// --- Sequence ---

Sequence::Sequence() : Tween(0, nullptr, Apply(nullptr)) {
    ease_ = Ease::Linear;
}

void Sequence::Place(float at, const TweenPtr& t) {
    if (!t) return;
    t->inSequence_ = true;
    at = std::max(0.0f, at);
    items_.push_back({at, t, nullptr});
    lastStart_ = at;
    duration_ = std::max(duration_, at + t->fullDuration());
}

Sequence& Sequence::Append(const TweenPtr& t) {
    Place(duration_, t);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& t) {
    Place(lastStart_, t);
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenPtr& t) {
    Place(at, t);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    seconds = std::max(0.0f, seconds);
    for (auto& i : items_) i.at += seconds;
    lastStart_ += seconds;
    duration_ += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    items_.push_back({duration_, nullptr, std::move(fn)});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    items_.push_back({std::max(0.0f, at), nullptr, std::move(fn)});
    duration_ = std::max(duration_, at);
    return *this;
}

void Sequence::RenderForward(float lt) {
    // Index loop: a callback may append to the sequence.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (killed_) return;
        Item& it = items_[i];
        if (lt < it.at) continue;
        if (it.tween) {
            it.tween->GoTo(std::min(lt - it.at, it.tween->fullDuration()));
        } else if (!it.called) {
            it.called = true;
            if (it.call) it.call();
        }
    }
}

void Sequence::ApplyAt(float loopPosition, int loopIndex) {
    auto local = [&](float pos, int loop) {
        return loopType_ == LoopType::Yoyo && loop % 2 == 1 ? duration_ - pos : pos;
    };
    if (loopIndex != lastLoopIndex_ && loopType_ == LoopType::Restart) {
        // Finish the loop that was left, then start the new one from the top.
        RenderForward(duration_);
        for (auto& it : items_) it.called = false;
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (it->tween) it->tween->GoTo(0);
    }
    float lt = local(loopPosition, loopIndex);
    float previous = local(lastLoopPosition_, lastLoopIndex_);
    if (lt < previous) {
        // Going back (a yoyo): items that have not begun at the new time return to their start,
        // the later ones first.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (it->at > lt && it->tween) it->tween->GoTo(0);
    }
    lastLoopIndex_ = loopIndex;
    lastLoopPosition_ = loopPosition;
    RenderForward(lt);
}

void Sequence::Rewind() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween) it->tween->GoTo(0);
        it->called = false;
    }
    lastLoopIndex_ = 0;
    lastLoopPosition_ = 0;
}

int Sequence::KillTarget(const void* target, bool complete) {
    int n = 0;
    for (auto& it : items_) {
        if (!it.tween || !it.tween->active()) continue;
        if (auto* s = dynamic_cast<Sequence*>(it.tween.get())) n += s->KillTarget(target, complete);
        if (it.tween->target() == target) {
            it.tween->inSequence_ = false;
            it.tween->Kill(complete);
            ++n;
        }
    }
    return n;
}

}  // namespace wl
