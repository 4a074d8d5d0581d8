/*
 * Compares two draw lists and reports which pixels must be redrawn, and which batches carry over
 * unchanged. Both entry points pair batches from the front and then from the back while texture
 * and clip agree, so one inserted or removed batch does not unpair everything after it.
 * DamageBetween feeds the differences of each pair, and every unpaired batch, to a Collector.
 * There each change becomes a box that is padded, clamped, trimmed by the opaque covers both lists
 * share and merged with its neighbours, before Finish turns the remaining boxes into whole-pixel
 * rectangles.
 */
#include "engine/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wl {

namespace {

// Spans x0 to x1 and y0 to y1 with the far edges exclusive, so boxes that only touch share no
// pixels. A default Box is empty.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    double Area() const { return Empty() ? 0.0 : static_cast<double>(x1 - x0) * (y1 - y0); }
    static Box Union(const Box& a, const Box& b) {
        return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    }
};

// Two absent clips are equal. The first test has to come before the second, which then needs to
// look at only one of them before dereferencing both.
bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

bool SameRect(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The sizes are compared first so that memcmp stays inside both arrays. Comparing bytes is strict:
// 0.0 against -0.0 counts as a change, which costs a redraw but misses nothing.
bool SameContent(const DrawBatch& a, const DrawBatch& b) {
    return a.vertices.size() == b.vertices.size() && a.indices.size() == b.indices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) == 0 &&
           std::memcmp(a.indices.data(), b.indices.data(), a.indices.size() * sizeof(int)) == 0;
}

bool SameKey(const DrawBatch& a, const DrawBatch& b) {
    return a.texture == b.texture && SameClip(a.clip, b.clip);
}

bool SameVertex(const Vertex& a, const Vertex& b) {
    return std::memcmp(&a, &b, sizeof(Vertex)) == 0;
}

// A changed triangle's place in the drawing order, counted in the batches of the new list: the
// batch and the offset of its first index. A whole batch stands at its end; batches that have no
// partner (between the paired fronts and backs) stand between the two.
struct Place {
    int batch = 0, index = 0;
    // Larger than real index offsets, so a change placed here treats no cover of its own batch as
    // drawn later.
    static constexpr int kEnd = 1 << 30;
};

// Gathers changed areas as boxes. Between calls to Insert no two stored boxes are cheap to merge,
// and there are at most maxRects_ of them, which is at least 1.
class Collector {
  public:
    Collector(int width, int height, int maxRects, std::vector<OpaqueCover> covers)
        : width_(static_cast<float>(width)),
          height_(static_cast<float>(height)),
          maxRects_(std::max(1, maxRects)),
          covers_(std::move(covers)) {}

    void Triangle(const DrawBatch& b, int first, Place at) {
        Box box{1e30f, 1e30f, -1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) Grow(box, b.vertices[static_cast<std::size_t>(b.indices[first + k])]);
        Add(box, b.clip, at);
    }

    // Walks the indices rather than the vertices, so a vertex that no triangle uses does not
    // enlarge the box.
    void Batch(const DrawBatch& b, Place at) {
        Box box{1e30f, 1e30f, -1e30f, -1e30f};
        for (int i : b.indices) Grow(box, b.vertices[static_cast<std::size_t>(i)]);
        Add(box, b.clip, at);
    }

    // Two batches of the same texture and clip, `batch` the new one's place.
    void Compare(const DrawBatch& a, const DrawBatch& b, int batch) {
        // Triangles cannot be matched by position once the counts differ, so the old and the new
        // batch are damaged whole.
        if (a.vertices.size() != b.vertices.size() || a.indices.size() != b.indices.size()) {
            Batch(a, {batch, Place::kEnd});
            Batch(b, {batch, Place::kEnd});
            return;
        }
        if (SameContent(a, b)) return;
        // Rounds down to whole triangles: 8 indices give 6.
        const int n = static_cast<int>(a.indices.size()) / 3 * 3;
        for (int t = 0; t < n; t += 3) {
            bool same = true;
            for (int k = 0; k < 3 && same; ++k) {
                const int ia = a.indices[t + k], ib = b.indices[t + k];
                same = ia == ib && SameVertex(a.vertices[static_cast<std::size_t>(ia)],
                                              b.vertices[static_cast<std::size_t>(ib)]);
            }
            if (same) continue;
            // The old place must be repainted with what lies behind it and the new place with the
            // triangle itself, so both are added.
            Triangle(a, t, {batch, t});
            Triangle(b, t, {batch, t});
        }
    }

