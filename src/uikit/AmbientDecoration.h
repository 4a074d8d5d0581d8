#pragma once
// The small components of the living backgrounds: drifting clouds, passing bird flocks,
// twinkling lights, turning rings, scrolling textures. They need no calls once attached.
//
// Ambient motion is slow, so it moves in steps of kAmbientStepSeconds rather than every frame:
// a screen with nothing but its background moving is drawn 30 times a second, not 60, and
// the window loop sleeps in between. Their tweens are driven by those steps too (a tween the
// stage plays itself keeps the loop at the full frame rate).
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Sprite.h"
#include "engine/Subscription.h"
#include "engine/Tween.h"
#include "platform/Random.h"

namespace wl {

class Image;

inline constexpr double kAmbientStepSeconds = 1.0 / 30.0;

// Runs Step(dt) every ambient step while active, dt being the frame-clock time since the last.
// While the stage holds decoration it does not step, and it takes up where it was: the held time
// does not count.
class AmbientStepper : public Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void Step(float dt) = 0;

  private:
    void Run(bool run);
    double last_ = 0;
    bool running_ = false;
    Subscription held_, step_;
};

// A cloud drifting horizontally across its parent that comes back in on the other side. It
// starts just outside the parent, fades in over 1 s and moves from then on.
class DynamicCloud : public AmbientStepper {
  public:
    explicit DynamicCloud(float speedPercent) : cloudSpeedPercent(speedPercent) {}
    float cloudSpeedPercent;  // the parent's width travelled per second; the sign is the direction
    Vec2 cloudSpeed{};
    float width = 0;  // the parent's
    double startTime = 0;

  protected:
    void Start() override;
    void Step(float dt) override;

  private:
    bool started_ = false;
};

// A flock of birds crossing its rect in a loose V, flapping as they go: the "particle system" a
// bird controller plays. Drawn from one bird sprite.
class BirdFlock : public Graphic {
  public:
    struct Settings {
        SpritePtr sprite;
        int count = 5;
        float birdSize = 52;      // width of a bird; the sprite's shape gives its height
        float crossSeconds = 14;  // time to cross the rect
        float direction = 1;      // +1 to the right, -1 to the left
        float spacing = 60;       // between neighbours in the V
        float flapsPerSecond = 2.2f;
        float bob = 18;      // up and down of the whole flock along its way
        float rise = 0.15f;  // of the rect's height, gained over the crossing
    };
    BirdFlock(Settings settings, uint64_t seed);
    void Play();
    void Stop();
    bool playing() const { return playing_; }
    float age() const { return age_; }
    void Advance(float dt);
    void Populate(MeshSink& sink) override;

  private:
    Settings settings_;
    Random random_;
    bool playing_ = false;
    float age_ = 0;
    std::vector<float> phase_;  // each bird's own flap phase
};

// Now and then plays one of its flocks: every playInterval seconds, give or take
// randomIntervalBiasWeight of it, the first at once.
class DynamicBirdController : public AmbientStepper {
  public:
    DynamicBirdController(std::vector<BirdFlock*> crowd, Random& random)
        : crowd(std::move(crowd)), random_(random) {}
    std::vector<BirdFlock*> crowd;
    float playInterval = 33;
    float randomIntervalBiasWeight = 0.1f;
    double nextPlayTime = 0;

  protected:
    void OnCreate() override;
    void Step(float dt) override;

  private:
    Random& random_;
};

// An image that fades in and out forever: after startDelay, dark for darkDuration, fades up to
// targetAlpha, light for lightDuration, fades out.
class TwinkleLight : public AmbientStepper {
  public:
    float startDelay = 0, lightDuration = 1, darkDuration = 1, fadeDuration = 1;
    float targetAlpha = 1;
    Image* image = nullptr;

  protected:
    void Start() override;
    void Step(float dt) override;
    void OnDestroy() override;

  private:
    TweenPtr sequence_;
    float delayLeft_ = 0;
};

// An element that turns endlessly, Speed turns every 10 s; paused while inactive.
class LoopRotate : public AmbientStepper {
  public:
    explicit LoopRotate(float speed = 1) : Speed(speed) {}
    float Speed;
    void Pause() { paused_ = true; }
    void Restart();
    const TweenPtr& tween() const { return tween_; }

  protected:
    void OnEnable() override;
    void Step(float dt) override;
    void OnDestroy() override;

  private:
    TweenPtr tween_;
    bool paused_ = false;
};

// An image whose texture scrolls, scrollSpeed texture widths (or heights) a second, by the time
// since the game started. It draws its sprite in two parts that meet at the moving seam, so any
// sprite scrolls, atlas regions included.
class ScrollImage : public Graphic {
  public:
    explicit ScrollImage(SpritePtr sprite, Color color = Color::White()) : sprite_(std::move(sprite)) {
        color_ = color;
    }
    bool isVertical = false;
    float scrollSpeed = 0.5f;
    float offset() const { return offset_; }  // 0..1 of the texture
    void Populate(MeshSink& sink) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Scroll();
    void Run(bool run);
    SpritePtr sprite_;
    float offset_ = 0;
    TimerId timer_ = 0;
    double heldSince_ = -1, heldSeconds_ = 0;  // decoration held since (-1: not held)
    Subscription held_, step_;  // step_ active: paced by the stage's decoration steps, not timer_
};

// Fits two mask elements to the screen height: mask1 grows by k, mask2 moves to k times
// mask1's former height.
class MaskScale : public Component {
  public:
    MaskScale(Node* mask1, Node* mask2) : mask1(mask1), mask2(mask2) {}
    static float Factor(Vec2 screenUnits);
    Node* mask1;
    Node* mask2;

  protected:
    void Start() override;
};

// Destroys its element when the element is deactivated (one-off effects).
class AutoDestroyOnDisable : public Component {
  protected:
    void OnDisable() override;
};

}  // namespace wl
