/*
 * Feeds even UTF-16 positions into h1 and odd ones into h2; UTF-8 input is converted first.
 */
#include "content/LevelHash.h"

#include "base/Utf8Text.h"

namespace wl {

int32_t LevelHash(std::u16string_view text) {
    // Unsigned arithmetic makes the wrap-around well defined.
    uint32_t h1 = 5381, h2 = 5381;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        // A zero unit ends the text early.
        if (text[i] == 0) break;
        h1 = (h1 * 33u) ^ text[i];
        if (i + 1 >= text.size() || text[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ text[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

int32_t LevelHash(std::string_view utf8) {
    return LevelHash(Utf8ToUtf16(utf8));
}

}  // namespace wl
