/*
 * Moves a content node behind a viewport by drag, wheel, inertia, spring-back and page snapping.
 * Drag events place the content directly, while LateUpdate samples their speed and, once the drag
 * ends, lets the content glide, springs it back or runs the snap. Positions are compared in the
 * space of the content's parent, where ViewBounds and ContentBounds give two boxes and Offset the
 * correction between them. Moves go through SetContentPosition, which holds still an axis that is
 * switched off.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Ease.h"
#include "engine/Node.h"

namespace wl {

namespace {
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly with the overshoot and stays below viewSize: in a view of 100, an
    // overshoot of 100 shows as about 35.5. The sign of over is kept.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target: going from 0 to 10, an out of 10.2 is set
    // to 10 and the velocity becomes 0. The division needs dt above 0, which LateUpdate ensures.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

float& Axis(Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float AxisOf(Vec2 v, int a) {
    return a == 0 ? v.x : v.y;
}
}  // namespace

Node* ScrollRect::viewport() const {
    return viewport_ ? viewport_ : node();
}

Rect ScrollRect::ViewBounds() {
    Node* parent = content_ ? content_->parent() : nullptr;
    Node* view = viewport();
    if (!parent) return view->rect();
    auto c = view->WorldCorners();
    // A rotated view can have any corner as its extreme, so all four are measured and the result
    // is the box around them.
    Vec2 lo = parent->WorldToLocal(c[0]), hi = lo;
    for (auto& w : c) {
        Vec2 p = parent->WorldToLocal(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect ScrollRect::ContentBounds() {
    Rect r = content_->rect();
    Vec2 s = content_->localScale(), p = content_->localPosition();
    // Scale and position are applied but not rotation. Callers check content_ first, as it is used
    // here without a test.
    Rect b{p.x + r.x * s.x, p.y + r.y * s.y, r.w * s.x, r.h * s.y};
    // Content smaller than the view behaves as if it were as large, around its pivot.
    Rect v = ViewBounds();
    // The pivot shares out the missing size: content 200 high in a view of 500 with pivot y 1 gets
    // all 300 added below, so it rests at the top.
    Vec2 pivot = content_->pivot();
    if (b.w < v.w) {
        b.x -= (v.w - b.w) * pivot.x;
        b.w = v.w;
    }
    if (b.h < v.h) {
        b.y -= (v.h - b.h) * pivot.y;
        b.h = v.h;
    }
    return b;
}

Vec2 ScrollRect::Offset(Vec2 delta) {
    Vec2 off;
    if (!content_ || movement_ == MovementType::Unrestricted) return off;
    // The answer is what must be added after moving by delta so that no gap shows. With a view
    // from 0 to 100, content from 20 to 220 gives -20, and content from -150 to 50 gives 50.
    // ContentBounds is at least as large as the view, so one axis cannot have a gap on both sides.
    Rect v = ViewBounds(), c = ContentBounds();
    c.x += delta.x, c.y += delta.y;
    if (horizontal_) {
        if (c.x > v.x)
            off.x = v.x - c.x;
        else if (c.xMax() < v.xMax())
            off.x = v.xMax() - c.xMax();
    }
    if (vertical_) {
        if (c.y > v.y)
            off.y = v.y - c.y;
        else if (c.yMax() < v.yMax())
            off.y = v.yMax() - c.yMax();
    }
    return off;
}

Vec2 ScrollRect::PointerInParent(Vec2 world) {
    Node* parent = content_ ? content_->parent() : nullptr;
    return parent ? parent->WorldToLocal(world) : world;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
    if (!content_) return;
    Vec2 cur = content_->anchoredPosition();
    if (!horizontal_) anchored.x = cur.x;
    if (!vertical_) anchored.y = cur.y;
    content_->SetAnchoredPosition(anchored);
}

void ScrollRect::OnPointerDown(PointerEventData&) {
    velocity_ = {};
    snapping_ = false;
}

void ScrollRect::OnScroll(float lines) {
    // A drag in progress owns the position, and paged content moves by whole pages, so the wheel
    // is ignored in both cases.
    if (!content_ || dragging_ || pageSize_ > 0 || lines == 0) return;
    velocity_ = {};
    snapping_ = false;
    Vec2 delta;
    if (vertical_)
        delta.y = -lines * kWheelStep;  // away from the player: back towards the top
    else if (horizontal_)
        delta.x = lines * kWheelStep;
    else
        return;
    Vec2 pos = content_->anchoredPosition() + delta;
    // Elastic content is stopped at the edge here as well, so the wheel does not set off a
    // spring-back.
    if (movement_ != MovementType::Unrestricted) pos += Offset(delta);
    SetContentPosition(pos);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content_) return;
    dragging_ = true;
    snapping_ = false;
    // Repeated from OnPointerDown because the press may have gone to a nearer node, and a glide
    // would then still be running.
    velocity_ = {};
    pointerStart_ = PointerInParent(e.pressPosition);  // follow the finger from where it went down
    contentStart_ = content_->anchoredPosition();
    prevPosition_ = contentStart_;
    havePrev_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content_) return;
    // Worked out from the start of the drag each time, not from the last position, so the rubber
    // resistance below is not applied on top of itself.
    Vec2 pos = contentStart_ + (PointerInParent(e.position) - pointerStart_);
    Vec2 cur = content_->anchoredPosition();
    Vec2 off = Offset(pos - cur);
    if (movement_ == MovementType::Elastic) {
        Rect v = ViewBounds();
        // Adding off brings the content to the edge, and subtracting the rubber part lets some
        // overshoot back in: in a view 100 wide, off -20 leaves a gap of about 9.9 instead of 20.
        if (off.x != 0) pos.x = pos.x + off.x - RubberDelta(off.x, v.w);
        if (off.y != 0) pos.y = pos.y + off.y - RubberDelta(off.y, v.h);
    } else if (movement_ == MovementType::Clamped) {
        pos += off;
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (pageSize_ <= 0 || !content_) return;
    float at = PagePosition();
    int target = static_cast<int>(std::lround(at));
    // A flick turns one page even when it did not reach halfway.
    float v = AxisOf(velocity_, mainAxis()) * (horizontal_ ? -1.0f : 1.0f);
    // Here v is positive towards higher pages. Leaving page 2 at 2.3 rounds back to 2, so a speed
    // of 500 makes it 3; at 2.6 rounding already gives 3 and the flick adds nothing. BeginSnap
    // clamps a target outside the pages.
    if (std::fabs(v) > 400 && target == static_cast<int>(std::lround(static_cast<float>(page_))))
        target = page_ + (v > 0 ? 1 : -1);
    BeginSnap(target);
}

void ScrollRect::LateUpdate(float dt) {
    if (!content_ || dt <= 0) return;
    Vec2 pos = content_->anchoredPosition();
    if (snapping_) {
        snapT_ += dt;
        float t = snapSeconds_ > 0 ? std::min(1.0f, snapT_ / snapSeconds_) : 1;
        SetContentPosition(Vec2::Lerp(snapFrom_, snapTo_, Evaluate(Ease::OutQuad, t)));
        if (t >= 1) {
            snapping_ = false;
            velocity_ = {};
            // Raised when the snap arrives, not when it starts, and with page_ already updated for
            // the handlers.
            if (snapPage_ != page_) {
                page_ = snapPage_;
                onPageChanged.Raise(page_);
            }
        }
    } else if (!dragging_) {
        Vec2 off = Offset({});
        for (int a = 0; a < 2; ++a) {
            if ((a == 0 && !horizontal_) || (a == 1 && !vertical_)) continue;
            float& p = Axis(pos, a);
            float& vel = Axis(velocity_, a);
            float o = AxisOf(off, a);
            if (movement_ == MovementType::Elastic && o != 0) {
                p = SmoothDamp(p, p + o, vel, elasticity_, dt);
                if (std::fabs(vel) < 1) vel = 0;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: with a
                // rate of 0.1, a speed of 1000 is down to 100 after one second, however many
                // frames that took.
                vel *= std::pow(decelerationRate_, dt);
                if (std::fabs(vel) < 1) vel = 0;
                p += vel * dt;
            } else {
                vel = 0;
            }
        }
        if (movement_ == MovementType::Clamped) pos += Offset(pos - content_->anchoredPosition());
        SetContentPosition(pos);
    } else if (inertia_) {
        Vec2 now = (pos - prevPosition_) / dt;
        // A smoothed speed for the release: a frame of 0.02 s moves it 20% towards the latest
        // sample. Holding still before letting go lets it fade, so the content is not flung.
        velocity_ = Vec2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
    }
    // Read after the moves above, so the next sample covers a whole frame. Positions set from
    // outside are also noticed here and reported by the comparison below.
    prevPosition_ = content_->anchoredPosition();
    Vec2 n = normalizedPosition();
    if (!(n == lastNormalized_)) {
        lastNormalized_ = n;
        onValueChanged.Raise(n);
    }
}

Vec2 ScrollRect::normalizedPosition() {
    if (!content_) return {};
    Rect v = ViewBounds(), c = ContentBounds();
    float hx = c.w - v.w, hy = c.h - v.h;
    // 0 is the left or bottom edge and 1 the right or top. A view from 0 to 100 over content from
    // -50 to 250 gives 50 / 200 = 0.25; an axis with nothing hidden gives 0.
    return {hx > 1e-3f ? (v.x - c.x) / hx : 0, hy > 1e-3f ? (v.y - c.y) / hy : 0};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    if (!content_) return;
    Rect v = ViewBounds(), c = ContentBounds();
    // The inverse of normalizedPosition: 0.25 with 200 hidden puts the content's left edge 50
    // before the view's. Values outside 0 to 1 are not clamped here.
    Vec2 want{v.x - n.x * (c.w - v.w), v.y - n.y * (c.h - v.h)};
    Vec2 delta = want - c.min();
    Vec2 cur = content_->anchoredPosition();
    SetContentPosition({horizontal_ ? cur.x + delta.x : cur.x, vertical_ ? cur.y + delta.y : cur.y});
    velocity_ = {};
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    bool h = horizontal_;
    // The flags are switched for the length of the call so that x stays put and y is written even
    // when vertical scrolling is off; SetContentPosition obeys the same flags.
    horizontal_ = false;
    bool vv = vertical_;
    vertical_ = true;
    SetNormalizedPosition({0, y});
    horizontal_ = h;
    vertical_ = vv;
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    bool h = horizontal_, vv = vertical_;
    horizontal_ = true;
    vertical_ = false;
    SetNormalizedPosition({x, 0});
    horizontal_ = h;
    vertical_ = vv;
}

void ScrollRect::SetPaging(float pageSize, float snapSeconds) {
    pageSize_ = std::max(0.0f, pageSize);
    snapSeconds_ = std::max(0.0f, snapSeconds);
}

int ScrollRect::pageCount() {
    if (pageSize_ <= 0 || !content_) return 1;
    Rect v = ViewBounds(), c = ContentBounds();
    float hidden = horizontal_ ? c.w - v.w : c.h - v.h;
    // A view of 300 over content of 900 hides 600, which with pages of 300 makes 2 + 1 = 3 pages.
    return std::max(1, static_cast<int>(std::lround(hidden / pageSize_)) + 1);
}

// Page 0 is the left edge (horizontal) or the top edge (vertical).
float ScrollRect::PagePosition() {
    Rect v = ViewBounds(), c = ContentBounds();
    float along = horizontal_ ? v.x - c.x : c.yMax() - v.yMax();
    return pageSize_ > 0 ? along / pageSize_ : 0;
}

Vec2 ScrollRect::AnchoredForPage(int page) {
    Rect v = ViewBounds(), c = ContentBounds();
    Vec2 cur = content_->anchoredPosition();
    // Shifts the current position by the distance from the content's edge to where the page wants
    // it: page 2 of size 300 with the edge at -300 and the view at 0 moves it by -300.
    if (horizontal_) return {cur.x + (v.x - static_cast<float>(page) * pageSize_) - c.x, cur.y};
    return {cur.x, cur.y + (v.yMax() + static_cast<float>(page) * pageSize_) - c.yMax()};
}

void ScrollRect::BeginSnap(int page) {
    // pageCount is at least 1, so the clamp range is valid. Callers must have checked content_ and
    // pageSize_.
    page = std::clamp(page, 0, pageCount() - 1);
    snapFrom_ = content_->anchoredPosition();
    snapTo_ = AnchoredForPage(page);
    snapPage_ = page;
    snapT_ = 0;
    snapping_ = true;
    velocity_ = {};
}

void ScrollRect::ScrollToPage(int page, bool animate) {
    if (!content_ || pageSize_ <= 0) return;
    BeginSnap(page);
    // Without animation the snap is finished on the spot, event included; otherwise LateUpdate
    // carries it out and page_ changes on arrival.
    if (!animate) {
        snapping_ = false;
        SetContentPosition(snapTo_);
        if (snapPage_ != page_) {
            page_ = snapPage_;
            onPageChanged.Raise(page_);
        }
    }
}

}  // namespace wl
