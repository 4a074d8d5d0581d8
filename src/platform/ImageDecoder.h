#pragma once
// A picture file (PNG) to straight-alpha RGBA pixels. Each platform brings its own decoder (SDL_image
// on the desktop); without one, pictures fail to load with a clear message and the game goes on.
#include <optional>
#include <string>

#include "platform/Renderer.h"

namespace wl {

class ImageDecoder {
  public:
    virtual ~ImageDecoder() = default;
    virtual std::optional<RgbaImage> Decode(const std::string& fileBytes, std::string* error) = 0;
};

}  // namespace wl
