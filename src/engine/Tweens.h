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
    // Whether the next Update moves anything that must move every frame: a playing tween on a
    // clock that runs, not counting decoration that waits for its step or is held.
    bool Running() const;
    // Endless loops (a pulse, a glow, a turning ring) are decoration. Paced, they step only in
    // the frames that are decoration steps, by the time gathered since their last step (unpaced,
    // the default: every frame, as headless runs show them). Held, they wait where they are and
    // take up from there when let go.
    void SetDecorationPaced(bool paced) { paced_ = paced; }
    void SetDecorationHeld(bool held) { held_ = held; }
    bool DecorationPlaying() const;  // an endless loop that plays
    void KillAll();                  // each gets its OnKill
    void Clear();                    // drops every tween without calling anything (teardown)

    // Steps by the clock's deltaTime / unscaledDeltaTime; paced decoration only when
    // `decorationStep`.
    void Update(bool decorationStep = false);

  private:
    struct Entry {
        TweenPtr tween;
        uint64_t bornFrame;
        float owed = 0;  // paced decoration: time gathered since its last step
    };
    bool Decoration(const Tween& t) const { return t.loops() < 0 && (held_ || paced_); }
    const FrameClock& clock_;
    bool paced_ = false, held_ = false;
    std::vector<Entry> list_;
};

}  // namespace wl
