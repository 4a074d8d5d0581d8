#pragma once
// The word lists of the shipped level pack, read from the built assets.
#include <string>
#include <vector>

namespace wl::testing {

// Empty when the assets have not been built (the error says where it looked).
std::vector<std::vector<std::string>> ShippedLevelWords(std::string& error);

}  // namespace wl::testing
