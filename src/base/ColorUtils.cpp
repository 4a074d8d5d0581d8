/*
 * Turns pairs of hex digits into colour channels from 0 to 1; "ff8000" through ParseRgb gives 1,
 * 128/255, 0 and alpha 1.
 */
#include "base/ColorUtils.h"

#include <string>

namespace wl {

namespace {
float Pair(std::string_view text, std::size_t at) {
    // Six digits given straight to ParseHtml end here for alpha, which becomes 0.
    if (at + 1 >= text.size()) return 0;
    int hi = HexDigitValue(text[at]), lo = HexDigitValue(text[at + 1]);
    if (hi < 0 || lo < 0) return 0;
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}
}  // namespace

Color ColorUtils::ParseHtml(std::string_view text) {
    return {Pair(text, 0), Pair(text, 2), Pair(text, 4), Pair(text, 6)};
}

Color ColorUtils::ParseRgb(std::string_view rrggbb) {
    return ParseHtml(std::string(rrggbb) + "ff");
}

}  // namespace wl
