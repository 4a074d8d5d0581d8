#pragma once
// Keeps chance words out of a finished grid: no straight run that holds at least one filler letter
// may spell a rude word (of any language's list) or a second copy of a target word. Offending
// runs get their filler letters drawn again; word letters are never touched.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wl {

class Random;

class GridCleaner {
  public:
    // With the compiled-in lists of every language.
    GridCleaner();
    explicit GridCleaner(const std::vector<std::u16string>& rudeWords);

    // A grid as the player sees it: letters row-major, and which cells show a filler letter.
    struct Grid {
        int rows = 0, cols = 0;
        std::vector<char16_t> letters;
        std::vector<bool> filler;
    };
    struct Run {
        int x = 0, y = 0, dir = 0;
        std::u16string text;
        bool rude = false;  // else a second copy of a target
    };

    // The first offending run in row-major, then direction, then length order.
    std::optional<Run> FindOffence(const Grid& grid, const std::vector<std::u16string>& targets) const;
    // Redraws the fillers of offending runs from `alphabet` until none is left; answers false (and
    // logs) when that could not be reached, leaving the grid as it stands.
    bool Clean(Grid& grid, const std::vector<std::u16string>& targets, const std::u16string& alphabet,
               Random& random) const;

    // Upper-cased words of 3 to 10 letters of one list text (a word a line, '#' notes).
    static std::vector<std::u16string> ParseList(std::string_view text);
    size_t wordCount() const { return wordCount_; }

  private:
    struct Trie {
        struct Node {
            std::vector<std::pair<char16_t, int>> next;
            bool end = false;
        };
        std::vector<Node> nodes{1};
        // The root is asked once for every cell and direction: a table for the Latin letters.
        std::array<int, 128> root;
        Trie() { root.fill(-1); }
        void Insert(const std::u16string& w);
        int Child(int node, char16_t c) const;
    };
    std::optional<Run> FindOffence(const Grid& grid, const Trie& targets) const;
    static Trie TargetTrie(const std::vector<std::u16string>& targets);
    Trie rude_;
    size_t wordCount_ = 0;
};

}  // namespace wl
