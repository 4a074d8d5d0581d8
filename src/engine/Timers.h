#pragma once
// One-shot and repeating timers and step sequences, keyed by an owner (a component or a node)
// so that they end with it. A timer is due when the frame clock reaches its due time; timers made
// during a pass run at the earliest in the next one.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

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

class Timers {
  public:
    explicit Timers(const FrameClock& clock) : clock_(clock) {}
    TimerId After(const void* owner, double seconds, std::function<void()> fn, bool unscaled = false);
    TimerId Every(const void* owner, double first, double interval, std::function<void()> fn,
                  bool unscaled = false);
    StepSequence& Steps(const void* owner, bool unscaled = false);
    void Cancel(TimerId id);
    void CancelOwner(const void* owner);
    bool Pending(TimerId id) const;
    int Count() const;  // live timers and sequences
    // Runs what is due now (called once a frame by the stage).
    void Tick();

  private:
    struct Timer {
        TimerId id;
        const void* owner;
        double due;
        double interval;  // <= 0: one-shot
        bool unscaled;
        bool cancelled = false;
        uint64_t bornPass;
        std::function<void()> fn;
    };
    const FrameClock& clock_;
    TimerId nextId_ = 0;
    uint64_t pass_ = 0;
    std::vector<Timer> timers_;
    std::vector<std::unique_ptr<StepSequence>> sequences_;
    bool ticking_ = false;
};

}  // namespace wl
