/*
 * Turns a sprite or a plain colour into triangles for a mesh sink. Populate picks the path: a
 * sliced sprite with a border becomes a 4 x 4 vertex grid, a filled image a cropped quad or a
 * radial fan, and the rest one quad. The paths share the rect from DrawRect, which narrows the
 * node's rect when the aspect is kept, and a uv convention in which v runs against y.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "platform/Log.h"

namespace wl {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// The point where a ray from the rect's centre at `angle` (radians, 0 = +x, counter-clockwise)
// leaves the rect.
Vec2 RectEdgePoint(const Rect& r, float angle) {
    Vec2 c = r.center();
    float dx = std::cos(angle), dy = std::sin(angle);
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // Distances along the ray to the vertical and the horizontal sides; the nearer one is where it
    // leaves. A direction almost parallel to a side gets a huge distance, not a division by zero.
    // In a 200 x 100 rect at 45 degrees tx is about 141 and ty about 71, so the ray leaves through
    // the top, 50 right of the centre.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

Image::Image(SpritePtr sprite, Color color) : sprite_(std::move(sprite)) {
    color_ = color;
}

// A sliced picture without its border (its .border.json missing or unreadable) is drawn stretched:
// said once a sprite, so a missing side file does not pass unseen.
void Image::NoteMissingBorder(const std::string& name) {
    static std::set<std::string, std::less<>> noted;
    // The set is shared by all images and keyed by name, so two sprites of the same name give one
    // warning.
    if (!noted.insert(name).second) return;
    LogWarning("sprite " + name +
               " is drawn nine-sliced but has no border (is its .border.json missing?); stretched");
}

void Image::SetSprite(SpritePtr sprite) {
    sprite_ = std::move(sprite);
}

void Image::SetFillAmount(float amount) {
    // PopulateFilled relies on this range: the crop stays inside the rect and the fan makes at
    // most one turn.
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (sprite_) node()->SetSize({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

Rect Image::DrawRect() const {
    Rect r = node()->rect();
    // These checks also guard the divisions below against zero sizes.
    if (!preserveAspect_ || !sprite_ || sprite_->width <= 0 || sprite_->height <= 0 || r.w <= 0 || r.h <= 0)
        return r;
    float aspect = static_cast<float>(sprite_->width) / static_cast<float>(sprite_->height);
    // A 100 x 50 sprite (aspect 2) in a 300 x 100 rect: 3 > 2, so the height stays, the width
    // becomes 200 and x moves by 50. In a 300 x 300 rect the height becomes 150 instead.
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void Image::Populate(MeshSink& sink) {
    if (color_.a <= 0) return;
    Rect r = DrawRect();
    if (r.w == 0 || r.h == 0) return;
    if (type_ == ImageType::Sliced && sprite_ && sprite_->border.any())
        return PopulateSliced(sink, r, color_);
    // Reached when the border is empty; drawing then goes on to the plain quad below.
    if (type_ == ImageType::Sliced && sprite_ && sprite_->texture) NoteMissingBorder(sprite_->name);
    if (type_ == ImageType::Filled) return PopulateFilled(sink, r, color_);
    TextureId tex = sprite_ ? sprite_->texture : 0;
    Vec2 uv0 = sprite_ ? sprite_->uvMin : Vec2{0, 0}, uv1 = sprite_ ? sprite_->uvMax : Vec2{1, 1};
    // Reported just for the plain quad, and when nothing shows through it: full alpha, with no
    // sprite or an opaque one.
    if ((!sprite_ || sprite_->opaque) && color_.a >= 1) sink.Opaque(r);
    sink.Quad(tex, r, uv0, uv1, color_);
}

void Image::PopulateSliced(MeshSink& sink, Rect r, Color c) {
    const Sprite& s = *sprite_;
    SpriteBorder b = s.border;
    float l = b.left * borderScale_, rt = b.right * borderScale_, bt = b.bottom * borderScale_,
          tp = b.top * borderScale_;
    // Borders wider than the rect shrink together so the corners still meet.
    if (l + rt > r.w && l + rt > 0) {
        // With l = 60, rt = 40 and a width of 50, f is 0.5: the borders become 30 and 20 and the
        // middle column has no width.
        float f = r.w / (l + rt);
        l *= f, rt *= f;
    }
    if (bt + tp > r.h && bt + tp > 0) {
        float f = r.h / (bt + tp);
        bt *= f, tp *= f;
    }
    float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    float ys[4] = {r.y, r.y + bt, r.yMax() - tp, r.yMax()};
    float du = s.uvMax.x - s.uvMin.x, dv = s.uvMax.y - s.uvMin.y;
    float w = static_cast<float>(std::max(1, s.width)), h = static_cast<float>(std::max(1, s.height));
    // The uv cuts use the unscaled border, so borderScale_ changes the drawn size of the corners
    // but not which part of the sprite they show.
    float us[4] = {s.uvMin.x, s.uvMin.x + du * b.left / w, s.uvMax.x - du * b.right / w, s.uvMax.x};
    // v grows downwards in the texture: the bottom row of the rect is the bottom of the sprite.
    float vs[4] = {s.uvMax.y, s.uvMax.y - dv * b.bottom / h, s.uvMin.y + dv * b.top / h, s.uvMin.y};
    MeshVertex v[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) v[j * 4 + i] = {{xs[i], ys[j]}, c, {us[i], vs[j]}};
    int idx[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Corners of one cell: a lower left, bb lower right, cc upper right, d upper left. The
            // first cell gives triangles 0, 4, 5 and 0, 5, 1; nine cells of six indices fill idx
            // exactly.
            int a = j * 4 + i, bb = a + 1, cc = a + 5, d = a + 4;
            int q[6] = {a, d, cc, a, cc, bb};
            for (int k : q) idx[n++] = k;
        }
    sink.Add(s.texture, v, 16, idx, n);
}

void Image::PopulateFilled(MeshSink& sink, Rect r, Color c) {
    if (fillAmount_ <= 0) return;
    TextureId tex = sprite_ ? sprite_->texture : 0;
    Vec2 uv0 = sprite_ ? sprite_->uvMin : Vec2{0, 0}, uv1 = sprite_ ? sprite_->uvMax : Vec2{1, 1};
    // Maps a point of the full rect to its uv, so a partial fill uncovers the picture in place
    // instead of squeezing it.
    auto uvAt = [&](Vec2 p) {
        float fx = r.w != 0 ? (p.x - r.x) / r.w : 0, fy = r.h != 0 ? (p.y - r.y) / r.h : 0;
        return Vec2{uv0.x + (uv1.x - uv0.x) * fx, uv1.y + (uv0.y - uv1.y) * fy};
    };
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect f = r;
        if (fillMethod_ == FillMethod::Horizontal) {
            f.w = r.w * fillAmount_;
            // Origin 1 fills from the far side: 200 wide at 0.25 gives a strip 50 wide, starting
            // 150 from the left.
            if (fillOrigin_ == 1) f.x = r.xMax() - f.w;
        } else {
            f.h = r.h * fillAmount_;
            if (fillOrigin_ == 1) f.y = r.yMax() - f.h;
        }
        Vec2 a = uvAt({f.x, f.yMax()}), b = uvAt({f.xMax(), f.y});
        sink.Quad(tex, f, a, b, c);
        return;
    }
    // Radial: a fan from the centre, starting at the origin side and turning clockwise or not.
    static constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    float start = kStart[std::clamp(fillOrigin_, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill sweeps through negative ones.
    float sweep = fillAmount_ * 2 * kPi * (clockwise_ ? -1.0f : 1.0f);
    // A full turn has 64 steps and a half turn 32; tiny amounts still get 4.
    int steps = std::max(4, static_cast<int>(std::ceil(64 * fillAmount_)));
    std::vector<MeshVertex> v;
    std::vector<int> idx;
    Vec2 centre = r.center();
    v.push_back({centre, c, uvAt(centre)});
    // The centre is vertex 0 and rim point i is vertex i + 1, so from the second point on, a
    // triangle joins the centre, the previous point and this one.
    for (int i = 0; i <= steps; ++i) {
        float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        Vec2 p = RectEdgePoint(r, a);
        v.push_back({p, c, uvAt(p)});
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    sink.Add(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace wl
