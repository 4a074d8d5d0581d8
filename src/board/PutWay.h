#pragma once
// One placement of a word (or of a filler letter, with direction 0) on the grid.
#include <string>
#include <utility>

namespace wl {

struct PutWay {
    std::string word;  // the word, or the filler letter as a one-letter string
    int x = 0;         // column of the first letter
    int y = 0;         // row of the first letter
    int dir = 0;       // direction code; 0 marks a filler cell
    float weight = 0;  // placement score (lower is better); fixed for restored and tutorial entries

    PutWay() = default;
    PutWay(std::string w, int x_, int y_, int d, float wt)
        : word(std::move(w)), x(x_), y(y_), dir(d), weight(wt) {}
    bool operator==(const PutWay&) const = default;
};

}  // namespace wl