    FrameDamage Finish() const {
        FrameDamage d;
        for (const Box& b : boxes_) {
            // Truncation equals floor here, because Add has clamped the boxes to coordinates of 0
            // or more.
            const int x0 = static_cast<int>(b.x0), y0 = static_cast<int>(b.y0);
            const int x1 = static_cast<int>(std::ceil(b.x1)), y1 = static_cast<int>(std::ceil(b.y1));
            if (x1 > x0 && y1 > y0) d.rects.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        return d;
    }

  private:
    static void Grow(Box& box, const Vertex& v) {
        box.x0 = std::min(box.x0, v.x), box.y0 = std::min(box.y0, v.y);
        box.x1 = std::max(box.x1, v.x), box.y1 = std::max(box.y1, v.y);
    }

    // Padding comes before clamping, so the extra pixel cannot leave the frame or the clip. A span
    // from 10.2 to 20.5 becomes 9 to 22, and a clip ending at 21 cuts it back to 21.
    void Add(Box box, const std::optional<PixelRect>& clip, Place at) {
        if (box.x1 < box.x0) return;  // no vertices
        // A pixel more on each side: smoothing reaches a little past the geometry.
        box = {std::floor(box.x0) - 1, std::floor(box.y0) - 1, std::ceil(box.x1) + 1, std::ceil(box.y1) + 1};
        box.x0 = std::max(box.x0, 0.0f), box.y0 = std::max(box.y0, 0.0f);
        box.x1 = std::min(box.x1, width_), box.y1 = std::min(box.y1, height_);
        if (clip) {
            box.x0 = std::max(box.x0, static_cast<float>(clip->x));
            box.y0 = std::max(box.y0, static_cast<float>(clip->y));
            box.x1 = std::min(box.x1, static_cast<float>(clip->x + clip->w));
            box.y1 = std::min(box.y1, static_cast<float>(clip->y + clip->h));
        }
        if (box.Empty()) return;
        Hide(box, at);
        if (box.Empty()) return;
        Insert(box);
    }

    // Takes away what opaque covers drawn after the change hide: all of it, or a side of it that
    // a cover reaches across.
    void Hide(Box& box, Place at) const {
        // Repeats because one trim can let another cover reach across. With a box of 0..100 both
        // ways, a cover at x 50..100, y 0..60 does nothing at first; once a full-width cover at y
        // 60..120 cuts the box to y 0..60, the first spans its height and cuts it to x 0..50.
        for (bool trimmed = true; trimmed && !box.Empty();) {
            trimmed = false;
            for (const OpaqueCover& c : covers_) {
                // Only covers drawn strictly after the change can hide it.
                if (c.batch < at.batch || (c.batch == at.batch && c.index <= at.index)) continue;
                const Box k{static_cast<float>(c.rect.x), static_cast<float>(c.rect.y),
                            static_cast<float>(c.rect.x + c.rect.w), static_cast<float>(c.rect.y + c.rect.h)};
                if (k.x1 <= box.x0 || box.x1 <= k.x0 || k.y1 <= box.y0 || box.y1 <= k.y0) continue;
                const bool acrossX = k.x0 <= box.x0 && k.x1 >= box.x1;
                const bool acrossY = k.y0 <= box.y0 && k.y1 >= box.y1;
                if (acrossX && acrossY) {
                    box = {};
                    return;
                }
                const Box was = box;
                // A cover crossing the middle touches neither end and changes nothing, since the
                // rest would be two boxes.
                if (acrossX && k.y0 <= box.y0)
                    box.y0 = k.y1;
                else if (acrossX && k.y1 >= box.y1)
                    box.y1 = k.y0;
                else if (acrossY && k.x0 <= box.x0)
                    box.x0 = k.x1;
                else if (acrossY && k.x1 >= box.x1)
                    box.x1 = k.x0;
                trimmed = trimmed ||
                          !(was.x0 == box.x0 && was.y0 == box.y0 && was.x1 == box.x1 && was.y1 == box.y1);
                if (box.Empty()) return;
            }
        }
    }

    // Two rectangles become one when that fills no more than about the cost of drawing one more
    // area (a clear, the draws that reach it, a copy); else both stay, overlapping if they do.
    static constexpr double kAreaCost = 48 * 48;
    // Two 100 x 100 boxes side by side with a gap of 20 merge, as 22000 is within 20000 + 2304;
    // with a gap of 30 the union is 23000 and they stay apart.
    static bool CheapToMerge(const Box& a, const Box& b) {
        return Box::Union(a, b).Area() <= a.Area() + b.Area() + kAreaCost;
    }

    void Insert(Box box) {
        // The scan restarts after each merge, because the grown box may now be cheap to join with
        // one rejected earlier.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < boxes_.size(); ++i) {
                if (!CheapToMerge(box, boxes_[i])) continue;
                box = Box::Union(box, boxes_[i]);
                boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
        boxes_.push_back(box);
        while (static_cast<int>(boxes_.size()) > maxRects_) MergeCheapestPair();
    }

    // Needs at least two boxes, which the caller's limit of 1 or more ensures. Each call leaves at
    // least one box fewer, so the recursion through Insert ends.
    void MergeCheapestPair() {
        std::size_t bi = 0, bj = 1;
        double best = 1e300;
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
                const double waste =
                    Box::Union(boxes_[i], boxes_[j]).Area() - boxes_[i].Area() - boxes_[j].Area();
                if (waste < best) best = waste, bi = i, bj = j;
            }
        const Box merged = Box::Union(boxes_[bi], boxes_[bj]);
        // The later index goes first, since erasing bi would shift bj.
        boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bj));
        boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bi));
        // The union may now be cheap to join with others.
        Insert(merged);
    }

    float width_, height_;
    int maxRects_;
    std::vector<OpaqueCover> covers_;
    std::vector<Box> boxes_;
};

}  // namespace

