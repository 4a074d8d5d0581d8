#pragma once
// Checks the shipped content through the game's own readers: the level pack (count, fields,
// words in their passages), every language's catalogue (adds up to the pack), word list and
// interface texts, the meaning data and the packed configuration.
#include <string>
#include <vector>

#include "platform/Files.h"

namespace wl {

struct ContentReport {
    int levelCount = 0;
    int sectionCount = 0;
    int meaningCount = 0;
    std::vector<std::string> languagesChecked;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
    std::string ToJson() const;
};

class ContentValidator {
  public:
    static ContentReport Validate(wl::Files& files);
};

}  // namespace wl
