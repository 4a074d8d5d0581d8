#pragma once
// A Tween that plays others on its own timeline: appended one after another, joined to the last
// one's start or inserted at a time, with intervals and callbacks. Its own progress is linear (its
// ease is not used); the parts keep theirs. Loops and yoyo run the whole timeline.
#include <functional>
#include <vector>

#include "engine/Tween.h"

namespace wl {

class Sequence : public Tween {
  public:
    Sequence();
    // Each takes ownership of the tween's timing (it leaves the manager's own list).
    Sequence& Append(const TweenPtr& t);
    Sequence& Join(const TweenPtr& t);  // at the start of the last appended or joined item
    Sequence& Insert(float at, const TweenPtr& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

  private:
    struct Item {
        float at;
        TweenPtr tween;              // or
        std::function<void()> call;  // a callback at `at`
        bool called = false;
    };
    friend class Tweens;
    void ApplyAt(float loopPosition, int loopIndex) override;
    void Rewind() override;
    void Place(float at, const TweenPtr& t);
    void RenderForward(float lt);
    int KillTarget(const void* target, bool complete);  // in nested items too
    std::vector<Item> items_;
    float lastStart_ = 0;
    float lastLoopPosition_ = 0;
    int lastLoopIndex_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace wl
