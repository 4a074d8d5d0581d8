#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/LetterLayout.h"
#include "content/LevelData.h"
#include "platform/DiskFiles.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/testing/MemoryPrefStore.h"
#include "shell/LanguageService.h"

namespace wl {
namespace {

const std::vector<std::vector<std::string>>& PackWords() {
    static std::vector<std::vector<std::string>> words = [] {
        std::vector<std::vector<std::string>> out;
        DiskFiles files(std::string(WL_BINARY_DIR) + "/assets", "/tmp/wordlamp-bench-data");
        MemoryPrefStore prefs;
        LanguageService language(files, prefs);
        LevelData levels(files, language);
        for (const auto& l : levels.allLevelsData) out.push_back(l->puzzleItems);
        return out;
    }();
    return words;
}

// Layout of every level of the pack, without the preference writes.
void BM_LayoutWholePack(benchmark::State& state) {
    const auto& levels = PackWords();
    if (levels.empty()) {
        state.SkipWithError("no level pack: build the content target");
        return;
    }
    SetLogSink([](LogLevel, std::string_view) {});
    Random random(42);
    LetterLayout layout(random);
    for (auto _ : state) {
        for (const auto& words : levels) {
            layout.Generate(words);
            benchmark::DoNotOptimize(layout.BackWays().size());
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    SetLogSink({});
}
BENCHMARK(BM_LayoutWholePack)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wl
