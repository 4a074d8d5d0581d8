#pragma once
// The desktop's picture decoder: SDL_image.
#include "platform/ImageDecoder.h"

namespace wl {

class SdlImageDecoder : public ImageDecoder {
  public:
    std::optional<RgbaImage> Decode(const std::string& fileBytes, std::string* error) override {
        return DecodeImage(fileBytes, error);
    }
};

}  // namespace wl
