#pragma once
// One run of levels of one scripture book (indexes are 0-based list positions).
#include <string>

namespace wl {

struct SectionNode {
    std::string Name;
    int startLevel = 0;
    int endLevel = 0;
    int lineCount = 0;
};

}  // namespace wl
