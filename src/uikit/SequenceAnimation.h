#pragma once
// Motion set up in a screen's layout instead of coded screen by screen: a list of keyframes
// (target value and duration), an optional delay and loop, and whether to play each time the
// element becomes active. Screens start such an animation by activating the element that carries
// it and stop it by deactivating it. The nine members differ in what they animate and in what
// starting, activation and deactivation do; GUISequenceAnimation holds the shared machinery and
// each member is a policy of it.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/Tweening.h"

namespace wl {

class CanvasGroup;
class Graphic;

// One keyframe: `value` is an alpha (x), a scale, an anchored position or Euler degrees (x);
// `useEase` picks `ease`, otherwise `curve` (linear when empty).
struct GUIKeyframe {
    GUIKeyframe() = default;
    GUIKeyframe(Vec2 value, float duration, bool useEase = true, Ease ease = Ease::OutQuad)
        : value(value), duration(duration), useEase(useEase), ease(ease) {}
    Vec2 value{};
    float duration = 0;
    bool useEase = true;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> curve;
    RotateMode rotateMode = RotateMode::FastBeyond360;
};

class GUISequenceAnimation : public Component {
  public:
    enum class Property { ImageAlpha, GroupAlpha, Scale, AnchoredPosition, Rotation };
    // What deactivating the element does to a running sequence.
    enum class OnDeactivate { Kill, KillCompleting, Pause };

    std::vector<GUIKeyframe> allSequence;
    // The animated element; members marked "own" fall back to their own node's when unset.
    Node* self = nullptr;
    Graphic* selfGraphic = nullptr;
    CanvasGroup* selfGroup = nullptr;
    bool PlayOnEnable = false;
    bool PlayOnStart = true;
    float delay = 0;
    bool isLoop = false;
    float interval = 0;
    int loops = -1;
    LoopType loopType = LoopType::Restart;
    bool startFromZero = false;
    bool finishToCompleteRotate = false;
    GUIKeyframe completeSequence;
    bool setToCompletePosition = false;
    Vec2 completePosition{};
    float completeDuration = 0.05f;

    void Play();
    // Runs `stopAction` when the sequence is killed, then kills it completing first.
    void Stop(std::function<void()> stopAction);
    const SequencePtr& sequence() const { return sq; }
    bool playing() const;

    // How a member behaves; each member class fills one.
    struct Policy {
        Property property = Property::Scale;
        bool own = false;                 // falls back to its own element
        bool hasOrigin = false;           // captures an origin when created and starts from it
        bool originFromZero = false;      // the origin honours startFromZero
        bool resetOnPlay = false;         // Play first sets the origin (alphas)
        bool resetBeforeStart = false;    // starting and activation set the origin before the delay
        bool honoursPlayOnStart = false;  // the start rule also needs PlayOnStart
        OnDeactivate onDeactivate = OnDeactivate::Kill;
        bool completionKeyframe = false;  // finishToCompleteRotate plays completeSequence
        bool completionMove = false;      // setToCompletePosition glides to completePosition
        bool jumpOnDeactivate = false;    // setToCompletePosition: deactivation jumps there
        bool usesLoopType = false;        // passes loopType to the loop (else restart)
        bool resetRotationOnKill = false;
    };

  protected:
    explicit GUISequenceAnimation(Policy policy) : policy_(policy) {}

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Node* Target() const;
    Graphic* TargetGraphic() const;
    CanvasGroup* TargetGroup() const;
    void ResetToOrigin();
    void PlayAfterDelay();
    TweenPtr KeyTween(const GUIKeyframe& key);
    void ApplyEndValue(const GUIKeyframe& key);
    Policy policy_;
    Vec2 origin_{};
    SequencePtr sq;
    std::function<void()> stopAction_;
    bool started_ = false;
};

// Members, named as the layouts use them.
class GUIAlphaSequenceAnimation : public GUISequenceAnimation {
  public:
    GUIAlphaSequenceAnimation();
};
class GUIObjectAlphaSequenceAnimation : public GUISequenceAnimation {
  public:
    GUIObjectAlphaSequenceAnimation();
};
class GUIObjectFadeSequenceAnimation : public GUISequenceAnimation {
  public:
    GUIObjectFadeSequenceAnimation();
};
class GUIScaleSequenceAnimation : public GUISequenceAnimation {
  public:
    GUIScaleSequenceAnimation();
};
class GUIObjectScaleSequenceAnimation : public GUISequenceAnimation {
  public:
    GUIObjectScaleSequenceAnimation();
};
class GUIAnchorMoveSequenceAnimation : public GUISequenceAnimation {
  public:
    GUIAnchorMoveSequenceAnimation();
};
class GUIObjectAnchorMoveSequenceAnimation : public GUISequenceAnimation {
  public:
    GUIObjectAnchorMoveSequenceAnimation();
};
class GUIRotateSequenceAnimation : public GUISequenceAnimation {
  public:
    GUIRotateSequenceAnimation();
};
class GUIObjectRotateSequenceAnimation : public GUISequenceAnimation {
  public:
    GUIObjectRotateSequenceAnimation();
};

}  // namespace wl
