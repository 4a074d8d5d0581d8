#include "base/Tools.h"

#include <cmath>
#include <cstdio>

namespace wl {

namespace {
int Channel(float v) {
    // nearbyint follows the default rounding mode: halves go to the even neighbour.
    double scaled = std::nearbyint(static_cast<double>(v) * 255.0);
    if (scaled < 0) scaled = 0;
    if (scaled > 255) scaled = 255;
    return static_cast<int>(scaled);
}
}  // namespace

std::string Tools::RGBToHex(const Color& color) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b),
                  Channel(color.a));
    return buf;
}

}  // namespace wl
