#pragma once
// Colours of the content files: "RRGGBB" to which the game appends "ff" before reading.
#include <string_view>

#include "engine/Math.h"

namespace wl {

class ColorUtils {
  public:
    // Four two-digit hex numbers at 0, 2, 4, 6 (no '#') over 255; a missing or bad pair reads 0.
    static Color ParseHtml(std::string_view text);
    // ParseHtml of the six-digit content colour with "ff" appended.
    static Color ParseRgb(std::string_view rrggbb);
};

}  // namespace wl
