/*
 * Builds the tweens that move, turn, scale, fade and fill nodes and their components, and hands
 * them to the stage's Tweens, which steps them. A builder makes two closures that share heap-held
 * state: the capture stores the start value when the tween starts, and the apply step writes the
 * eased value through the property's setter. Plain properties mostly go through Make, punches
 * through BuildPunch and PunchAt, and paths are flattened to a polyline that is walked by length.
 * The closures hold raw node or component pointers, so the target set on each tween is what ties
 * its life to theirs.
 */
#include "engine/Tweening.h"

#include <algorithm>
#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Sequence.h"
#include "engine/Stage.h"

namespace wl {

namespace {

// Writes from + (end - from) * e, so an eased value past 1 overshoots the end: from 10 to 30, e =
// 0.5 gives 20 and e = 1.1 gives 32. `node` only leads to the stage; `target`, which may be a
// component, is what the tween is killed by.
template <class T, class Get, class Set>
TweenPtr Make(Node* node, const void* target, float duration, Get get, Set set, T end) {
    // On the heap because the capture fills the value that the apply closure reads later; copies
    // held by each closure would never meet.
    auto from = std::make_shared<T>();
    auto t = std::make_shared<Tween>(
        duration, [from, get] { *from = get(); },
        Tween::Apply([from, set, end](float e) { set(*from + (end - *from) * e); }));
    t->SetTarget(target);
    return node->stage().tweens().Add(t);
}

// The result lies in (-180, 180]. fmod keeps the sign and leaves less than a full turn, so one
// correction of 360 is enough: 350 to 10 gives -340, then 20. A half turn comes out as +180 from
// either side.
float ShortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// The offsets a punch passes through and the time share of each leg, as the usual tweening
// library builds them: legs shorten towards the end, swings shrink linearly, every other swing is
// scaled by the elasticity, and the last leg returns to zero.
struct PunchLegs {
    std::vector<float> strengths;  // signed factor of the punch vector at the end of each leg
    std::vector<float> ends;       // leg end times as fractions of the duration
};

// Four legs at elasticity 1 have shares 0.25, 0.5, 0.75 and 1, which sum to 2.5, so they end at
// 0.1, 0.3, 0.6 and 1 with strengths 1, -0.75, 0.5 and 0. Elasticity 0.5 turns the -0.75 into
// -0.5.
PunchLegs BuildPunch(float duration, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // Two legs at least, one out and one back, even when the product truncates to 0 or 1. A
    // vibrato of 10 over 0.5 seconds gives 5.
    int legs = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    PunchLegs out;
    float sum = 0;
    std::vector<float> share(legs);
    for (int i = 0; i < legs; ++i) {
        share[i] = static_cast<float>(i + 1) / static_cast<float>(legs);
        sum += share[i];
    }
    float acc = 0;
    float strength = 1, decay = 1.0f / static_cast<float>(legs);
    for (int i = 0; i < legs; ++i) {
        acc += share[i] / sum;
        // Set to exactly 1 because the summed fractions can miss it by rounding.
        out.ends.push_back(i == legs - 1 ? 1.0f : acc);
        float f = 0;
        if (i < legs - 1) {
            // The first leg reaches the full punch whatever the elasticity, which caps only the
            // odd legs, those swinging to the opposite side.
            if (i == 0)
                f = 1;
            else if (i % 2 != 0)
                f = -std::min(strength, elasticity);
            else
                f = strength;
            strength -= decay;
        }
        out.strengths.push_back(f);
    }
    return out;
}

// The punch factor at raw progress p, each leg eased on its own.
float PunchAt(const PunchLegs& legs, float p, Ease ease) {
    float start = 0, from = 0;
    for (std::size_t i = 0; i < legs.ends.size(); ++i) {
        float end = legs.ends[i];
        // The last leg takes whatever p is left, so a non-empty table always returns from inside
        // the loop.
        if (p <= end || i + 1 == legs.ends.size()) {
            // A leg of no length counts as finished, which avoids dividing by zero.
            float local = end > start ? (p - start) / (end - start) : 1;
            return from + (legs.strengths[i] - from) * Evaluate(ease, std::clamp(local, 0.0f, 1.0f));
        }
        start = end;
        from = legs.strengths[i];
    }
    return 0;
}

// Uses ApplyRaw because PunchAt has to find the leg from uneased progress and ease inside it. The
// last strength is 0, so progress 1 puts the property back on the captured start value.
template <class T, class Get, class Set>
TweenPtr MakePunch(Node* node, float duration, int vibrato, float elasticity, Get get, Set set, T punch) {
    auto from = std::make_shared<T>();
    auto legs = std::make_shared<PunchLegs>(BuildPunch(duration, vibrato, elasticity));
    auto t = std::make_shared<Tween>(
        duration, [from, get] { *from = get(); },
        Tween::ApplyRaw(
            [from, set, punch, legs](float p, Ease ease) { set(*from + punch * PunchAt(*legs, p, ease)); }));
    t->SetTarget(node);
    return node->stage().tweens().Add(t);
}

// Linear paths, and those of fewer than three points, pass through unchanged. Otherwise each
// stretch becomes ten chords of a Catmull-Rom curve through all the points, so 3 points give 21.
std::vector<Vec2> Polyline(const std::vector<Vec2>& pts, PathType type) {
    if (type == PathType::Linear || pts.size() < 3) return pts;
    constexpr int kResolution = 10;
    std::vector<Vec2> out;
    std::size_t n = pts.size();
    // The curve needs a neighbour on both sides of a stretch, so the ends get one mirrored from
    // the nearest stretch: points 0 and 4 give -4 before the start. This reads two points, which
    // the size check above guarantees.
    auto at = [&](long i) {
        if (i < 0) return pts[0] + (pts[0] - pts[1]);
        if (i >= static_cast<long>(n)) return pts[n - 1] + (pts[n - 1] - pts[n - 2]);
        return pts[i];
    };
    out.push_back(pts[0]);
    for (long i = 0; i + 1 < static_cast<long>(n); ++i) {
        Vec2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Starts at 1 because the stretch's first point is already in the list; k = 10 lands
        // exactly on p2.
        for (int k = 1; k <= kResolution; ++k) {
            float t = static_cast<float>(k) / kResolution, t2 = t * t, t3 = t2 * t;
            out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                           (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                          0.5f);
        }
    }
    return out;
}

// `cumulative` must come from Cumulative on the same line. With lengths 0, 3, 7 and t = 0.5, the
// wanted length is 3.5, which falls in the second segment at 0.5 / 4 = 0.125. Clamping t keeps
// overshooting eases on the path.
Vec2 AlongPolyline(const std::vector<Vec2>& line, const std::vector<float>& cumulative, float t) {
    if (line.empty()) return {};
    float total = cumulative.back();
    if (total <= 0 || line.size() == 1) return line.back();
    float want = std::clamp(t, 0.0f, 1.0f) * total;
    auto it = std::lower_bound(cumulative.begin(), cumulative.end(), want);
    // At t = 0 the search returns index 0, which has no segment before it, so the first segment is
    // used.
    std::size_t i = std::max<std::size_t>(1, static_cast<std::size_t>(it - cumulative.begin()));
    if (i >= line.size()) return line.back();
    float seg = cumulative[i] - cumulative[i - 1];
    float f = seg > 0 ? (want - cumulative[i - 1]) / seg : 1;
    return Vec2::Lerp(line[i - 1], line[i], f);
}

// Entry i is the length from the start to point i, so the last entry is the total and the values
// never decrease, as the binary search needs.
std::vector<float> Cumulative(const std::vector<Vec2>& line) {
    std::vector<float> c(line.size(), 0);
    for (std::size_t i = 1; i < line.size(); ++i) c[i] = c[i - 1] + (line[i] - line[i - 1]).Length();
    return c;
}

TweenPtr MakePath(Node* node, std::vector<Vec2> points, float duration, PathType type, bool world) {
    struct State {
        std::vector<Vec2> line;
        std::vector<float> cumulative;
    };
    auto st = std::make_shared<State>();
    auto t = std::make_shared<Tween>(
        duration,
        [st, node, points = std::move(points), type, world] {
            // Built at the start of the tween, not at the call, so the path leaves from wherever
            // the node stands by then.
            std::vector<Vec2> all;
            all.push_back(world ? node->position() : node->localPosition());
            all.insert(all.end(), points.begin(), points.end());
            st->line = Polyline(all, type);
            st->cumulative = Cumulative(st->line);
        },
        Tween::Apply([st, node, world](float e) {
            Vec2 p = AlongPolyline(st->line, st->cumulative, e);
            if (world)
                node->SetPosition(p);
            else
                node->SetLocalPosition(p);
        }));
    t->SetTarget(node);
    return node->stage().tweens().Add(t);
}

}  // namespace

// The first entry must be the start point, since no node supplies it here. The curve and its
// lengths are rebuilt on every call.
Vec2 PathPoint(const std::vector<Vec2>& pathWithStart, float t, PathType type) {
    auto line = Polyline(pathWithStart, type);
    return AlongPolyline(line, Cumulative(line), t);
}

TweenPtr DOMove(Node* n, Vec2 world, float d) {
    return Make(
        n, n, d, [n] { return n->position(); }, [n](Vec2 v) { n->SetPosition(v); }, world);
}
void AppendStepsOrLand(Sequence& seq, Node* node, const std::vector<Vec2>& points, float duration,
                       bool lessMotion) {
    if (lessMotion || points.empty()) {
        // The node lands during this call, not when the sequence reaches this step.
        if (!points.empty()) node->SetPosition(points.back());
        seq.AppendInterval(duration);
        return;
    }
    // Empty lists have returned above, so the division is by at least 1. Three points over 0.6
    // seconds get 0.2 each.
    const float step = duration / static_cast<float>(points.size());
    // Linear, as the default OutQuad would slow the node down at every point.
    for (Vec2 p : points) seq.Append(DOMove(node, p, step)->SetEase(Ease::Linear));
}

TweenPtr DOLocalMove(Node* n, Vec2 local, float d) {
    return Make(
        n, n, d, [n] { return n->localPosition(); }, [n](Vec2 v) { n->SetLocalPosition(v); }, local);
}
TweenPtr DOAnchorPos(Node* n, Vec2 p, float d) {
    return Make(
        n, n, d, [n] { return n->anchoredPosition(); }, [n](Vec2 v) { n->SetAnchoredPosition(v); }, p);
}
TweenPtr DOAnchorPosX(Node* n, float x, float d) {
    return Make(
        n, n, d, [n] { return n->anchoredPosition().x; },
        [n](float v) {
            // Reads y afresh on each write, so a DOAnchorPosY running at the same time keeps its
            // effect.
            n->SetAnchoredPosition({v, n->anchoredPosition().y});
        },
        x);
}
TweenPtr DOAnchorPosY(Node* n, float y, float d) {
    return Make(
        n, n, d, [n] { return n->anchoredPosition().y; },
        [n](float v) {
            n->SetAnchoredPosition({n->anchoredPosition().x, v});
        },
        y);
}
TweenPtr DOSizeDelta(Node* n, Vec2 s, float d) {
    return Make(
        n, n, d, [n] { return n->sizeDelta(); }, [n](Vec2 v) { n->SetSizeDelta(v); }, s);
}
TweenPtr DOScale(Node* n, Vec2 s, float d) {
    return Make(
        n, n, d, [n] { return n->localScale(); }, [n](Vec2 v) { n->SetLocalScale(v); }, s);
}
TweenPtr DOScale(Node* n, float s, float d) {
    return DOScale(n, Vec2{s, s}, d);
}

// The turn is worked out when the tween starts, from the rotation at that moment. From 350 to 10,
// Fast adds 20 and ends at 370, FastBeyond360 adds -340, and Relative adds 10 and ends at 360.
TweenPtr DORotate(Node* n, float degrees, float d, RotateMode mode) {
    auto from = std::make_shared<float>(0), delta = std::make_shared<float>(0);
    auto t = std::make_shared<Tween>(
        d,
        [n, from, delta, degrees, mode] {
            *from = n->localRotation();
            switch (mode) {
                case RotateMode::Fast:
                    *delta = ShortestDelta(*from, degrees);
                    break;
                case RotateMode::FastBeyond360:
                    *delta = degrees - *from;
                    break;
                case RotateMode::Relative:
                    *delta = degrees;
                    break;
            }
        },
        Tween::Apply([n, from, delta](float e) { n->SetLocalRotation(*from + *delta * e); }));
    t->SetTarget(n);
    return n->stage().tweens().Add(t);
}

TweenPtr DOPunchPosition(Node* n, Vec2 punch, float d, int vibrato, float elasticity, bool snapping) {
    return MakePunch(
        n, d, vibrato, elasticity, [n] { return n->localPosition(); },
        [n, snapping](Vec2 v) {
            // Rounds the resulting position, not the offset, so a start at 10.4 ends on 10.
            if (snapping) v = {std::round(v.x), std::round(v.y)};
            n->SetLocalPosition(v);
        },
        punch);
}
TweenPtr DOPunchScale(Node* n, Vec2 punch, float d, int vibrato, float elasticity) {
    return MakePunch(
        n, d, vibrato, elasticity, [n] { return n->localScale(); }, [n](Vec2 v) { n->SetLocalScale(v); },
        punch);
}
TweenPtr DOPunchRotation(Node* n, float punch, float d, int vibrato, float elasticity) {
    return MakePunch(
        n, d, vibrato, elasticity, [n] { return n->localRotation(); },
        [n](float v) { n->SetLocalRotation(v); }, punch);
}

TweenPtr DOPath(Node* n, std::vector<Vec2> points, float d, PathType type) {
    return MakePath(n, std::move(points), d, type, true);
}
TweenPtr DOLocalPath(Node* n, std::vector<Vec2> points, float d, PathType type) {
    return MakePath(n, std::move(points), d, type, false);
}

// The target is the graphic, so Tweens::Kill finds this tween by the graphic's pointer and not by
// the node's.
TweenPtr DOFade(Graphic* g, float alpha, float d) {
    return Make(
        g->node(), g, d, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha);
}
// Blends with Color::Lerp instead of the arithmetic in Make, and so sets up its own capture and
// target.
TweenPtr DOColor(Graphic* g, Color c, float d) {
    auto from = std::make_shared<Color>();
    auto t = std::make_shared<Tween>(
        d, [g, from] { *from = g->color(); },
        Tween::Apply([g, from, c](float e) { g->SetColor(Color::Lerp(*from, c, e)); }));
    t->SetTarget(g);
    return g->stage().tweens().Add(t);
}
TweenPtr DOFade(CanvasGroup* cg, float alpha, float d) {
    return Make(
        cg->node(), cg, d, [cg] { return cg->alpha(); }, [cg](float a) { cg->SetAlpha(a); }, alpha);
}
TweenPtr DOFillAmount(Image* img, float fill, float d) {
    return Make(
        img->node(), img, d, [img] { return img->fillAmount(); }, [img](float f) { img->SetFillAmount(f); },
        fill);
}

}  // namespace wl
