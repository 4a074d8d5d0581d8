/*
 * Keeps the list of tweens, steps them once per Update and answers questions about what is still
 * running. Add stamps each entry with the current frame, and Update first steps it in a later one.
 * A tween that has joined a sequence is skipped everywhere except in KillAll and Clear, since its
 * sequence drives it, and Update drops its entry. Callbacks may add tweens during a pass, so the
 * loops that can run them go by index.
 */
#include "engine/Tweens.h"

namespace wl {

// A null tween is handed back without being listed.
TweenPtr Tweens::Add(TweenPtr tween) {
    if (tween) list_.push_back({tween, clock_.frameCount});
    return tween;
}

// An empty getter makes the start 0, and an empty setter lets the tween run its time without
// writing.
TweenPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration) {
    auto from = std::make_shared<float>(0);
    return Add(std::make_shared<Tween>(
        duration, [from, getter] { *from = getter ? getter() : 0; },
        [from, setter, end](float e) {
            if (setter) setter(*from + (end - *from) * e);
        }));
}

TweenPtr Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                    float duration) {
    auto from = std::make_shared<Vec2>();
    return Add(std::make_shared<Tween>(
        duration, [from, getter] { *from = getter ? getter() : Vec2{}; },
        [from, setter, end](float e) {
            if (setter) setter(*from + (end - *from) * e);
        }));
}

TweenPtr Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration) {
    auto from = std::make_shared<Color>();
    return Add(std::make_shared<Tween>(
        duration, [from, getter] { *from = getter ? getter() : Color{}; },
        [from, setter, end](float e) {
            if (setter) setter(Color::Lerp(*from, end, e));
        }));
}

SequencePtr Tweens::NewSequence() {
    auto s = std::make_shared<Sequence>();
    Add(s);
    return s;
}

TweenPtr Tweens::DelayedCall(float seconds, std::function<void()> fn) {
    // The explicit Tween::Apply type picks the constructor; a bare nullptr would fit ApplyRaw just
    // as well and not compile.
    auto t = std::make_shared<Tween>(seconds, nullptr, Tween::Apply(nullptr));
    t->SetEase(Ease::Linear).OnComplete(std::move(fn));
    return Add(t);
}

int Tweens::Kill(const void* target, bool complete) {
    // Tweens without a target hold null, so a null argument would otherwise match all of them.
    if (!target) return 0;
    int n = 0;
    // Index loop: completing may run callbacks that add tweens.
    for (std::size_t i = 0; i < list_.size(); ++i) {
        TweenPtr t = list_[i].tween;
        if (!t->active() || t->inSequence_) continue;
        // Members of a sequence are reached through it, whatever the sequence's own target is.
        if (auto* s = dynamic_cast<Sequence*>(t.get())) n += s->KillTarget(target, complete);
        if (t->target() == target) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

int Tweens::Complete(const void* target) {
    return Kill(target, true);
}

// Looks at top-level tweens only: a target moved just by a member of a sequence gives false.
bool Tweens::IsTweening(const void* target) const {
    for (auto& e : list_)
        if (e.tween->active() && !e.tween->inSequence_ && e.tween->target() == target) return true;
    return false;
}

int Tweens::Count() const {
    int n = 0;
    for (auto& e : list_) n += e.tween->active() && !e.tween->inSequence_ ? 1 : 0;
    return n;
}

// Paused tweens do not count, nor do scaled ones while the time scale is 0, as they cannot
// advance.
bool Tweens::Running() const {
    for (auto& e : list_) {
        const Tween& t = *e.tween;
        if (t.playing() && !t.inSequence_ && (t.unscaled() || clock_.timeScale > 0) && !Decoration(t))
            return true;
    }
    return false;
}

bool Tweens::DecorationPlaying() const {
    for (auto& e : list_)
        if (e.tween->playing() && !e.tween->inSequence_ && e.tween->loops() < 0) return true;
    return false;
}

// Drops the entries without killing them, unlike KillAll, so a tween held elsewhere stays active
// but is no longer stepped here.
void Tweens::Clear() {
    list_.clear();
}

void Tweens::KillAll() {
    for (std::size_t i = 0; i < list_.size(); ++i) list_[i].tween->Kill(false);
    list_.clear();
}

void Tweens::Update(bool decorationStep) {
    // Fixed before the loop, so tweens added by callbacks wait for a later pass.
    std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = list_[i];
        // Made this frame: it starts counting from the next one. Joined a sequence: the sequence runs it.
        if (e.bornFrame >= clock_.frameCount || e.tween->inSequence_ || !e.tween->active()) continue;
        TweenPtr t = e.tween;  // the vector may grow while it runs
        float dt = t->unscaled() ? clock_.unscaledDeltaTime : clock_.deltaTime;
        if (Decoration(*t)) {
            // Held time is not added to `owed`, so the tween resumes without a jump.
            if (held_) continue;
            // Skipped frames are saved up, so speed does not depend on how often decoration steps:
            // three frames of 16 ms become one step of 48 ms.
            e.owed += dt;
            if (!decorationStep) continue;
            dt = e.owed;
            e.owed = 0;
        }
        // `e` must not be used after this call, since an added tween can reallocate the list.
        t->Step(dt);
    }
    // Erasing waits until the loop is over so that its indices stay valid.
    std::erase_if(list_, [](const Entry& e) { return !e.tween->active() || e.tween->inSequence_; });
}

}  // namespace wl
