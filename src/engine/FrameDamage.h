#pragma once
// Where two draw lists differ: the few rectangles of the frame (in output pixels) that must be
// drawn again to turn the picture of `before` into that of `after`. Batches are paired from the
// front and from the back while their texture and clip agree; within a pair of the same shape
// only the triangles that changed count (a moving bird, a pulsing button), otherwise the whole of
// both batches does. A rectangle covers a changed triangle's old and new place, grown by a
// pixel for smoothing at its edges, less what opaque covers drawn above it hide in both pictures
// (a card over a drifting cloud).
#include <vector>

#include "engine/DrawList.h"

namespace wl {

struct FrameDamage {
    // Within the frame; two may overlap where one around both would cost more to draw.
    std::vector<PixelRect> rects;
    double Area() const;
};

// `maxRects` bounds the count: past it the two rectangles whose union wastes least are merged.
FrameDamage DamageBetween(const DrawList& before, const DrawList& after, int width, int height,
                          int maxRects = 6);

// For each batch of `after`, the index of the batch of `before` it repeats exactly (paired as
// above), or -1.
std::vector<int> RepeatedBatches(const DrawList& before, const DrawList& after);

}  // namespace wl
