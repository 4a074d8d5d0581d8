#pragma once
// What every fuzz target shares: the log kept quiet (a target feeds it millions of bad inputs),
// and a check that aborts, so libFuzzer records the input, when an invariant does not hold.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Log.h"

namespace wl::fuzz {

inline void QuietLog() {
    static bool done = [] {
        SetLogSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)done;
}

inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

// Text that the game hands to JSON output (dumps, the tool) must be valid UTF-8. Written out
// here rather than taken from the game, so the check does not share the game's mistakes.
inline bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80                   ? 1
                     : (c >= 0xC2 && c <= 0xDF) ? 2
                     : (c >= 0xE0 && c <= 0xEF) ? 3
                     : (c >= 0xF0 && c <= 0xF4) ? 4
                                                : 0;
        if (len == 0 || i + len > s.size()) return false;
        unsigned char c1 = len > 1 ? static_cast<unsigned char>(s[i + 1]) : 0x80;
        if (c == 0xE0 && c1 < 0xA0) return false;  // overlong
        if (c == 0xED && c1 > 0x9F) return false;  // surrogate
        if (c == 0xF0 && c1 < 0x90) return false;  // overlong
        if (c == 0xF4 && c1 > 0x8F) return false;  // past U+10FFFF
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

}  // namespace wl::fuzz
