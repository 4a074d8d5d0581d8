/*
 * Decodes a picture held in memory into an RgbaImage through stb_image, reporting a failure as
 * nullopt with an optional reason.
 */
#include "platform/web/StbImageDecoder.h"

#include <stb/stb_image.h>

#include <cstring>
#include <limits>

namespace wl {

std::optional<RgbaImage> StbImageDecoder::Decode(const std::string& fileBytes, std::string* error) {
    // stb takes the length as an int, so larger input is refused before the cast below.
    if (fileBytes.empty() || fileBytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        if (error) *error = "no picture bytes";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds; `channels` only receives the
    // file's own count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(fileBytes.data()),
                                            static_cast<int>(fileBytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        if (error) *error = std::string("not a readable PNG: ") + stbi_failure_reason();
        return std::nullopt;
    }
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace wl
