#pragma once
// A walk over a PNG file's chunks before any decoder sees it. A damaged length can send a decoder
// reading far past the file (or looping on one chunk for ever), so every chunk must fit in the file,
// carry a good checksum, start with a sane header and end with IEND; the picture's size is bounded
// too, so that a flipped width cannot ask for gigabytes of pixels.
#include <string>
#include <string_view>

namespace wl {

// Largest picture side and pixel count accepted (the biggest of the game's own art is far below).
constexpr unsigned kMaxPngSide = 16384;
constexpr unsigned long long kMaxPngPixels = 64ull * 1024 * 1024;

// True when `bytes` is a well-formed PNG container; otherwise false with `why` naming the fault.
bool CheckPngChunks(std::string_view bytes, std::string* why = nullptr);

}  // namespace wl
