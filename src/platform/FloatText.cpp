/*
 * Finds a float's shortest exact text by printing it with more and more digits until strtof gives
 * the same value back.
 */
#include "platform/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace wl {

namespace {

// The fewest digits (of precision, or after the point) that read back exactly.
std::string Shortest(float value, const char* format, int from, int to) {
    char text[64];
    for (int digits = from; digits <= to; ++digits) {
        std::snprintf(text, sizeof text, format, digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return text;
    }
    return text;
}

}  // namespace

std::string ShortestFloatText(float value, bool fixed) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (fixed) return Shortest(value, "%.*f", 0, 60);
    // Nine significant digits are enough for any float. 1000000 becomes "1e+06", being shorter
    // than "1000000"; on a tie, as with 12.5, the plain form wins.
    std::string general = Shortest(value, "%.*g", 1, 9);
    std::string plain = Shortest(value, "%.*f", 0, 60);
    return plain.size() <= general.size() ? plain : general;
}

}  // namespace wl
