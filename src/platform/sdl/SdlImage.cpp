// PNG writing and image decoding through SDL_image, always as straight-alpha RGBA bytes.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/Log.h"
#include "platform/PngCheck.h"
#include "platform/Renderer.h"

namespace wl {

// The pixel bytes must fit the size exactly, four for each pixel: a 2 by 3 image needs 24.
bool WritePng(const std::string& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        LogError("png: nothing to write to " + path);
        return false;
    }
    // The surface borrows the image's pixels, so they must stay put until it is freed, and freeing
    // it leaves them alone. Rows follow each other without padding.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        LogError(std::string("png: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) LogError("png: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// On failure the reason goes to error, which may be null, and the result is nullopt.
std::optional<RgbaImage> DecodeImage(const std::string& fileBytes, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<RgbaImage> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (fileBytes.empty()) return fail("no image data");
    // libpng trusts a chunk's length; a damaged one makes it loop or read past the file.
    std::string damage;
    if (!CheckPngChunks(fileBytes, &damage)) return fail("damaged picture: " + damage);
    // Reads straight from fileBytes without a copy; decoding is over before this function returns.
    SDL_RWops* rw = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!rw) return fail(SDL_GetError());
    // The 1 hands rw to SDL_image, which closes it on failure too.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return fail(std::string("not an image: ") + IMG_GetError());
    // RGBA32 means the byte order R, G, B, A on little- and big-endian machines alike.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(SDL_GetError());
    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row, as a surface's pitch may exceed width * 4, while RgbaImage holds its rows
    // without gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace wl
