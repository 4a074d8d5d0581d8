/*
 * Moves background decoration in small steps: clouds, bird flocks, fading images, turning elements
 * and scrolling textures, plus two helpers that fit masks and destroy switched-off elements.
 * AmbientStepper turns either the stage's decoration step or its own repeating timer into
 * Step(dt), and stops while the stage holds decoration. Tweens made here stay paused and are moved
 * on by Step through GoTo. A BirdFlock does not step itself; its controller advances it and picks
 * when it plays. ScrollImage is a Graphic, so it has its own hold handling and works its offset
 * out from the clock instead of adding up steps.
 */
#include "uikit/AmbientDecoration.h"

#include <algorithm>
#include <cmath>

#include "engine/Image.h"
#include "engine/Sequence.h"
#include "engine/Stage.h"
#include "engine/Tweening.h"
#include "engine/Tweens.h"
#include "uikit/ScaleComponents.h"

namespace wl {

// --- stepping ---

void AmbientStepper::OnEnable() {
    held_ = stage().onDecorationHeld.Subscribe([this](bool held) { Run(!held); });
    Run(!stage().decorationHeld());
}

// The hold subscription goes first, so the end of a hold cannot start an inactive component
// stepping.
void AmbientStepper::OnDisable() {
    held_ = {};
    Run(false);
}

void AmbientStepper::Run(bool run) {
    // A repeated call with the same state must not reach the reset of last_, which would drop the
    // time since the last step.
    if (run == running_) return;
    running_ = run;
    CancelAllInvokes();
    step_ = {};
    if (!run) return;
    // Counting starts afresh here, so time spent held or inactive never reaches Step as one large
    // dt.
    last_ = stage().clock().time;
    auto step = [this] {
        const double now = stage().clock().time;
        const float dt = static_cast<float>(now - last_);
        last_ = now;
        Step(dt);
    };
    // Paced, every decoration steps in the same frames; else on a timer of its own.
    if (stage().decorationPacing() > 0)
        step_ = stage().onDecorationStep.Subscribe(step);
    else
        InvokeRepeating(kAmbientStepSeconds, kAmbientStepSeconds, step);
}

// --- clouds ---

void DynamicCloud::Start() {
    Node* parent = node()->parent();
    width = parent ? parent->size().x : Stage::kReferenceWidth;
    const float w = node()->size().x;
    cloudSpeed = {width * cloudSpeedPercent, 0};
    // Just outside the parent, on the side it comes in from.
    Vec2 p = node()->localPosition();
    // Positions count from the parent's centre. With width 1000, a cloud 200 wide and
    // cloudSpeedPercent 0.02, it starts at x = -600 and moves 20 units a second, so a full pass of
    // 1200 units takes 60 s.
    p.x = cloudSpeed.x > 0 ? -(width / 2 + w / 2) : (width / 2 + w / 2);
    node()->SetLocalPosition(p);
    if (auto* g = node()->graphic()) {
        g->SetAlpha(0);
        DOFade(g, 1, 1);
    }
    startTime = stage().clock().time;
    started_ = true;
}

void DynamicCloud::Step(float dt) {
    if (!started_) return;
    // It moves from one second after its start, when it has faded in.
    const double now = stage().clock().time;
    const double moving = now - (startTime + 1.0);
    if (moving <= 0) return;
    // The step that passes the one-second mark moves only for the part after it: at 1.01 s with a
    // dt of 0.033, the cloud moves for 0.01 s.
    dt = std::min(dt, static_cast<float>(moving));
    Vec2 p = node()->localPosition();
    p.x += cloudSpeed.x * dt;
    // The same distance as in Start: at r the cloud is just wholly outside the parent, so the jump
    // to the other side is not seen.
    const float r = width / 2 + node()->size().x / 2;
    if (cloudSpeed.x < 0 && p.x < -r) p.x = r;
    if (cloudSpeed.x > 0 && p.x > r) p.x = -r;
    node()->SetLocalPosition(p);
}

// --- birds ---

BirdFlock::BirdFlock(Settings settings, uint64_t seed) : settings_(std::move(settings)), random_(seed) {
    raycastTarget_ = false;
}

void BirdFlock::Play() {
    playing_ = true;
    age_ = 0;
    // Populate reads one phase per bird, so the size must match count; a negative count gives
    // none. Random phases keep the wings from beating in unison.
    phase_.resize(static_cast<size_t>(std::max(0, settings_.count)));
    for (float& p : phase_) p = random_.Range(0.0f, 1.0f);
}

void BirdFlock::Stop() {
    playing_ = false;
    age_ = 0;
}

void BirdFlock::Advance(float dt) {
    if (!playing_) return;
    age_ += dt;
    if (age_ >= settings_.crossSeconds) Stop();
}

void BirdFlock::Populate(MeshSink& sink) {
    if (!playing_ || color_.a <= 0 || settings_.count <= 0 || settings_.crossSeconds <= 0) return;
    const Rect r = node()->rect();
    const float t = age_ / settings_.crossSeconds;
    const SpritePtr& s = settings_.sprite;
    const float bw = settings_.birdSize;
    const float bh =
        s && s->width > 0 ? bw * static_cast<float>(s->height) / static_cast<float>(s->width) : bw / 2;
    // The leader crosses from just outside one edge to just outside the other; the others trail
    // behind it in a V.
    const float span = r.w + bw * 2 + settings_.spacing * static_cast<float>(settings_.count);
    const float dir = settings_.direction >= 0 ? 1.0f : -1.0f;
    const float leadX = dir > 0 ? r.x - bw + span * t : r.xMax() + bw - span * t;
    // With rise 0.15 the flock's middle climbs from 0.425 to 0.575 of the height, while bob adds
    // one and a half waves.
    const float baseY =
        r.y + r.h * (0.5f + settings_.rise * (t - 0.5f)) + settings_.bob * std::sin(t * 6.2831853f * 1.5f);
    for (int i = 0; i < settings_.count; ++i) {
        // Birds 1 and 2 get rank 1, birds 3 and 4 rank 2, odd ones on the upper side. At spacing
        // 60 each rank is 60 further back and 27 further out.
        const int rank = (i + 1) / 2;  // 0 the leader, then pairs
        const float side = i % 2 == 1 ? 1.0f : -1.0f;
        const float x = leadX - dir * settings_.spacing * static_cast<float>(rank);
        const float y = baseY + side * settings_.spacing * 0.45f * static_cast<float>(rank);
        // Wings beat by squashing the bird: full height up, a third of it down.
        const float beat =
            std::sin((age_ * settings_.flapsPerSecond + phase_[static_cast<size_t>(i)]) * 6.2831853f);
        const float h = bh * (0.66f + 0.34f * beat);
        Rect bird{x - bw / 2, y - h / 2, bw, h};
        if (s) {
            // Flipped to face its way when flying left.
            Vec2 uv0 = s->uvMin, uv1 = s->uvMax;
            if (dir < 0) std::swap(uv0.x, uv1.x);
            sink.Quad(s->texture, bird, uv0, uv1, color_);
        } else {
            sink.Quad(0, bird, {0, 0}, {1, 1}, color_);
        }
    }
}

void DynamicBirdController::OnCreate() {
    nextPlayTime = stage().clock().time;
}

void DynamicBirdController::Step(float dt) {
    // Flocks advance before the interval check, so those under way keep flying between launches.
    for (BirdFlock* flock : crowd)
        if (flock) flock->Advance(dt);
    const double now = stage().clock().time;
    if (now < nextPlayTime || crowd.empty()) return;
    const float bias = random_.Range(-randomIntervalBiasWeight, randomIntervalBiasWeight);
    // Counted from now, not from the missed time, so a long hold is followed by one launch and not
    // a backlog. At 33 s and a weight of 0.1 the gap is 29.7 to 36.3 s.
    nextPlayTime = now + playInterval * (1 + bias);
    // Truncation makes this an index: three flocks give 0 to 2.99, hence 0, 1 or 2. A null entry
    // uses up its turn with nothing played.
    const float pick = random_.Range(0.0f, static_cast<float>(crowd.size()) - 0.01f);
    const size_t index = std::min(crowd.size() - 1, static_cast<size_t>(std::max(0.0f, pick)));
    if (BirdFlock* flock = crowd[index]) {
        flock->Stop();
        flock->Play();
    }
}

// --- lights ---

void TwinkleLight::Start() {
    if (!image) image = GetComponent<Image>();
    if (!image) return;
    auto seq = stage().tweens().NewSequence();
    seq->AppendInterval(darkDuration)
        .Append(DOFade(image, targetAlpha, fadeDuration))
        .AppendInterval(lightDuration)
        .Append(DOFade(image, 0, fadeDuration));
    seq->SetLoops(-1, LoopType::Restart).SetTarget(node());
    seq->Pause();  // driven by the ambient steps
    sequence_ = seq;
    // Set once in Start, so a light switched off and on again carries on with its remaining delay
    // and its place in the sequence.
    delayLeft_ = startDelay;
}

void TwinkleLight::Step(float dt) {
    if (!sequence_ || !sequence_->active()) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time beyond the delay goes to the sequence: 0.01 s left and a dt of 0.033 move it by
        // 0.023.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    sequence_->GoTo(sequence_->elapsed() + dt);
}

void TwinkleLight::OnDestroy() {
    if (sequence_) sequence_->Kill();
}

// --- rings ---

void LoopRotate::OnEnable() {
    // Overriding OnEnable hides the base's, which starts the stepping, so it must be called here.
    AmbientStepper::OnEnable();
    paused_ = false;
    if (tween_ && tween_->active()) {
        // Each activation starts the turn over. Restart sets the tween playing, so Pause has to
        // follow it to leave the motion to Step.
        tween_->Restart();
        tween_->Pause();
        return;
    }
    // Speed is read when the tween is made; a later change does not alter a tween that is still
    // active. Speed 1 gives 36 degrees a second.
    tween_ = DORotate(node(), Speed * 360, 10, RotateMode::Relative)
                 ->SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Restart);
    tween_->Pause();  // driven by the ambient steps
}

