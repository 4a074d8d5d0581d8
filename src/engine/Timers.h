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
#include "engine/StepSequence.h"

namespace wl {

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
    // Real seconds until the next timer or timed step is due (0: the next pass has work, e.g. a
    // frame or condition step); infinity when nothing is waiting, or only scaled time with the
    // clock's time scale at 0.
    double SecondsToNext() const;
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
};

}  // namespace wl
