// The level pack parser: any text gives levels that keep their places, with valid UTF-8 and
// bounded names, passages and words.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "base/LanguageService.h"
#include "content/LevelData.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/MemoryPrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wl;
    fuzz::QuietLog();
    static MemoryFiles files;
    static MemoryPrefStore prefs;
    static LanguageService language(files, prefs);
    static LevelData levels(files, language);
    // Empty input is not turned away: it reaches the parser as an empty text.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    levels.BuildFromText(text);
    for (const auto& level : levels.allLevelsData) {
        fuzz::Check(fuzz::IsValidUtf8(level->LevelName), "level name is valid UTF-8");
        fuzz::Check(fuzz::IsValidUtf8(level->original), "passage is valid UTF-8");
        // Names and passages may run up to 8 bytes over their limit, while the words below must
        // keep to theirs exactly.
        fuzz::Check(level->LevelName.size() <= LevelData::kMaxNameBytes + 8, "level name is bounded");
        fuzz::Check(level->original.size() <= LevelData::kMaxPassageBytes + 8, "passage is bounded");
        for (const auto& w : level->puzzleItems) {
            fuzz::Check(fuzz::IsValidUtf8(w), "word is valid UTF-8");
            fuzz::Check(w.size() <= LevelData::kMaxWordBytes, "word is bounded");
        }
    }
    // Counted up before each comparison, so the first level must have order 1 and three levels
    // must carry 1, 2 and 3. A level left out without renumbering, or two levels swapped, fails
    // here.
    int orders = 0;
    for (const auto& level : levels.allLevelsData)
        fuzz::Check(level->order == ++orders, "orders follow lines");
    return 0;
}
