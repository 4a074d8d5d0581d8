/*
 * Keeps tweens and callbacks as items with start times and positions them from one timeline clock.
 * The building methods add items and extend duration_; ApplyAt turns a loop position into a
 * timeline time and RenderForward passes it on to the items. Items are visited in the order they
 * were added, not by start time, so the later addition wins when two tweens write the same
 * property.
 */
#include "engine/Sequence.h"

#include <algorithm>

namespace wl {

Sequence::Sequence() : Tween(0, nullptr, Apply(nullptr)) {
    ease_ = Ease::Linear;
}

// Any placement, Insert included, moves lastStart_, while the duration grows only if the item ends
// later. In a sequence of 2 s, a 1 s tween inserted at 0.5 leaves 2 s, and a following Join starts
// at 0.5.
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
    // Takes no time and leaves lastStart_ alone, so a later Join still lines up with the last
    // tween.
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
        // Tested for each item because a callback may kill the sequence.
        if (killed_) return;
        Item& it = items_[i];
        if (lt < it.at) continue;
        if (it.tween) {
            it.tween->GoTo(std::min(lt - it.at, it.tween->fullDuration()));
        } else if (!it.called) {
            // Set before the call, since a callback that appends may move the items and invalidate
            // `it`.
            it.called = true;
            if (it.call) it.call();
        }
    }
}

void Sequence::ApplyAt(float loopPosition, int loopIndex) {
    auto local = [&](float pos, int loop) {
        // Odd yoyo loops are mirrored: position 1 of 3 s becomes 2.
        return loopType_ == LoopType::Yoyo && loop % 2 == 1 ? duration_ - pos : pos;
    };
    if (loopIndex != lastLoopIndex_ && loopType_ == LoopType::Restart) {
        // Finish the loop that was left, then start the new one from the top.
        RenderForward(duration_);
        // Callbacks are armed again only here and in Rewind, so in a yoyo they fire once, not on
        // the way back.
        for (auto& it : items_) it.called = false;
        // Backwards, so that of several tweens on one property the earliest added sets the
        // starting value last.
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

// Killed items stay in the list, so the timeline keeps its length; the count includes nested
// kills.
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
