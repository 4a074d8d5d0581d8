#include "board/LevelWordHash.h"

namespace wl {

int32_t LevelWordHash(std::u16string_view s) {
    // Two interleaved djb2 lanes, as saved games were hashed; wrap-around on 32 bits.
    uint32_t h1 = 5381, h2 = 5381;
    for (size_t i = 0; i < s.size() && s[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ s[i];
        if (i + 1 >= s.size() || s[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ s[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

}  // namespace wl