// A pair whose content differs keeps -1 but does not stop the pairing; only a different texture or
// clip does. If a batch is inserted at 1 into a list of three, the result can be 0, -1, 1, 2.
std::vector<int> RepeatedBatches(const DrawList& before, const DrawList& after) {
    const int n0 = before.used, n1 = after.used;
    std::vector<int> out(static_cast<std::size_t>(std::max(0, n1)), -1);
    int front = 0;
    while (front < n0 && front < n1 && SameKey(before.batches[front], after.batches[front])) {
        if (SameContent(before.batches[front], after.batches[front])) out[front] = front;
        ++front;
    }
    for (int back = 0; back < n0 - front && back < n1 - front; ++back) {
        const DrawBatch& a = before.batches[n0 - 1 - back];
        const DrawBatch& b = after.batches[n1 - 1 - back];
        if (!SameKey(a, b)) break;
        if (SameContent(a, b)) out[n1 - 1 - back] = n0 - 1 - back;
    }
    return out;
}

// Overlapping rectangles are counted twice, as each is drawn separately.
double FrameDamage::Area() const {
    double a = 0;
    for (const PixelRect& r : rects) a += static_cast<double>(r.w) * r.h;
    return a;
}

FrameDamage DamageBetween(const DrawList& before, const DrawList& after, int width, int height,
                          int maxRects) {
    const int n0 = before.used, n1 = after.used;
    int front = 0;
    while (front < n0 && front < n1 && SameKey(before.batches[front], after.batches[front])) ++front;
    int back = 0;
    // Stopping at the batches the front left over keeps any batch from being paired twice.
    while (back < n0 - front && back < n1 - front &&
           SameKey(before.batches[n0 - 1 - back], after.batches[n1 - 1 - back]))
        ++back;
    // The covers both pictures have in the same place of batches paired with each other: only
    // what both hid there may go undrawn.
    auto partner = [&](int batch) {
        if (batch < front) return batch;
        if (batch >= n1 - back) return batch - n1 + n0;
        return -1;
    };
    std::vector<OpaqueCover> shared;
    for (const OpaqueCover& c : after.covers) {
        // A cover whose batch is outside the used ones or has no partner is dropped, since the old
        // picture cannot be shown to have hidden the same place.
        const int was = c.batch < n1 ? partner(c.batch) : -1;
        if (was < 0) continue;
        for (const OpaqueCover& o : before.covers)
            if (o.batch == was && o.index == c.index && SameRect(o.rect, c.rect)) {
                shared.push_back(c);
                break;
            }
    }
    Collector c(width, height, maxRects, std::move(shared));
    for (int i = 0; i < front; ++i) c.Compare(before.batches[i], after.batches[i], i);
    for (int k = 0; k < back; ++k)
        c.Compare(before.batches[n0 - 1 - k], after.batches[n1 - 1 - k], n1 - 1 - k);
    // Unpaired batches lie above every paired front batch and below every paired back one.
    const Place middle{front, -1};
    for (int i = front; i < n0 - back; ++i) c.Batch(before.batches[i], middle);
    for (int i = front; i < n1 - back; ++i) c.Batch(after.batches[i], middle);
    return c.Finish();
}

}  // namespace wl
