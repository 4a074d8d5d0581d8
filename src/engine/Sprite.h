#pragma once
// A region of a texture. One sprite pixel is one canvas unit at native size; borders (nine-slice)
// are in sprite pixels.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "platform/Renderer.h"

namespace wl {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
    std::string name;
    TextureId texture = 0;
    int width = 0, height = 0;  // pixels of the region
    Vec2 uvMin{0, 0};           // texture coordinates of the region's top-left corner
    Vec2 uvMax{1, 1};           // and bottom-right corner
    SpriteBorder border;
    bool opaque = false;  // every pixel of the region fully opaque (a photograph, a sky)
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace wl
