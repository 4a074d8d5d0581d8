#include "ShippedPack.h"

#include "content/LevelData.h"
#include "platform/DiskFiles.h"
#include "platform/testing/MemoryPrefStore.h"
#include "base/LanguageService.h"

namespace wl::testing {

std::vector<std::vector<std::string>> ShippedLevelWords(std::string& error) {
    std::vector<std::vector<std::string>> out;
    const std::string root = std::string(WL_BINARY_DIR) + "/assets";
    DiskFiles files(root, "/tmp/wordlamp-board-test-data");
    MemoryPrefStore prefs;
    LanguageService language(files, prefs);
    LevelData levels(files, language);
    for (const auto& level : levels.allLevelsData) out.push_back(level->puzzleItems);
    if (out.empty()) error = "no level pack under " + root + " (build the content target)";
    return out;
}

}  // namespace wl::testing
