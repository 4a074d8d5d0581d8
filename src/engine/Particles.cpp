/*
 * Emits particles from the origin, moves them under constant gravity and draws them as rotated
 * quads. Burst appends to the particle list, Update ages and moves the entries and drops those
 * that reach their lifetime, and Populate builds one mesh from the rest.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

namespace wl {

Particles::Particles(ParticleSettings settings, uint64_t seed)
    : settings_(std::move(settings)), random_(seed) {}

void Particles::OnCreate() {
    raycastTarget_ = false;
}

void Particles::Burst(int count) {
    for (int i = 0; i < count; ++i) {
        // Angle, speed and spin are drawn in this order for each particle; reordering the draws
        // would change what a given seed produces.
        float angle = random_.Range(settings_.angleMin, settings_.angleMax) * kDegToRad;
        float speed = random_.Range(settings_.speedMin, settings_.speedMax);
        Particle p;
        p.pos = {};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0;
        p.rotation = 0;
        p.spin = random_.Range(settings_.spinMin, settings_.spinMax);
        particles_.push_back(p);
    }
}

void Particles::Update(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // Exact for constant gravity, whatever the frame length.
        p.pos += p.velocity * dt + settings_.gravity * (0.5f * dt * dt);
        // Velocity changes after the position, because the step above needs the velocity from the
        // start of the frame.
        p.velocity += settings_.gravity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= settings_.lifetime; });
}

void Particles::Populate(MeshSink& sink) {
    if (particles_.empty() || color_.a <= 0) return;
    const Sprite* s = settings_.sprite.get();
    TextureId tex = s ? s->texture : 0;
    Vec2 uv0 = s ? s->uvMin : Vec2{0, 0}, uv1 = s ? s->uvMax : Vec2{1, 1};
    std::vector<MeshVertex> v;
    std::vector<int> idx;
    v.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        // A lifetime of zero or less counts as fully aged, which also avoids dividing by zero.
        float t = settings_.lifetime > 0 ? std::clamp(p.age / settings_.lifetime, 0.0f, 1.0f) : 1;
        // The final 0.5 gives half the side, as corners are measured from the centre: size 10 with
        // end factor 3 at t = 0.5 gives 10, a quad 20 wide.
        float size = settings_.size * (1 + (settings_.endSizeFactor - 1) * t) * 0.5f;
        Color c = settings_.color;
        c = {c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a * (settings_.fade ? 1 - t : 1)};
        float cs = std::cos(p.rotation * kDegToRad) * size, sn = std::sin(p.rotation * kDegToRad) * size;
        Vec2 ax{cs, sn}, ay{-sn, cs};
        int base = static_cast<int>(v.size());
        // Unrotated, the corners run bottom-left, top-left, top-right, bottom-right; the bottom
        // pair takes uv1.y, so the texture's v runs downwards.
        v.push_back({p.pos - ax - ay, c, {uv0.x, uv1.y}});
        v.push_back({p.pos - ax + ay, c, {uv0.x, uv0.y}});
        v.push_back({p.pos + ax + ay, c, {uv1.x, uv0.y}});
        v.push_back({p.pos + ax - ay, c, {uv1.x, uv1.y}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    sink.Add(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace wl
