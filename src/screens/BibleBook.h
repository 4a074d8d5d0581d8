#pragma once
// How far the player has come through one book of the pack: the levels that belong to it, how
// many of them are reached, and the level range the book is collected from. Both scripture
// views show a book through this one reckoning.
//
// A book's section runs from its first level to the last one seen with its name, and a book can
// come back later in the pack with other books between. Only the levels whose own book is this
// one count, so the passages of the books in between are neither listed nor counted.
#include <string>
#include <vector>

namespace wl {

class LevelData;
struct SectionNode;

struct BibleBook {
    std::string name;
    std::vector<int> levels;  // 0-based indexes of the book's own levels, in pack order
    int first = 0;            // 1-based order of the first and of the last level seen
    int last = 0;
    int reached = 0;  // levels of the book before the newest unlocked one (all, once every level is done)
    int total() const { return static_cast<int>(levels.size()); }
    float fill() const { return levels.empty() ? 0.0f : static_cast<float>(reached) / total(); }
    // The first level of the book not yet passed (the newest unlocked one when it is in the book),
    // as a position in `levels`; total() when every level of the book is passed.
    int position() const { return reached; }
};

// `unlock` is the newest unlocked level (1-based); `allComplete` the all-levels-complete mark.
BibleBook ReckonBook(const LevelData& levels, const SectionNode& section, int unlock, bool allComplete);

// "Collect from level {0}~{1}" in the player's language, filled with the book's range.
std::string FormatRange(const std::string& pattern, const BibleBook& book);
// "{0}/{1}": reached of total.
std::string FormatCount(const BibleBook& book);

}  // namespace wl
