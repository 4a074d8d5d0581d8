#pragma once
// The hash that ties a saved board layout to the words it was made for: two interleaved
// times-33 XOR walks over the UTF-16 text, combined as h1 + h2 * 1566083941 (32-bit wrap-around).
// Saved games hold these values, so it must never change.
#include <cstdint>
#include <string_view>

namespace wl {

int32_t LevelHash(std::u16string_view text);
int32_t LevelHash(std::string_view utf8);

}  // namespace wl
