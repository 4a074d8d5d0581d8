#pragma once
// Base of everything a node draws (Image, Text, RoundedRect, Particles). A node has at most one
// graphic. Graphics emit triangles in the node's own space into a MeshSink; the stage transforms,
// tints by canvas groups, clips and batches them. A graphic is also what touches hit.
#include "engine/ColorRemap.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "platform/Renderer.h"

namespace wl {

struct MeshVertex {
    Vec2 pos;  // node space
    Color color;
    Vec2 uv;
};

class MeshSink {
  public:
    virtual ~MeshSink() = default;
    virtual void Add(TextureId texture, const MeshVertex* vertices, int vertexCount, const int* indices,
                     int indexCount) = 0;
    // Frame pixels per node unit (for sharp glyphs).
    virtual float pixelsPerUnit() const = 0;
    // What the next Add draws paints this rectangle of node space with opaque colour (as far as
    // the graphic knows: the sink still checks its own fade and turn). Only a hint to draw less.
    virtual void Opaque(const Rect& local) { (void)local; }
    // An axis-aligned quad in node space; uvMin is the texture's top-left.
    void Quad(TextureId texture, Rect r, Vec2 uvMin, Vec2 uvMax, Color color);
};

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Unmasked, it is clipped to the reference frame; a backdrop may also fill the letterbox bars
    // of a window of another shape.
    bool drawsBeyondFrame() const { return drawsBeyondFrame_; }
    void SetDrawsBeyondFrame(bool on) { drawsBeyondFrame_ = on; }
    virtual void Populate(MeshSink& sink) = 0;
    // What a colour theme does with this graphic's colours (see ColorRemap).
    ColorRole colorRole() const { return colorRole_; }
    void SetColorRole(ColorRole role) { colorRole_ = role; }
    virtual GraphicKind kind() const { return GraphicKind::Fill; }
    // Whether a point in node space touches this graphic (default: inside the rect).
    virtual bool HitTest(Vec2 local) const;

  protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    bool drawsBeyondFrame_ = false;
    ColorRole colorRole_ = ColorRole::Auto;
};

}  // namespace wl
