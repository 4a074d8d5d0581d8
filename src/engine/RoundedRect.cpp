#include "engine/RoundedRect.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/Node.h"

namespace wl {

namespace {
constexpr float kPi = 3.14159265358979323846f;

struct EdgePoint {
    Vec2 p, n;  // n: outward offset direction (unit on arcs, (+-1, +-1) at sharp corners)
};

// The outline counter-clockwise from the bottom-right corner.
std::vector<EdgePoint> Outline(const Rect& r, float radius, float pixelsPerUnit) {
    std::vector<EdgePoint> out;
    // About one segment per 3 output pixels of radius, within 3 to 24 per corner: radius 30 at 2
    // pixels per unit gives 60 / 3 = 20.
    int segs = radius > 0 ? std::clamp(static_cast<int>(radius * pixelsPerUnit / 3), 3, 24) : 0;
    struct Corner {
        Vec2 c;
        float a0;
        Vec2 sharp;
    } corners[4] = {{{r.xMax() - radius, r.y + radius}, -kPi / 2, {1, -1}},
                    {{r.xMax() - radius, r.yMax() - radius}, 0, {1, 1}},
                    {{r.x + radius, r.yMax() - radius}, kPi / 2, {-1, 1}},
                    {{r.x + radius, r.y + radius}, kPi, {-1, -1}}};
    for (auto& k : corners) {
        if (segs == 0) {
            // With radius 0 the arc centre is the corner itself. The diagonal is deliberately not
            // of unit length: an offset of 5 then moves both adjoining edges by 5.
            out.push_back({k.c, k.sharp});
            continue;
        }
        // Both ends of the arc are included; the straight sides come from joining one arc's last
        // point to the next one's first.
        for (int i = 0; i <= segs; ++i) {
            float a = k.a0 + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segs);
            Vec2 n{std::cos(a), std::sin(a)};
            out.push_back({k.c + n * radius, n});
        }
    }
    return out;
}

class Mesh {
  public:
    std::vector<MeshVertex> v;
    std::vector<int> idx;
    // A filled polygon (convex) as a fan, plus a ring out to `feather` with alpha falling to 0.
    void Shape(const std::vector<EdgePoint>& pts, float inset, float feather,
               const std::function<Color(Vec2)>& col) {
        // Indices count from the start of the shared buffer, so each part adds the number of
        // vertices already there.
        int base = static_cast<int>(v.size());
        Vec2 centre{};
        for (auto& e : pts) centre += e.p;
        centre = centre / static_cast<float>(pts.size());
        v.push_back({centre, col(centre), {}});
        int n = static_cast<int>(pts.size());
        for (auto& e : pts) {
            Vec2 p = e.p - e.n * inset;
            v.push_back({p, col(p), {}});
        }
        // The centre sits at base and the rim follows it; the modulo joins the last rim point to
        // the first.
        for (int i = 0; i < n; ++i) idx.insert(idx.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
        if (feather > 0) Ring(pts, inset, -feather, col, false, true);
    }
    // A band between offsets `from` and `to` (positive = inwards) of the outline.
    void Ring(const std::vector<EdgePoint>& pts, float from, float to, const std::function<Color(Vec2)>& col,
              bool fadeInner, bool fadeOuter) {
        int base = static_cast<int>(v.size());
        int n = static_cast<int>(pts.size());
        for (auto& e : pts) {
            Vec2 a = e.p - e.n * from, b = e.p - e.n * to;
            Color ca = col(a), cb = col(b);
            if (fadeInner) ca.a = 0;
            if (fadeOuter) cb.a = 0;
            v.push_back({a, ca, {}});
            v.push_back({b, cb, {}});
        }
        for (int i = 0; i < n; ++i) {
            // Each outline point adds two vertices, so pair i starts at base + 2 * i. With 4
            // points, the last pair at base + 6 connects back to base.
            int a0 = base + 2 * i, b0 = a0 + 1, a1 = base + 2 * ((i + 1) % n), b1 = a1 + 1;
            idx.insert(idx.end(), {a0, b0, b1, a0, b1, a1});
        }
    }
};
}  // namespace

void RoundedRect::SetGradient(Color top, Color bottom) {
    gradient_ = true;
    top_ = top;
    bottom_ = bottom;
}

void RoundedRect::SetOutline(float width, Color color) {
    outlineWidth_ = std::max(0.0f, width);
    outlineColor_ = color;
}

void RoundedRect::SetShadow(Color color, Vec2 offset, float softness) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowSoftness_ = std::max(0.0f, softness);
}

