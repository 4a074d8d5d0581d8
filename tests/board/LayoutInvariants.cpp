/*
 * Judges a finished layout from its BackWays list in one pass over the entries and one over the
 * cells. The first pass collects the letter each word puts on a cell and the number of fillers
 * there; the second compares those counts with what the words leave free. The first broken rule
 * ends the check, so later faults stay unreported.
 */
#include "LayoutInvariants.h"

#include <map>
#include <set>

#include "base/Utf8Text.h"
#include "board/Direction.h"

namespace wl::testing {

std::string CheckLayout(const LetterLayout& layout, const std::vector<std::string>& words) {
    const int rows = layout.MaxRow(), cols = layout.MaxCol();
    if (rows < 5 || rows > 10 || cols < 5 || cols > 10)
        return "grid " + std::to_string(rows) + "x" + std::to_string(cols);
    std::map<std::pair<int, int>, char16_t> wordCells;
    std::map<std::pair<int, int>, int> fillerCount;
    std::vector<std::set<std::pair<int, int>>> cellsOf;
    bool fillersSeen = false;
    for (const auto& [key, way] : layout.BackWays()) {
        // Direction 0 marks a filler; fillers must all follow the words in the list.
        if (way.dir == 0) {
            fillersSeen = true;
            if (way.x < 0 || way.y < 0 || way.x >= cols || way.y >= rows) return "filler off grid " + key;
            if (Utf8ToUtf16(way.word).size() != 1) return "filler not one letter " + key;
            ++fillerCount[{way.x, way.y}];
            continue;
        }
        if (fillersSeen) return "word after a filler: " + key;
        if (key != way.word) return "key differs from word: " + key;
        bool listed = false;
        for (const auto& w : words) listed |= w == key;
        if (!listed) return "not a level word: " + key;
        std::u16string w = Utf8ToUtf16(way.word);
        if (w.empty()) return "empty word placed";
        const int dx = Direction::DirPosArray[way.dir][0], dy = Direction::DirPosArray[way.dir][1];
        std::set<std::pair<int, int>> mine;
        for (int k = 0; k < static_cast<int>(w.size()); ++k) {
            int x = way.x + k * dx, y = way.y + k * dy;
            if (x < 0 || y < 0 || x >= cols || y >= rows) return "word off grid: " + key;
            // try_emplace keeps the letter already there, so a crossing is compared with the first
            // word that used the cell.
            auto [it, fresh] = wordCells.try_emplace({x, y}, w[k]);
            if (!fresh && it->second != w[k]) return "crossing with different letters at " + key;
            mine.insert({x, y});
        }
        // Equal letters are not enough: EEE lying inside EEEE agrees on every cell but shares
        // three.
        for (const auto& other : cellsOf) {
            int shared = 0;
            for (const auto& c : mine) shared += static_cast<int>(other.count(c));
            if (shared > 1) return "two words share more than one cell: " + key;
        }
        cellsOf.push_back(mine);
    }
    // The difference is the number of fillers. With three words on a 5 x 5 grid, 28 entries minus
    // 3 give 25, one for each cell, which marks the tutorial form.
    bool tutorial = layout.BackWays().size() - cellsOf.size() == static_cast<size_t>(rows * cols);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            int f = fillerCount.count({x, y}) ? fillerCount[{x, y}] : 0;
            bool word = wordCells.count({x, y}) > 0;
            // The tutorial lists a filler under every cell; elsewhere a cell has exactly one letter.
            int expected = tutorial ? 1 : (word ? 0 : 1);
            if (f != expected)
                return "cell " + std::to_string(x) + "," + std::to_string(y) + " has " + std::to_string(f) +
                       " fillers";
        }
    return {};
}

std::vector<std::string> UnplacedWords(const LetterLayout& layout, const std::vector<std::string>& words) {
    std::vector<std::string> out;
    // Keeps the level's order; a missing word that is listed twice is returned twice.
    for (const auto& w : words)
        if (!layout.BackWays().Contains(w)) out.push_back(w);
    return out;
}

}  // namespace wl::testing
