#pragma once
// The word lists of the shipped level pack, read from the built assets.
#include <string>
#include <vector>

#include "base/BibleService.h"

namespace wl::testing {

// The word lists of `bible`'s pack. Empty when the assets have not been built (the error says
// where it looked).
std::vector<std::vector<std::string>> ShippedLevelWords(std::string& error, Bible bible = Bible::KJV);

}  // namespace wl::testing
