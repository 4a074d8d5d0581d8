/*
 * Keeps timers and step sequences in two lists and runs those that are due from Tick. Both lists
 * draw ids from one counter, so Cancel and Pending search both. Cancelling only marks a timer or
 * stops a sequence; the entry is erased after Tick's loop over its list, so positions stay valid
 * while callbacks run. Entries also record the pass they were made in, which holds them back until
 * a later one.
 */
#include "engine/Timers.h"

#include <algorithm>
#include <limits>

namespace wl {

namespace {
constexpr double kEpsilon = 1e-7;  // accumulated frame times are not exact
}

TimerId Timers::After(const void* owner, double seconds, std::function<void()> fn, bool unscaled) {
    TimerId id = ++nextId_;
    timers_.push_back(
        {id, owner, clock_.Now(unscaled) + std::max(0.0, seconds), 0, unscaled, false, pass_, std::move(fn)});
    return id;
}

// Tick takes an interval above 0 as the sign of a repeating timer, so the floor of 1e-4 also keeps
// an interval of 0 from becoming a one-shot.
TimerId Timers::Every(const void* owner, double first, double interval, std::function<void()> fn,
                      bool unscaled) {
    TimerId id = ++nextId_;
    // A zero interval would fire every frame; keep it at least one frame's worth of nothing.
    timers_.push_back({id, owner, clock_.Now(unscaled) + std::max(0.0, first), std::max(interval, 1e-4),
                       unscaled, false, pass_, std::move(fn)});
    return id;
}

// The sequence lives on the heap, so the reference survives growth of the list, but Tick destroys
// the sequence once it has stopped running.
StepSequence& Timers::Steps(const void* owner, bool unscaled) {
    auto s = std::make_unique<StepSequence>();
    s->id_ = ++nextId_;
    s->owner_ = owner;
    s->unscaled_ = unscaled;
    s->bornPass_ = pass_;
    s->bornTime_ = clock_.Now(unscaled);
    s->bornFrame_ = clock_.frameCount;
    sequences_.push_back(std::move(s));
    return *sequences_.back();
}

void Timers::Cancel(TimerId id) {
    if (id == 0) return;
    for (auto& t : timers_)
        if (t.id == id) t.cancelled = true;
    for (auto& s : sequences_)
        if (s->id_ == id) s->Stop();
}

void Timers::CancelOwner(const void* owner) {
    if (!owner) return;
    for (auto& t : timers_)
        if (t.owner == owner) t.cancelled = true;
    for (auto& s : sequences_)
        if (s->owner_ == owner) s->Stop();
}

bool Timers::Pending(TimerId id) const {
    for (auto& t : timers_)
        if (t.id == id) return !t.cancelled;
    for (auto& s : sequences_)
        if (s->id_ == id) return s->running();
    return false;
}

int Timers::Count() const {
    int n = 0;
    for (auto& t : timers_) n += t.cancelled ? 0 : 1;
    for (auto& s : sequences_) n += s->running() ? 1 : 0;
    return n;
}

double Timers::SecondsToNext() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    // Turns clock seconds into real ones: at a time scale of 0.5, 2 scaled seconds take 4.
    auto real = [this](double clockSeconds, bool unscaled) {
        if (clockSeconds <= 0) return 0.0;
        if (unscaled) return clockSeconds;
        return clock_.timeScale > 0 ? clockSeconds / clock_.timeScale : kNever;
    };
    double next = kNever;
    for (auto& t : timers_)
        if (!t.cancelled) next = std::min(next, real(t.due - clock_.Now(t.unscaled), t.unscaled));
    for (auto& s : sequences_)
        if (s->running()) next = std::min(next, real(s->SecondsUntilDue(clock_), s->unscaled_));
    return next;
}

void Timers::Tick() {
    ++pass_;
    // Index loops: callbacks may add timers (they wait for the next pass) or cancel any.
    std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (timers_[i].cancelled || timers_[i].bornPass >= pass_) continue;
        double now = clock_.Now(timers_[i].unscaled);
        if (now + kEpsilon < timers_[i].due) continue;
        std::function<void()> fn;
        if (timers_[i].interval > 0) {
            // One call per pass, however late: with due 1.0 and interval 0.5, a pass at 1.2 sets
            // 1.5, while one at 3.2 drops the missed calls and sets 3.7.
            timers_[i].due += timers_[i].interval;
            if (timers_[i].due + kEpsilon < now) timers_[i].due = now + timers_[i].interval;
            // A copy, because the callback may add timers and so move the list's storage while the
            // function is still running.
            fn = timers_[i].fn;
        } else {
            timers_[i].cancelled = true;
            fn = std::move(timers_[i].fn);
        }
        if (fn) fn();
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });

    std::size_t seqCount = sequences_.size();
    for (std::size_t i = 0; i < seqCount; ++i) {
        StepSequence* s = sequences_[i].get();
        // A timer callback above may have added a sequence before seqCount was read, so the pass
        // number has to hold it back.
        if (!s->running() || s->bornPass_ >= pass_) continue;
        s->Advance(clock_);
    }
    std::erase_if(sequences_, [](const std::unique_ptr<StepSequence>& s) { return !s->running(); });
}

}  // namespace wl
