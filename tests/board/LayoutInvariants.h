#pragma once
// Checks every generated layout must pass: each placed word lies along its direction inside the
// grid, two words share at most one cell and then the same letter, every cell has exactly one
// letter, and the grid is 5 to 10 a side.
#include <string>
#include <vector>

#include "board/LetterLayout.h"

namespace wl::testing {

// Empty when the layout is sound, else a description of the first fault.
std::string CheckLayout(const LetterLayout& layout, const std::vector<std::string>& words);
// The words of `words` the layout left out.
std::vector<std::string> UnplacedWords(const LetterLayout& layout, const std::vector<std::string>& words);

}  // namespace wl::testing
