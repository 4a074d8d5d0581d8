/*
 * Walks a section's range of levels, keeps those whose own name gives that book, counts how many
 * lie behind the newest unlocked level, and formats the range and the count as text.
 */
#include "screens/BibleBook.h"

#include <algorithm>

#include "content/LevelData.h"
#include "content/SectionNode.h"

namespace wl {

namespace {

std::string Replace(std::string text, const char* key, const std::string& value) {
    // 3 is the length of a placeholder such as "{0}". Only the first occurrence is replaced, and a
    // text without it comes back unchanged.
    if (auto p = text.find(key); p != std::string::npos) text.replace(p, 3, value);
    return text;
}

}  // namespace

BibleBook ReckonBook(const LevelData& levels, const SectionNode& section, int unlock, bool allComplete) {
    BibleBook book;
    book.name = section.Name;
    book.first = section.startLevel + 1;
    book.last = section.endLevel + 1;
    const int count = levels.Count();
    // The range includes both ends and is cut to the levels that exist; with none, `to` is -1 and
    // the loop does not run.
    const int from = std::max(0, section.startLevel);
    const int to = std::min(count - 1, section.endLevel);
    for (int i = from; i <= to; ++i) {
        const auto& level = levels.allLevelsData[static_cast<size_t>(i)];
        if (level && LevelData::SectionKey(level->LevelName) == section.Name) book.levels.push_back(i);
    }
    // The indexes ascend, so the reached levels are the front of the list. With indexes 3, 4, 7
    // and unlock 5, only 3 counts (4 < 5), and position() gives 1, the place of index 4.
    if (allComplete) {
        book.reached = book.total();
    } else {
        // A level is reached when its order is below the newest unlocked level.
        book.reached = static_cast<int>(std::count_if(book.levels.begin(), book.levels.end(),
                                                      [unlock](int i) { return i + 1 < unlock; }));
    }
    return book;
}

std::string FormatRange(const std::string& pattern, const BibleBook& book) {
    return Replace(Replace(pattern, "{0}", std::to_string(book.first)), "{1}", std::to_string(book.last));
}

std::string FormatCount(const BibleBook& book) {
    return std::to_string(book.reached) + "/" + std::to_string(book.total());
}

}  // namespace wl
