#pragma once
// Simple particle bursts: N sprites (or squares of colour) from the node's pivot with random speed
// and direction, gravity, spin, lifetime, shrinking and fading out. Runs on scaled time.
#include <vector>

#include "engine/Graphic.h"
#include "engine/Sprite.h"
#include "platform/Random.h"

namespace wl {

struct ParticleSettings {
    SpritePtr sprite;  // null: plain squares of the colour
    Color color = Color::White();
    float size = 24, endSizeFactor = 1;  // size at the end = size * endSizeFactor
    float lifetime = 1;
    float speedMin = 200, speedMax = 600;
    float angleMin = 0, angleMax = 360;  // directions, degrees
    float spinMin = 0, spinMax = 0;      // degrees per second
    Vec2 gravity{0, -1200};
    bool fade = true;
};

class Particles : public Graphic {
  public:
    explicit Particles(ParticleSettings settings = {}, uint64_t seed = 1);
    ParticleSettings& settings() { return settings_; }
    void Burst(int count);
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    void Clear() { particles_.clear(); }
    void Populate(MeshSink& sink) override;
    GraphicKind kind() const override { return GraphicKind::Picture; }

  protected:
    void OnCreate() override;
    void Update(float dt) override;

  private:
    struct Particle {
        Vec2 pos, velocity;
        float age, rotation, spin;
    };
    ParticleSettings settings_;
    Random random_;
    std::vector<Particle> particles_;
};

}  // namespace wl
