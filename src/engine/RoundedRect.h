#pragma once
// A procedural rectangle with rounded corners filling the node's rect: cards, pills and circles
// (a radius of half the short side or more gives round ends). Optional vertical gradient (the two
// colours are multiplied by the colour), outline (alone, without the fill, for rings) and soft drop
// shadow. Edges are feathered by about one frame pixel so they look smooth.
#include "engine/Graphic.h"

namespace wl {

class RoundedRect : public Graphic {
  public:
    RoundedRect() = default;
    RoundedRect(Color color, float radius) : radius_(radius) { color_ = color; }

    void SetRadius(float radius) { radius_ = radius; }  // clamped to half the short side
    float radius() const { return radius_; }
    void SetGradient(Color top, Color bottom);
    void ClearGradient() { gradient_ = false; }
    bool hasGradient() const { return gradient_; }
    Color gradientTop() const { return top_; }
    Color gradientBottom() const { return bottom_; }
    void SetOutline(float width, Color color);  // width 0: none
    // Off: only the outline (and shadow) are drawn, a ring; the colour's alpha still fades them.
    void SetFillCenter(bool fill) { fillCenter_ = fill; }
    bool fillCenter() const { return fillCenter_; }
    void SetShadow(Color color, Vec2 offset, float softness);
    void ClearShadow() { shadow_ = false; }
    bool hasShadow() const { return shadow_; }
    Vec2 shadowOffset() const { return shadowOffset_; }

    void Populate(MeshSink& sink) override;
    bool HitTest(Vec2 local) const override;

  private:
    float radius_ = 0;
    bool fillCenter_ = true;
    bool gradient_ = false;
    Color top_ = Color::White(), bottom_ = Color::White();
    float outlineWidth_ = 0;
    Color outlineColor_ = Color::Black();
    bool shadow_ = false;
    Color shadowColor_{0, 0, 0, 0.2f};
    Vec2 shadowOffset_{0, -8};
    float shadowSoftness_ = 16;
};

}  // namespace wl
