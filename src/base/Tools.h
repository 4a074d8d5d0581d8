#pragma once
// Colour to the eight upper-case hex digits the passage's colour markup uses.
#include <string>

#include "engine/Math.h"

namespace wl {

class Tools {
  public:
    // Each channel x 255 rounded half to even, as "RRGGBBAA".
    static std::string RGBToHex(const Color& color);
};

}  // namespace wl
