#pragma once
// Hash of a level's sorted words (UTF-16 units); it decides whether a saved layout still fits.
#include <cstdint>
#include <string_view>

namespace wl {

int32_t LevelWordHash(std::u16string_view text);

}  // namespace wl
