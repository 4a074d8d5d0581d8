#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/FrameClock.h"

namespace wl {

using TimerId = uint64_t;  // 0 is "none"

// Coroutine-like list of steps: waits (seconds, frames, a condition) and callbacks, run in order.
// The reference from Steps() / StartSteps() is for building the list at once; it is freed when
// the sequence ends, so stop a running one later through its id() (Timers::Cancel).
class StepSequence {
  public:
    StepSequence& Wait(double seconds);
    StepSequence& WaitFrames(int frames);                      // 1 = resume in the next frame
    StepSequence& WaitUntil(std::function<bool()> condition);  // checked once a frame
    StepSequence& Then(std::function<void()> fn);
    void Stop() { stopped_ = true; }
    bool running() const { return !stopped_ && !finished_; }
    TimerId id() const { return id_; }

  private:
    friend class Timers;
    struct Step {
        enum class Kind { Seconds, Frames, Until, Call } kind;
        double seconds = 0;
        int frames = 0;
        std::function<bool()> until;
        std::function<void()> call;
    };
    // Runs as far as it can at this time and pass; true when finished.
    bool Advance(const FrameClock& clock);
    // Clock seconds until the current step may end: its wait for a timed step, 0 for any other.
    double SecondsUntilDue(const FrameClock& clock) const;
    TimerId id_ = 0;
    const void* owner_ = nullptr;
    bool unscaled_ = false;
    bool stopped_ = false;
    bool finished_ = false;
    std::deque<Step> steps_;
    bool stepBegun_ = false;
    bool firstStep_ = true;
    double stepStart_ = 0;
    uint64_t stepFrame_ = 0;
    uint64_t bornPass_ = 0;
    double bornTime_ = 0;
    uint64_t bornFrame_ = 0;
};

}  // namespace wl
