#pragma once
// Runs every live tween once a frame (scaled or unscaled time) and drops the finished ones. A tween
// is first stepped in the frame after the one it was made in, so it ends exactly `duration` after
// it was made. Tweens made through the DO* helpers are targeted at their node and die with it.
#include <functional>
#include <vector>

#include "engine/FrameClock.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"

namespace wl {

class Tweens {
  public:
    explicit Tweens(const FrameClock& clock) : clock_(clock) {}
    // A new tween on the manager's list.
    TweenPtr Add(TweenPtr tween);
    TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    TweenPtr To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    TweenPtr To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    SequencePtr NewSequence();
    // A tween that only waits (a delayed call without an owner component).
    TweenPtr DelayedCall(float seconds, std::function<void()> fn);

    int Kill(const void* target, bool complete = false);  // number killed
    int Complete(const void* target);
    bool IsTweening(const void* target) const;
    int Count() const;  // live top-level tweens
    // Whether the next Update moves anything: a playing tween on a clock that runs.
    bool Running() const;
    void KillAll();  // each gets its OnKill
    void Clear();    // drops every tween without calling anything (teardown)

    void Update();  // steps by the clock's deltaTime / unscaledDeltaTime

  private:
    struct Entry {
        TweenPtr tween;
        uint64_t bornFrame;
    };
    const FrameClock& clock_;
    std::vector<Entry> list_;
};

}  // namespace wl
