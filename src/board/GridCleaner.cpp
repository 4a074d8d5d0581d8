/*
 * Finds unwanted words in the letter grid and redraws filler letters until none is left. Unwanted
 * are words from the rude lists and extra copies of the level's own words. Both sets are held as
 * tries and walked together from each cell in all eight directions, which also catches words read
 * backwards. Cleaning alternates a search with a redraw of the run it found.
 */
#include "board/GridCleaner.h"

#include <algorithm>

#include "base/Utf8Text.h"
#include "board/Direction.h"
#include "board/RudeWords.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace wl {

namespace {

constexpr size_t kShortest = 3;  // two-letter chance words are everywhere and harmless
constexpr size_t kLongest = 10;  // no grid side is longer
// Each round fixes one run; a grid of 100 cells never needs more than a handful.
constexpr int kMaxRounds = 500;

std::u16string Upper(std::u16string w) {
    for (char16_t& c : w) c = ToUpperChar(c);
    return w;
}

}  // namespace

// Nodes refer to each other by index, since adding one may move the whole vector. The new index is
// the size before the node is appended, so the link is written first.
void GridCleaner::Trie::Insert(const std::u16string& w) {
    int node = 0;
    for (char16_t c : w) {
        int child = Child(node, c);
        if (child < 0) {
            child = static_cast<int>(nodes.size());
            nodes[node].next.emplace_back(c, child);
            // The table repeats the root's links for low character codes. Lookups there trust it
            // without searching the list, so the two must be filled together.
            if (node == 0 && c < root.size()) root[c] = child;
            nodes.emplace_back();
        }
        node = child;
    }
    nodes[node].end = true;
}

int GridCleaner::Trie::Child(int node, char16_t c) const {
    if (node == 0 && c < root.size()) return root[c];
    for (const auto& [letter, child] : nodes[node].next)
        if (letter == c) return child;
    return -1;
}

// Takes one word per line, trimmed and in upper case, skipping blank lines and those starting with
// #. Either line-break character ends a line, so a CR LF pair just yields an empty line that is
// skipped. Words outside 3 to 10 UTF-16 units are dropped.
std::vector<std::u16string> GridCleaner::ParseList(std::string_view text) {
    std::vector<std::u16string> words;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;
        std::u16string w = Upper(Utf8ToUtf16(line));
        if (w.size() >= kShortest && w.size() <= kLongest) words.push_back(std::move(w));
    }
    return words;
}

GridCleaner::GridCleaner() {
    for (const RudeWordList& list : RudeWordLists())
        for (const auto& w : ParseList(list.text)) {
            rude_.Insert(w);
            ++wordCount_;
        }
}

GridCleaner::GridCleaner(const std::vector<std::u16string>& rudeWords) {
    for (const auto& w : rudeWords) {
        rude_.Insert(Upper(w));
        ++wordCount_;
    }
}

// One-letter targets are left out: each filler cell with that letter would count as a second copy.
GridCleaner::Trie GridCleaner::TargetTrie(const std::vector<std::u16string>& targets) {
    Trie words;
    for (const auto& t : targets)
        if (t.size() >= 2) words.Insert(Upper(t));
    return words;
}

std::optional<GridCleaner::Run> GridCleaner::FindOffence(const Grid& grid,
                                                         const std::vector<std::u16string>& targets) const {
    return FindOffence(grid, TargetTrie(targets));
}

// Returns the first offence by row, then column, then direction, and the shortest one along that
// direction.
std::optional<GridCleaner::Run> GridCleaner::FindOffence(const Grid& grid, const Trie& words) const {
    // The level's own words form a second, small trie; both are walked along each run at once.
    for (int y = 0; y < grid.rows; ++y) {
        for (int x = 0; x < grid.cols; ++x) {
            for (int d = 1; d <= 8; ++d) {
                const int dx = Direction::DirPosArray[d][0], dy = Direction::DirPosArray[d][1];
                int rude = 0, target = 0;
                bool filler = false;
                int len = 0;
                for (int cx = x, cy = y; cx >= 0 && cy >= 0 && cx < grid.cols && cy < grid.rows;
                     cx += dx, cy += dy) {
                    const int i = cy * grid.cols + cx;
                    const char16_t c = ToUpperChar(grid.letters[i]);
                    filler = filler || grid.filler[i];
                    ++len;
                    // Once a walk has left a trie it stays at -1; looking up again from the root
                    // would match words that start in mid-run.
                    rude = rude < 0 ? -1 : rude_.Child(rude, c);
                    target = target < 0 ? -1 : words.Child(target, c);
                    if (rude < 0 && target < 0) break;
                    // Runs made wholly of placed letters are passed over, so the level's own CAT
                    // isn't reported where it was laid, but a CAT completed by a filler T is. Such
                    // runs couldn't be changed by cleaning anyway.
                    if (!filler) continue;
                    const bool isRude =
                        rude >= 0 && rude_.nodes[rude].end && len >= static_cast<int>(kShortest);
                    if (isRude || (target >= 0 && words.nodes[target].end)) {
                        Run run{x, y, d, {}, isRude};
                        for (int k = 0; k < len; ++k)
                            run.text += ToUpperChar(grid.letters[(y + k * dy) * grid.cols + x + k * dx]);
                        return run;
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// Redraws the filler cells of one run per round and then searches the whole grid again, because
// new letters may form another word. Placed letters stay untouched. With an empty alphabet nothing
// can be redrawn, so the result just tells whether the grid was already free of offences.
bool GridCleaner::Clean(Grid& grid, const std::vector<std::u16string>& targets,
                        const std::u16string& alphabet, Random& random) const {
    const Trie words = TargetTrie(targets);
    if (alphabet.empty()) return !FindOffence(grid, words);
    for (int round = 0; round < kMaxRounds; ++round) {
        auto run = FindOffence(grid, words);
        if (!run) return true;
        const int dx = Direction::DirPosArray[run->dir][0], dy = Direction::DirPosArray[run->dir][1];
        for (size_t k = 0; k < run->text.size(); ++k) {
            // Cells are stored row by row. In a grid 10 wide, the third letter of a run from (2,
            // 3) going one right and one down per step is at 5 * 10 + 4 = 54.
            const int i = (run->y + static_cast<int>(k) * dy) * grid.cols + run->x + static_cast<int>(k) * dx;
            if (grid.filler[i])
                grid.letters[i] = alphabet[random.Range(0, static_cast<int>(alphabet.size()))];
        }
    }
    // The last round ends with a redraw, so one more search decides whether it succeeded.
    auto left = FindOffence(grid, words);
    if (left) LogError("GridCleaner: could not clear the run " + Utf16ToUtf8(left->text) + " from the grid");
    return !left;
}

}  // namespace wl