// Also lifts an earlier Pause(), which merely makes Step skip the tween and leaves the angle as it
// is.
void LoopRotate::Restart() {
    paused_ = false;
    if (!tween_) return;
    tween_->Restart();
    tween_->Pause();
}

void LoopRotate::Step(float dt) {
    if (paused_ || !tween_ || !tween_->active()) return;
    tween_->GoTo(tween_->elapsed() + dt);
}

void LoopRotate::OnDestroy() {
    if (tween_) tween_->Kill();
}

// --- scrolling textures ---

void ScrollImage::OnEnable() {
    held_ = stage().onDecorationHeld.Subscribe([this](bool held) { Run(!held); });
    // Run(false) returns early when nothing is running yet, so the start of the hold is noted
    // here. An earlier start, kept from before a deactivation, is not overwritten.
    if (stage().decorationHeld() && heldSince_ < 0) heldSince_ = stage().clock().time;
    Scroll();
    Run(!stage().decorationHeld());
}

// Does not go through Run(false), which would note a hold: inactive time counts as scrolled, held
// time does not.
void ScrollImage::OnDisable() {
    held_ = {};
    step_ = {};
    if (timer_) CancelInvoke(timer_);
    timer_ = 0;
}

void ScrollImage::Run(bool run) {
    if (run == (timer_ != 0 || step_.active())) return;
    if (!run) {
        if (timer_) CancelInvoke(timer_);
        timer_ = 0;
        step_ = {};
        heldSince_ = stage().clock().time;
        return;
    }
    // The finished hold is added to the total that Scroll subtracts, so the texture goes on from
    // where it stopped.
    if (heldSince_ >= 0) heldSeconds_ += stage().clock().time - heldSince_;
    heldSince_ = -1;
    Scroll();
    if (stage().decorationPacing() > 0) {
        step_ = stage().onDecorationStep.Subscribe([this] { Scroll(); });
    } else {
        timer_ = InvokeRepeating(kAmbientStepSeconds, kAmbientStepSeconds, [this] { Scroll(); });
    }
}

