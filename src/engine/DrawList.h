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

struct DrawList {
    std::vector<DrawBatch> batches;
    int used = 0;  // batches in use this frame (the rest keep their memory for reuse)
    void Clear() { used = 0; }
};

}  // namespace wl
