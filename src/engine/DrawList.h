#pragma once
// What one Draw() sends to the renderer: batches of triangles in frame pixels, each with one
// texture and one clip rectangle.
#include <optional>
#include <vector>

#include "platform/Renderer.h"

namespace wl {

struct DrawBatch {
    TextureId texture = 0;
    std::optional<PixelRect> clip;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// Output pixels that a batch's triangles from `index` (an offset into its indices) on paint over
// with opaque colour: nothing drawn before them shows there. A card, a solid button, a backdrop.
struct OpaqueCover {
    PixelRect rect;
    int batch = 0, index = 0;
};

struct DrawList {
    std::vector<DrawBatch> batches;
    int used = 0;                     // batches in use this frame (the rest keep their memory for reuse)
    std::vector<OpaqueCover> covers;  // in drawing order
    void Clear() {
        used = 0;
        covers.clear();
    }
};

}  // namespace wl