void RoundedRect::Populate(MeshSink& sink) {
    Rect r = node()->rect();
    if (r.w <= 0 || r.h <= 0 || color_.a <= 0) return;
    float radius = std::clamp(radius_, 0.0f, std::min(r.w, r.h) * 0.5f);
    float ppu = std::max(0.01f, sink.pixelsPerUnit());
    float feather = 1.0f / ppu;  // one output pixel
    Mesh m;
    if (shadow_ && shadowColor_.a > 0) {
        Rect sr{r.x + shadowOffset_.x, r.y + shadowOffset_.y, r.w, r.h};
        float soft = std::max(shadowSoftness_, feather);
        // The solid core shrinks by half the softness, the fade reaches out by the other half.
        auto pts = Outline(sr, radius, ppu);
        Color sc = shadowColor_;
        sc.a *= color_.a;
        auto col = [sc](Vec2) { return sc; };
        float half = soft * 0.5f;
        m.Shape(pts, std::min(half, radius > 0 ? radius : half), 0, col);
        m.Ring(pts, std::min(half, radius > 0 ? radius : half), -half, col, false, true);
    }
    // The shadow goes first, under the fill; the fill's claim to cover what lies beneath is
    // made between the two, so it does not reach under the shadow.
    if (!m.idx.empty()) {
        sink.Add(0, m.v.data(), static_cast<int>(m.v.size()), m.idx.data(), static_cast<int>(m.idx.size()));
        m.v.clear();
        m.idx.clear();
    }
    if (fillCenter_ && color_.a >= 1 && (!gradient_ || (top_.a >= 1 && bottom_.a >= 1))) {
        // The two bands the corners leave whole, and the square the arcs hold at 45 degrees
        // (what a round button has), a pixel in from the arcs' chords.
        const float cut = radius > 0 ? radius * 0.29289322f + feather : 0;  // 1 - 1/sqrt(2)
        sink.Opaque({r.x, r.y + radius, r.w, r.h - 2 * radius});
        sink.Opaque({r.x + radius, r.y, r.w - 2 * radius, r.h});
        if (radius > 0) sink.Opaque({r.x + cut, r.y + cut, r.w - 2 * cut, r.h - 2 * cut});
    }
    auto pts = Outline(r, radius, ppu);
    auto fill = [this, r](Vec2 p) {
        Color c = color_;
        if (gradient_) {
            float t = r.h > 0 ? std::clamp((p.y - r.y) / r.h, 0.0f, 1.0f) : 0;
            Color g = Color::Lerp(bottom_, top_, t);
            c = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
        }
        return c;
    };
    bool outline = outlineWidth_ > 0 && outlineColor_.a > 0;
    if (fillCenter_) m.Shape(pts, 0, outline ? 0 : feather, fill);
    if (outline) {
        Color oc = outlineColor_;
        oc.a *= color_.a;
        auto col = [oc](Vec2) { return oc; };
        float w = std::min(outlineWidth_, std::min(r.w, r.h) * 0.5f);
        m.Ring(pts, w, 0, col, false, false);
        m.Ring(pts, 0, -feather, col, false, true);
        // A ring's inner edge is soft like its outer one.
        if (!fillCenter_) m.Ring(pts, w + feather, w, col, true, false);
    }
    sink.Add(0, m.v.data(), static_cast<int>(m.v.size()), m.idx.data(), static_cast<int>(m.idx.size()));
}

bool RoundedRect::HitTest(Vec2 p) const {
    Rect r = node()->rect();
    if (!r.Contains(p)) return false;
    float radius = std::clamp(radius_, 0.0f, std::min(r.w, r.h) * 0.5f);
    // The nearest point of the rectangle spanned by the arc centres; being within one radius of it
    // means being inside the shape. For a 100 by 100 rect at the origin with radius 20, (10, 10)
    // is 14.1 from (20, 20) and hits, while (2, 2) is 25.5 away and misses. A hollow shape is hit
    // in its middle too.
    Vec2 inner{std::clamp(p.x, r.x + radius, r.xMax() - radius),
               std::clamp(p.y, r.y + radius, r.yMax() - radius)};
    // The small allowance absorbs rounding for points right on the edge.
    return (p - inner).Length() <= radius + 1e-3f;
}

}  // namespace wl
