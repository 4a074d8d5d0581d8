/*
 * Turns the ordered graphics of a stage into batches of triangles in output pixels. Build draws
 * the background and then visits the draw items in order, setting the transform, alpha, clip,
 * colour role and kind before each graphic's Populate calls back into Add, Quad or Opaque. Add
 * themes the colours, transforms the vertices and joins the last batch while texture and clip stay
 * the same. Opaque only notes a covered rectangle; the next Add that draws something ties it to
 * the place where its triangles begin, so a claim has to come before its mesh.
 */
#include "engine/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Stage.h"

namespace wl {

namespace {
// Clamps first, so a colour outside 0 to 1 cannot wrap round, then rounds to nearest: 0.5 gives
// 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Two missing clips are equal, and a missing one never equals a rectangle, even one as large as
// the output.
bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

// World y runs up and output y down, so the world's top-left corner becomes the pixel origin.
// Edges are rounded, not sizes, so rectangles that share an edge still meet without a gap. floor
// keeps the rounding even left of zero: -0.7 gives -1, where a plain cast would give 0.
PixelRect ToPixels(const Rect& world, Stage& stage) {
    Vec2 p0 = stage.WorldToOutput({world.x, world.yMax()});
    Vec2 p1 = stage.WorldToOutput({world.xMax(), world.y});
    int x0 = static_cast<int>(std::floor(p0.x + 0.5f)), y0 = static_cast<int>(std::floor(p0.y + 0.5f));
    int x1 = static_cast<int>(std::floor(p1.x + 0.5f)), y1 = static_cast<int>(std::floor(p1.y + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

void DrawListBuilder::Build(Stage& stage, const DrawOrder& order, Color clearColor, DrawList& out) {
    out_ = &out;
    out.Clear();
    float s = stage.outputScale();
    Vec2 off = stage.outputOffset();
    // Flips y about the frame: world y 0 lands at the frame's lower edge and kReferenceHeight at
    // off.y.
    Affine2 worldToOutput{s, 0, 0, -s, off.x, off.y + Stage::kReferenceHeight * s};
    Rect frame{0, 0, Stage::kReferenceWidth, Stage::kReferenceHeight};
    PixelRect frameClip = ToPixels(frame, stage);

    // The reference frame's background; the letterbox bars are the renderer's clear colour.
    toOutput_ = worldToOutput;
    // These fields persist between builds, so the values left by the last item of the previous
    // frame must be reset before the background is drawn.
    alpha_ = 1;
    clip_ = frameClip;
    remap_ = stage.colorRemap();
    role_ = ColorRole::Auto;
    kind_ = GraphicKind::Fill;
    pendingCovers_.clear();
    // Claimed before the quad so that the cover attaches to it. A see-through clear colour hides
    // nothing and makes no claim.
    if (clearColor.a >= 1) Opaque(frame);
    Quad(0, frame, {0, 0}, {1, 1}, clearColor);

    for (const DrawItem& item : order.items()) {
        if (item.alpha <= 0) continue;
        const Affine2& m = item.node->localToWorld();
        toOutput_ = worldToOutput * m;
        alpha_ = item.alpha;
        Vec2 ls = item.node->lossyScale();
        // The larger of the two axis scales counts, without its sign, so a mirrored node still
        // gives a positive value: output scale 0.5 and node scale (-2, 1) make 1 pixel per unit.
        pixelsPerUnit_ = s * std::max(std::fabs(ls.x), std::fabs(ls.y));
        // An item's own clip wins over drawsBeyondFrame, and is cut to the frame as well.
        if (item.clipped)
            clip_ = ToPixels(Rect::Intersect(item.clip, frame), stage);
        else if (item.graphic->drawsBeyondFrame())
            clip_ = std::nullopt;  // a backdrop that also fills the letterbox bars
        else
            clip_ = frameClip;
        role_ = item.graphic->colorRole();
        kind_ = item.graphic->kind();
        // Drops a claim from the previous graphic if no mesh followed it; otherwise it would
        // attach to this graphic's triangles.
        pendingCovers_.clear();
        item.graphic->Populate(*this);
    }
}

Color DrawListBuilder::Themed(Color c) const {
    return remap_ ? remap_->Map(c, role_, kind_) : c;
}

// Only the last batch is a candidate: joining an earlier one with the same texture would paint
// this mesh beneath what was drawn in between. The reference holds only until the list of batches
// grows.
DrawBatch& DrawListBuilder::BatchFor(TextureId texture) {
    DrawList& l = *out_;
    if (l.used > 0) {
        DrawBatch& last = l.batches[l.used - 1];
        if (last.texture == texture && SameClip(last.clip, clip_)) return last;
    }
    // The list grows only when every kept batch is in use; otherwise an old one is taken over and
    // cleared, which keeps its memory.
    if (l.used == static_cast<int>(l.batches.size())) l.batches.emplace_back();
    DrawBatch& b = l.batches[l.used++];
    b.texture = texture;
    b.clip = clip_;
    b.vertices.clear();
    b.indices.clear();
    return b;
}

void DrawListBuilder::Add(TextureId texture, const MeshVertex* vertices, int vertexCount, const int* indices,
                          int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // An empty clip shows nothing, so no batch is started for it.
    if (clip_ && (clip_->w <= 0 || clip_->h <= 0)) return;
    DrawBatch& b = BatchFor(texture);
    // Must run before this mesh's indices are appended, as their present count is the offset at
    // which the covering triangles begin.
    for (const PixelRect& r : pendingCovers_)
        out_->covers.push_back({r, out_->used - 1, static_cast<int>(b.indices.size())});
    pendingCovers_.clear();
    // The mesh numbers its vertices from 0, the batch does not: with 4 vertices already there,
    // indices 0, 1, 2 are stored as 4, 5, 6.
    int base = static_cast<int>(b.vertices.size());
    b.vertices.resize(b.vertices.size() + vertexCount);
    Vertex* out = b.vertices.data() + base;
    // SDL's software renderer draws axis-aligned textured rectangles with a blit that cannot turn
    // the texture, so a sprite at exactly 90 or 270 degrees came out unturned. A thousandth of a
    // pixel off the axis sends it through the triangle path instead.
    bool quarterTurn = texture != 0 && std::fabs(toOutput_.a) < 1e-6f && std::fabs(toOutput_.b) > 1e-6f;
    // Most meshes repeat one colour: convert it to bytes once.
    Color last{-1, -1, -1, -1};
    uint8_t rgba[4] = {0, 0, 0, 0};
    for (int i = 0; i < vertexCount; ++i) {
        const MeshVertex& v = vertices[i];
        // The starting value of -1 matches no ordinary colour, so the first vertex fills rgba.
        if (!(v.color == last)) {
            last = v.color;
            const Color c = Themed(v.color);
            rgba[0] = Byte(c.r), rgba[1] = Byte(c.g), rgba[2] = Byte(c.b);
            // The item's alpha is applied after the theme, which therefore sees the graphic's own
            // colour, unfaded.
            rgba[3] = Byte(c.a * alpha_);
        }
        Vec2 p = toOutput_.Apply(v.pos);
        // Shifting only the odd vertices tilts the edges; moving them together would leave the
        // rectangle on the axis.
        if (quarterTurn && (i & 1)) p.x += 1e-3f;
        out[i] = {p.x, p.y, rgba[0], rgba[1], rgba[2], rgba[3], v.uv.x, v.uv.y};
    }
    std::size_t ib = b.indices.size();
    b.indices.resize(ib + indexCount);
    for (int i = 0; i < indexCount; ++i) b.indices[ib + i] = base + indices[i];
}

// The caller vouches that its next mesh paints the whole rectangle with opaque colour, since the
// colours are not checked here. A claim that is turned down costs nothing but the saving: the
// graphic is drawn all the same.
void DrawListBuilder::Opaque(const Rect& local) {
    // Faded or turned, the claim does not hold as pixels (a turned rectangle covers no rectangle
    // of them this simply); the colours keep their alpha through the theme.
    if (alpha_ < 1 || local.w <= 0 || local.h <= 0) return;
    const bool straight = std::fabs(toOutput_.b) < 1e-6f && std::fabs(toOutput_.c) < 1e-6f;
    const bool quarter = std::fabs(toOutput_.a) < 1e-6f && std::fabs(toOutput_.d) < 1e-6f;
    if (!straight && !quarter) return;
    const Vec2 p = toOutput_.Apply({local.x, local.y}), q = toOutput_.Apply({local.xMax(), local.yMax()});
    // Only the pixels wholly inside (and nothing past what an int holds).
    constexpr float kFar = 1 << 20;
    // The flip of y, a mirrored scale or a quarter turn can swap the corners, hence min and max.
    // Rounding goes inward: 10.2 to 20.7 becomes 11 to 20, 9 pixels wide, because a partly covered
    // edge pixel still shows what is beneath.
    float x0 = std::ceil(std::min(p.x, q.x)), y0 = std::ceil(std::min(p.y, q.y));
    float x1 = std::floor(std::max(p.x, q.x)), y1 = std::floor(std::max(p.y, q.y));
    if (clip_) {
        x0 = std::max(x0, static_cast<float>(clip_->x)), y0 = std::max(y0, static_cast<float>(clip_->y));
        x1 = std::min(x1, static_cast<float>(clip_->x + clip_->w));
        y1 = std::min(y1, static_cast<float>(clip_->y + clip_->h));
    }
    x0 = std::max(x0, -kFar), y0 = std::max(y0, -kFar), x1 = std::min(x1, kFar), y1 = std::min(y1, kFar);
    // Thin rectangles can vanish in the rounding: 10.2 to 10.9 becomes 11 to 10 and is dropped.
    if (x1 <= x0 || y1 <= y0) return;
    pendingCovers_.push_back(
        {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)});
}

// The corners go bottom-left, top-left, top-right, bottom-right in a space where y runs up.
// Texture v runs down, so the lower corners take uvMax.y; swapping them would turn the picture
// upside down.
void MeshSink::Quad(TextureId texture, Rect r, Vec2 uvMin, Vec2 uvMax, Color color) {
    MeshVertex v[4] = {{{r.x, r.y}, color, {uvMin.x, uvMax.y}},
                       {{r.x, r.yMax()}, color, {uvMin.x, uvMin.y}},
                       {{r.xMax(), r.yMax()}, color, {uvMax.x, uvMin.y}},
                       {{r.xMax(), r.y}, color, {uvMax.x, uvMax.y}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    Add(texture, v, 4, kIdx, 6);
}

}  // namespace wl
