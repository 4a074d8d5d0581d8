// The chapter catalogue: any text gives series that lie inside the levels, in order.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "base/LanguageService.h"
#include "content/ChapterData.h"
#include "content/LevelData.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/MemoryPrefStore.h"

// The objects are static, so they are built once and serve all inputs of the process:
// BuildFromText runs over whatever the previous input left in chapters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wl;
    fuzz::QuietLog();
    static MemoryFiles files;
    static MemoryPrefStore prefs;
    static LanguageService language(files, prefs);
    static LevelData levels(files, language);
    static ChapterData chapters(files, language, levels);
    if (size < 2) return 0;
    // The first two bytes choose the number of levels the catalogue is laid over.
    const int levelCount = (data[0] | data[1] << 8) % 3000;
    // The count is read low byte first: 0x10 0x27 gives 10000, and 10000 % 3000 leaves 1000
    // levels. With exactly two bytes the catalogue text is empty.
    std::string_view json(reinterpret_cast<const char*>(data + 2), size - 2);
    chapters.BuildFromText(json, levelCount);
    // Carried across chapters without a reset, so the first series of a chapter must go on where
    // the chapter before it ended. A series ending at level 5 makes 6 the next start.
    int next = 1;
    for (const auto& chapter : chapters.allChapters) {
        fuzz::Check(fuzz::IsValidUtf8(chapter->package_name), "chapter name is valid UTF-8");
        for (const auto& series : chapter->wordSeriesInChapter) {
            fuzz::Check(series->firstLevelAtSet == next, "series follow each other");
            fuzz::Check(series->levels >= 0, "no negative series");
            fuzz::Check(series->lastLevelAtSet <= levelCount, "series lie inside the levels");
            fuzz::Check(fuzz::IsValidUtf8(series->name), "series name is valid UTF-8");
            next = series->lastLevelAtSet + 1;
        }
    }
    return 0;
}
