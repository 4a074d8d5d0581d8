#pragma once
// PNG pictures through stb_image.
#include "platform/ImageDecoder.h"

namespace wl {

class StbImageDecoder : public ImageDecoder {
  public:
    std::optional<RgbaImage> Decode(const std::string& fileBytes, std::string* error) override;
};

}  // namespace wl