void ScrollImage::Scroll() {
    const double t = (stage().clock().time - heldSeconds_) * static_cast<double>(scrollSpeed);
    // Keeps the fraction: 7.3 s at speed 0.5 is 3.65, so 0.65. Because floor rounds down, a
    // negative speed works too: -0.25 becomes 0.75. The fraction is taken in double so that a long
    // running time does not coarsen it.
    offset_ = static_cast<float>(t - std::floor(t));
}

void ScrollImage::Populate(MeshSink& sink) {
    if (color_.a <= 0) return;
    const Rect r = node()->rect();
    if (r.w <= 0 || r.h <= 0) return;
    const TextureId tex = sprite_ ? sprite_->texture : 0;
    const Vec2 uv0 = sprite_ ? sprite_->uvMin : Vec2{0, 0}, uv1 = sprite_ ? sprite_->uvMax : Vec2{1, 1};
    const float o = offset_;
    if (!isVertical) {
        // Left part shows the texture from the offset to its end, the right part its start.
        const float u = uv0.x + (uv1.x - uv0.x) * o;
        // At offset 0.25 and width 200 the left 150 units show the texture from 0.25 to 1 and the
        // right 50 show 0 to 0.25, both at the same scale. At offset 0 the second part would be
        // empty and is left out.
        const float split = r.x + r.w * (1 - o);
        sink.Quad(tex, {r.x, r.y, split - r.x, r.h}, {u, uv0.y}, {uv1.x, uv1.y}, color_);
        if (o > 0) sink.Quad(tex, {split, r.y, r.xMax() - split, r.h}, {uv0.x, uv0.y}, {u, uv1.y}, color_);
    } else {
        // Texture rows grow downwards: the lower part shows the texture's upper rows.
        const float v = uv0.y + (uv1.y - uv0.y) * (1 - o);
        const float split = r.y + r.h * (1 - o);
        sink.Quad(tex, {r.x, r.y, r.w, split - r.y}, {uv0.x, uv0.y}, {uv1.x, v}, color_);
        if (o > 0) sink.Quad(tex, {r.x, split, r.w, r.yMax() - split}, {uv0.x, v}, {uv1.x, uv1.y}, color_);
    }
}

// --- masks ---

float MaskScale::Factor(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 1;
    // A screen wider in shape than the reference gives a factor from its width, otherwise from its
    // height: 1.25 times the reference width at reference height gives 0.8, and 1.2 times the
    // height at reference width gives 1.2.
    return screen.x / screen.y > Stage::kReferenceWidth / Stage::kReferenceHeight
               ? Stage::kReferenceWidth / screen.x
               : screen.y / Stage::kReferenceHeight;
}

void MaskScale::Start() {
    if (!mask1) return;
    const float k = Factor(ScreenUnits(stage()));
    // Read before mask1 is resized, since mask2 is placed by the former height: 400 at a factor of
    // 1.2 puts both at 480. Running this twice would scale the height twice.
    const float before = mask1->size().y;
    mask1->SetSize({mask1->size().x, k * before});
    if (mask2) mask2->SetAnchoredPosition({mask2->anchoredPosition().x, k * before});
}

void AutoDestroyOnDisable::OnDisable() {
    // The check keeps a node that is already destroyed from being destroyed again.
    if (!node()->destroyed()) node()->Destroy();
}

}  // namespace wl
