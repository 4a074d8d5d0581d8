#pragma once
// The rude-word lists a grid must never spell by chance, one per filler alphabet, as written in
// assets-src/data/rude (compiled in at build time).
#include <span>
#include <string_view>

namespace wl {

struct RudeWordList {
    std::string_view language;  // two-letter code of the list's file
    std::string_view text;      // one word a line; '#' starts a note line
};

std::span<const RudeWordList> RudeWordLists();

}  // namespace wl
