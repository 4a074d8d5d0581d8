#pragma once
// One animation of a property over time, driven by the Tweens manager: progress t in [0, 1] goes
// through an easing curve (OutQuad unless set) into the property. The start value is read when the
// tween starts (after its delay), so tweens appended to a sequence start from where the previous
// ones left off. Setters chain: DOMove(node, p, 1)->SetEase(Ease::InQuad).OnComplete(f), and the
// result can go straight into a Sequence (Sequence.h).
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"

namespace wl {

class Node;
class Tweens;
class TweenRef;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Apply = std::function<void(float eased)>;  // writes the property for eased progress
    using Capture = std::function<void()>;           // reads the start value
    // Gets the raw progress and the ease, for tweens that ease piece by piece (punches).
    using ApplyRaw = std::function<void(float progress, Ease ease)>;
    Tween(float duration, Capture capture, Apply apply);
    Tween(float duration, Capture capture, ApplyRaw applyRaw);
    virtual ~Tween() = default;

    TweenRef SetEase(Ease ease);
    TweenRef SetDelay(float seconds);
    TweenRef SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 forever
    TweenRef SetUnscaled(bool unscaled = true);                       // runs on unscaled time
    TweenRef SetTarget(const void* target);  // killed by Tweens::Kill(target) and with a node
    TweenRef OnStart(std::function<void()> fn);
    TweenRef OnUpdate(std::function<void()> fn);
    TweenRef OnComplete(std::function<void()> fn);
    TweenRef OnKill(std::function<void()> fn);

    void Kill(bool complete = false);  // complete: jump to the end and run OnComplete first
    void Complete();                   // jump to the end (of all loops), run OnComplete, end
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    void Restart();
    bool active() const { return !killed_; }
    bool playing() const { return !killed_ && !paused_; }
    bool completed() const { return completed_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    // Delay plus all loops; infinite loops count once.
    float fullDuration() const;
    float elapsed() const { return position_; }
    const void* target() const { return target_; }
    bool unscaled() const { return unscaled_; }

    // Advances by dt; false once the tween has ended.
    bool Step(float dt);
    // Puts the tween at `position` seconds of its own timeline (delay included), running the
    // callbacks crossed on the way forward.
    virtual void GoTo(float position);

  protected:
    friend class Sequence;
    friend class Tweens;
    void EnsureStarted();
    void Finish();
    virtual void ApplyAt(float loopPosition, int loopIndex);
    virtual void Rewind();

    float duration_;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    const void* target_ = nullptr;
    Capture capture_;
    Apply apply_;
    ApplyRaw applyRaw_;
    std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;
    float position_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool inSequence_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// A shared tween handle whose setters chain with '.' as well as '->'.
class TweenRef : public TweenPtr {
  public:
    TweenRef(TweenPtr p) : TweenPtr(std::move(p)) {}
    TweenRef SetEase(Ease e) { return get()->SetEase(e); }
    TweenRef SetDelay(float s) { return get()->SetDelay(s); }
    TweenRef SetLoops(int loops, LoopType type = LoopType::Restart) { return get()->SetLoops(loops, type); }
    TweenRef SetUnscaled(bool u = true) { return get()->SetUnscaled(u); }
    TweenRef SetTarget(const void* t) { return get()->SetTarget(t); }
    TweenRef OnStart(std::function<void()> fn) { return get()->OnStart(std::move(fn)); }
    TweenRef OnUpdate(std::function<void()> fn) { return get()->OnUpdate(std::move(fn)); }
    TweenRef OnComplete(std::function<void()> fn) { return get()->OnComplete(std::move(fn)); }
    TweenRef OnKill(std::function<void()> fn) { return get()->OnKill(std::move(fn)); }
    void Kill(bool complete = false) { get()->Kill(complete); }
    void Complete() { get()->Complete(); }
    bool active() const { return get()->active(); }
};

}  // namespace wl
