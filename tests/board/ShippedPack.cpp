#include "ShippedPack.h"

#include <stdlib.h>

#include <filesystem>

#include "base/LanguageService.h"
#include "content/LevelData.h"
#include "platform/DiskFiles.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl::testing {

std::vector<std::vector<std::string>> ShippedLevelWords(std::string& error, Bible bible) {
    std::vector<std::vector<std::string>> out;
    const std::string root = std::string(WL_BINARY_DIR) + "/assets";
    // The game would read the King James pack in place of a missing one: here that must show.
    if (!std::filesystem::exists(root + "/" + BibleService::PackResource(bible) + ".bytes")) {
        error = "no level pack " + BibleService::PackResource(bible) + " under " + root +
                " (build the content target)";
        return out;
    }
    // Reading the pack writes nothing, but the disk backend makes its data folder: a private one
    // that goes away again.
    std::string data = (std::filesystem::temp_directory_path() / "wordlamp-board-XXXXXX").string();
    if (!::mkdtemp(data.data())) {
        error = "cannot make a temporary folder";
        return out;
    }
    {
        DiskFiles files(root, data);
        MemoryPrefStore prefs;
        LanguageService language(files, prefs);
        prefs.SetInt(BibleService::kBibleKey, static_cast<int>(bible));
        BibleService bibles(prefs);
        LevelData levels(files, language, &bibles);
        for (const auto& level : levels.allLevelsData) out.push_back(level->puzzleItems);
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    if (out.empty())
        error = "no level pack " + BibleService::PackResource(bible) + " under " + root +
                " (build the content target)";
    return out;
}

}  // namespace wl::testing
