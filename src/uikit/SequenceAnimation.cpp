/*
 * Plays lists of keyframes as tween sequences tied to the life of the element that carries them.
 * Awake records an origin, then Start or OnEnable goes through PlayAfterDelay to Play, which turns
 * each keyframe into a tween with KeyTween and chains them in sq. OnDisable pauses, kills or
 * completes that sequence. The methods test flags of policy_ rather than the concrete class, and
 * the policies are built near the end. Stop and the sequence's kill callback share stopAction_,
 * which is cleared before it is called so that it runs once.
 */
#include "uikit/SequenceAnimation.h"

#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Stage.h"

namespace wl {

namespace {

// Does not clamp t, so a curve that goes past 1 overshoots: from 0 to 10 at 1.1 gives 11.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// An explicit self wins, and an "own" member then takes its own node even when selfGraphic or
// selfGroup points elsewhere. Other members may end up with null, which the callers check.
Node* GUISequenceAnimation::Target() const {
    if (self) return self;
    if (policy_.own) return node();
    if (selfGraphic) return selfGraphic->node();
    if (selfGroup) return selfGroup->node();
    return nullptr;
}

Graphic* GUISequenceAnimation::TargetGraphic() const {
    if (selfGraphic) return selfGraphic;
    if (self) return self->graphic();
    return policy_.own ? node()->graphic() : nullptr;
}

CanvasGroup* GUISequenceAnimation::TargetGroup() const {
    if (selfGroup) return selfGroup;
    if (self) return self->GetComponent<CanvasGroup>();
    return policy_.own ? node()->GetComponent<CanvasGroup>() : nullptr;
}

// Records the value that ResetToOrigin puts back later, so it has to run before anything animates
// the property. startFromZero counts only when the policy allows it. A missing target gives full
// alpha or a scale of 1.
void GUISequenceAnimation::Awake() {
    if (!policy_.hasOrigin) return;
    const bool zero = policy_.originFromZero && startFromZero;
    switch (policy_.property) {
        case Property::ImageAlpha:
            origin_.x = zero ? 0 : (TargetGraphic() ? TargetGraphic()->color().a : 1);
            break;
        case Property::GroupAlpha:
            origin_.x = zero ? 0 : (TargetGroup() ? TargetGroup()->alpha() : 1);
            break;
        case Property::Scale:
            origin_ = zero ? Vec2{0, 0} : (Target() ? Target()->localScale() : Vec2{1, 1});
            break;
        default:
            break;
    }
}

void GUISequenceAnimation::ResetToOrigin() {
    if (!policy_.hasOrigin) return;
    switch (policy_.property) {
        case Property::ImageAlpha:
            if (auto* g = TargetGraphic()) g->SetColor(g->color().WithAlpha(origin_.x));
            break;
        case Property::GroupAlpha:
            if (auto* g = TargetGroup()) g->SetAlpha(origin_.x);
            break;
        case Property::Scale:
            if (auto* n = Target()) n->SetLocalScale(origin_);
            break;
        default:
            break;
    }
}

void GUISequenceAnimation::PlayAfterDelay() {
    // Set before the delay, so the element waits at its origin instead of showing its old scale
    // until Play runs.
    if (policy_.resetBeforeStart) ResetToOrigin();
    if (delay > 0)
        Invoke(delay, [this] { Play(); });
    else
        Play();
}

void GUISequenceAnimation::Start() {
    started_ = true;
    // OnEnable plays these members on each activation, so playing here as well would start them
    // twice.
    if (PlayOnEnable) return;
    if (policy_.honoursPlayOnStart && !PlayOnStart) return;
    PlayAfterDelay();
}

void GUISequenceAnimation::OnEnable() {
    // sq is still null on the first activation, so a member without PlayOnEnable falls through and
    // waits for Start. With PlayOnEnable set, the paused sequence is not resumed but replaced by a
    // new one.
    if (policy_.onDeactivate == OnDeactivate::Pause && sq && sq->active() && !PlayOnEnable) {
        sq->Play();  // a paused member carries on where it was stopped
        return;
    }
    if (PlayOnEnable) PlayAfterDelay();
}

TweenPtr GUISequenceAnimation::KeyTween(const GUIKeyframe& key) {
    Node* n = Target();
    Tweens& tweens = stage().tweens();
    // Progress runs linearly 0..1; the keyframe's ease or curve shapes it here, from the value
    // found when the tween starts.
    auto shape = [key](float t) {
        if (key.useEase) return Evaluate(key.ease, t);
        return key.curve ? key.curve(t) : t;
    };
    // Shared pointers, because the getter and setter lambdas outlive this call and have to work on
    // the same progress, start value and flag.
    auto progress = std::make_shared<float>(0);
    auto from = std::make_shared<Vec2>();
    auto captured = std::make_shared<bool>(false);
    std::function<Vec2()> get;
    std::function<void(Vec2)> set;
    // The graphic, group or node is looked up once, while the tween is built. Changing self,
    // selfGraphic or selfGroup afterwards takes effect at the next Play.
    switch (policy_.property) {
        case Property::ImageAlpha: {
            Graphic* g = TargetGraphic();
            get = [g] { return Vec2{g ? g->color().a : 0, 0}; };
            set = [g](Vec2 v) {
                if (g) g->SetColor(g->color().WithAlpha(v.x));
            };
            break;
        }
        case Property::GroupAlpha: {
            CanvasGroup* c = TargetGroup();
            get = [c] { return Vec2{c ? c->alpha() : 0, 0}; };
            set = [c](Vec2 v) {
                if (c) c->SetAlpha(v.x);
            };
            break;
        }
        case Property::Scale:
            get = [n] { return n ? n->localScale() : Vec2{1, 1}; };
            set = [n](Vec2 v) {
                if (n) n->SetLocalScale(v);
            };
            break;
        case Property::AnchoredPosition:
            get = [n] { return n ? n->anchoredPosition() : Vec2{}; };
            set = [n](Vec2 v) {
                if (n) n->SetAnchoredPosition(v);
            };
            break;
        case Property::Rotation:
            get = [n] { return Vec2{n ? n->localRotation() : 0, 0}; };
            set = [n](Vec2 v) {
                if (n) n->SetLocalRotation(v.x);
            };
            break;
    }
    Vec2 end = key.value;
    const bool relative = policy_.property == Property::Rotation && key.rotateMode == RotateMode::Relative;
    auto t = tweens.To([progress] { return *progress; },
                       [=](float p) {
                           // The start value is read at the first update, not at building time, so
                           // each keyframe sets off from where the one before it ended. It is read
                           // once per tween, so a looping sequence repeats from the same value
                           // instead of drifting.
                           if (!*captured) {
                               *from = get();
                               *captured = true;
                           }
                           // A relative turn of 90 degrees from a start of 30 ends at 120, while
                           // any other keyframe treats its value as the target itself.
                           Vec2 to = relative ? Vec2{from->x + end.x, 0} : end;
                           float s = shape(p);
                           set(Vec2{Lerp(from->x, to.x, s), Lerp(from->y, to.y, s)});
                       },
                       1.0f, key.duration);
    // Progress has to stay linear, since shape already applies the keyframe's easing and a second
    // one would distort it.
    t->SetEase(Ease::Linear);
    t->SetTarget(n ? static_cast<const void*>(n) : this);
    return t;
}

// Acts on scale only. The other policy with a completion keyframe, rotation, uses Kill and does
// not get here.
void GUISequenceAnimation::ApplyEndValue(const GUIKeyframe& key) {
    Node* n = Target();
    if (policy_.property == Property::Scale && n) n->SetLocalScale(key.value);
}

void GUISequenceAnimation::Play() {
    // An inactive element is left untouched: neither the origin nor a running sequence changes.
    if (!node()->activeInHierarchy()) return;
    if (policy_.resetOnPlay) ResetToOrigin();
    if (sq && sq->active()) sq->Kill();
    sq = stage().tweens().NewSequence();
    for (const auto& key : allSequence) sq->Append(KeyTween(key));
    if (isLoop) {
        // The pause is appended to the sequence itself, so it belongs to every loop. Keyframes of
        // 0.3 and 0.2 seconds with an interval of 1 make a cycle of 1.5 seconds.
        if (interval > 0) sq->AppendInterval(interval);
        sq->SetLoops(loops, policy_.usesLoopType ? loopType : LoopType::Restart);
    }
    sq->SetTarget(this);
    // Known by address only: a sequence holding its own pointer in its callbacks is never freed.
    const Sequence* mine = sq.get();
    sq->OnComplete([this] {
        if (policy_.completionKeyframe && finishToCompleteRotate) {
            if (auto* n = Target()) {
                // The follow-up tweens carry this component as their target, which lets OnDisable
                // find and finish them with Kill(this, true).
                if (policy_.property == Property::Scale)
                    DOScale(n, completeSequence.value, completeSequence.duration)->SetTarget(this);
                else if (policy_.property == Property::Rotation)
                    DORotate(n, completeSequence.value.x, completeSequence.duration,
                             completeSequence.rotateMode)
                        ->SetTarget(this);
            }
        }
        if (policy_.completionMove && setToCompletePosition)
            if (auto* n = Target()) DOAnchorPos(n, completePosition, completeDuration)->SetTarget(this);
    });
    sq->OnKill([this, mine] {
        // The comparison keeps a sequence that Play has already replaced from using up a stop
        // action meant for the current one.
        if (stopAction_ && sq.get() == mine) {
            auto action = std::move(stopAction_);
            stopAction_ = nullptr;
            action();
        }
    });
}

bool GUISequenceAnimation::playing() const {
    return sq && sq->active() && sq->playing();
}

void GUISequenceAnimation::Stop(std::function<void()> stopAction) {
    // Stored before the kill, because the kill callback is what runs it. With no active sequence
    // that callback will not come, so the action is called directly below.
    stopAction_ = std::move(stopAction);
    if (sq && sq->active())
        sq->Kill(true);
    else if (stopAction_) {
        auto action = std::move(stopAction_);
        stopAction_ = nullptr;
        action();
    }
}

void GUISequenceAnimation::OnDisable() {
    // Component timers (a pending delayed Play) end with the element by themselves.
    if (!sq) return;
    switch (policy_.onDeactivate) {
        case OnDeactivate::Pause:
            if (sq->active()) sq->Pause();
            return;
        case OnDeactivate::Kill:
            // Killed while sq still points to it, since the kill callback compares against sq
            // before running a stop action. Clearing sq afterwards makes the next activation start
            // afresh.
            if (sq->active()) sq->Kill();
            sq = nullptr;
            if (policy_.resetRotationOnKill && startFromZero)
                if (auto* n = Target()) n->SetLocalRotation(0);
            return;
        case OnDeactivate::KillCompleting:
            if (policy_.jumpOnDeactivate && setToCompletePosition)
                if (auto* n = Target()) n->SetAnchoredPosition(completePosition);
            if (sq->active()) sq->Kill(true);
            // Whatever the completion started (a glide, a last scale) is cut to its end too.
            stage().tweens().Kill(this, true);
            if (policy_.completionKeyframe && finishToCompleteRotate) ApplyEndValue(completeSequence);
            // Set again because completing the sequence writes the last keyframe's position over
            // the first jump. A member that has not played yet has no sequence and returned above,
            // so it does not jump.
            if (policy_.jumpOnDeactivate && setToCompletePosition)
                if (auto* n = Target()) n->SetAnchoredPosition(completePosition);
            return;
    }
}

namespace {

using P = GUISequenceAnimation;

// The origin is applied in Play, after the delay, so the element keeps its current alpha while it
// waits.
P::Policy AlphaPolicy(P::Property property, bool own, bool fromZero) {
    P::Policy p;
    p.property = property;
    p.own = own;
    p.hasOrigin = true;
    p.originFromZero = fromZero;
    p.resetOnPlay = true;
    p.honoursPlayOnStart = true;
    p.onDeactivate = P::OnDeactivate::Kill;
    return p;
}

// PlayOnStart is not consulted for scales, so setting it to false does not hold them back. The own
// variant pauses and resumes with its element and ignores startFromZero; the other honours it and
// is completed on deactivation.
P::Policy ScalePolicy(bool own) {
    P::Policy p;
    p.property = P::Property::Scale;
    p.own = own;
    p.hasOrigin = true;
    p.originFromZero = !own;
    p.resetBeforeStart = true;
    p.completionKeyframe = true;
    p.onDeactivate = own ? P::OnDeactivate::Pause : P::OnDeactivate::KillCompleting;
    return p;
}

// Has no origin, so the motion starts from wherever the element stands. Both variants jump to
// completePosition on deactivation when setToCompletePosition is set, but only the own variant
// glides there on completion. PlayOnStart is ignored here too.
P::Policy MovePolicy(bool own) {
    P::Policy p;
    p.property = P::Property::AnchoredPosition;
    p.own = own;
    p.usesLoopType = true;
    p.onDeactivate = P::OnDeactivate::KillCompleting;
    p.completionMove = own;
    p.jumpOnDeactivate = true;
    return p;
}

// Without an origin, startFromZero does nothing at the start; here it only turns the element back
// to 0 degrees on deactivation.
P::Policy RotatePolicy(bool own) {
    P::Policy p;
    p.property = P::Property::Rotation;
    p.own = own;
    p.honoursPlayOnStart = true;
    p.completionKeyframe = true;
    p.resetRotationOnKill = true;
    p.onDeactivate = P::OnDeactivate::Kill;
    return p;
}

}  // namespace

GUIAlphaSequenceAnimation::GUIAlphaSequenceAnimation() : P(AlphaPolicy(Property::ImageAlpha, true, false)) {}
GUIObjectAlphaSequenceAnimation::GUIObjectAlphaSequenceAnimation()
    : P(AlphaPolicy(Property::ImageAlpha, false, true)) {}
GUIObjectFadeSequenceAnimation::GUIObjectFadeSequenceAnimation()
    : P(AlphaPolicy(Property::GroupAlpha, false, true)) {}
GUIScaleSequenceAnimation::GUIScaleSequenceAnimation() : P(ScalePolicy(true)) {}
GUIObjectScaleSequenceAnimation::GUIObjectScaleSequenceAnimation() : P(ScalePolicy(false)) {}
// The move members are the only ones whose policy passes loopType on, so this default matters only
// to them. It is a public field and can be changed before Play.
GUIAnchorMoveSequenceAnimation::GUIAnchorMoveSequenceAnimation() : P(MovePolicy(true)) {
    loopType = LoopType::Yoyo;
}
GUIObjectAnchorMoveSequenceAnimation::GUIObjectAnchorMoveSequenceAnimation() : P(MovePolicy(false)) {
    loopType = LoopType::Yoyo;
}
GUIRotateSequenceAnimation::GUIRotateSequenceAnimation() : P(RotatePolicy(true)) {}
GUIObjectRotateSequenceAnimation::GUIObjectRotateSequenceAnimation() : P(RotatePolicy(false)) {}

}  // namespace wl
