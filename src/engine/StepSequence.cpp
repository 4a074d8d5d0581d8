/*
 * Works through a queue of steps from the front, one Advance call at a time. The builder methods
 * append to the queue and return the sequence, so calls chain. Advance loops while steps complete,
 * so several may finish in one call, and it returns false at the first wait that is not over. An
 * empty queue or a stop marks the sequence finished.
 */
#include "engine/StepSequence.h"

#include <algorithm>

namespace wl {

namespace {
constexpr double kEpsilon = 1e-7;  // accumulated frame times are not exact
}

StepSequence& StepSequence::Wait(double seconds) {
    steps_.push_back({Step::Kind::Seconds, seconds, 0, nullptr, nullptr});
    return *this;
}

StepSequence& StepSequence::WaitFrames(int frames) {
    steps_.push_back({Step::Kind::Frames, 0, frames, nullptr, nullptr});
    return *this;
}

StepSequence& StepSequence::WaitUntil(std::function<bool()> condition) {
    steps_.push_back({Step::Kind::Until, 0, 0, std::move(condition), nullptr});
    return *this;
}

StepSequence& StepSequence::Then(std::function<void()> fn) {
    steps_.push_back({Step::Kind::Call, 0, 0, nullptr, std::move(fn)});
    return *this;
}

bool StepSequence::Advance(const FrameClock& clock) {
    double now = clock.Now(unscaled_);
    while (!stopped_ && !steps_.empty()) {
        Step& s = steps_.front();
        if (!stepBegun_) {
            // The first step counts from when the sequence was made, later ones from when the
            // previous step ended.
            stepBegun_ = true;
            // A later wait counts from the time its predecessor was seen to end: with 0.4 s frames
            // from 0, two 1 s waits end at 1.2 and 2.4.
            stepStart_ = firstStep_ ? bornTime_ : now;
            stepFrame_ = firstStep_ ? bornFrame_ : clock.frameCount;
            firstStep_ = false;
        }
        bool done = true;
        switch (s.kind) {
            case Step::Kind::Seconds:
                done = now + kEpsilon >= stepStart_ + s.seconds;
                break;
            case Step::Kind::Frames:
                // The clamp keeps a negative count from becoming a huge unsigned one; zero or less
                // passes at once.
                done = clock.frameCount - stepFrame_ >= static_cast<uint64_t>(std::max(0, s.frames));
                break;
            case Step::Kind::Until:
                done = !s.until || s.until();
                break;
            case Step::Kind::Call: {
                // The callback is moved out and its step removed before it runs, so it may append
                // steps or stop the sequence.
                auto fn = std::move(s.call);
                steps_.pop_front();
                stepBegun_ = false;
                if (fn) fn();
                continue;
            }
        }
        if (!done) return false;
        steps_.pop_front();
        stepBegun_ = false;
    }
    finished_ = true;
    return true;
}

double StepSequence::SecondsUntilDue(const FrameClock& clock) const {
    if (steps_.empty() || steps_.front().kind != Step::Kind::Seconds) return 0;
    double now = clock.Now(unscaled_);
    // A step not begun yet starts when the sequence was made (the first) or now (a later one).
    double start = stepBegun_ ? stepStart_ : firstStep_ ? bornTime_ : now;
    // Negative when the wait is overdue.
    return start + steps_.front().seconds - now;
}

}  // namespace wl
