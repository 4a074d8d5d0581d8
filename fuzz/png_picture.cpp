// Picture files: any bytes are refused with a reason by the chunk walk, or decoded into a picture
// of the size its header names, within the size bounds. Nothing reads past the input, and nothing
// loops (a damaged chunk length once made the decoder spin for ever).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/PngCheck.h"
#include "platform/Renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wl::fuzz::QuietLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    const bool sound = wl::CheckPngChunks(bytes, &why);
    wl::fuzz::Check(sound || !why.empty(), "a refused picture says why");
    auto image = wl::DecodeImage(bytes, &why);
    if (!image) return 0;
    wl::fuzz::Check(sound, "only a picture that passed the chunk walk is decoded");
    wl::fuzz::Check(image->width > 0 && image->height > 0 &&
                        static_cast<unsigned>(image->width) <= wl::kMaxPngSide &&
                        static_cast<unsigned>(image->height) <= wl::kMaxPngSide,
                    "a decoded picture has a size within the bounds");
    wl::fuzz::Check(image->pixels.size() == static_cast<size_t>(image->width) * image->height * 4,
                    "four bytes a pixel");
    return 0;
}
