// The meanings on the real built assets, read from the disk as the game reads them: opening a
// language's index (its table and keys) and looking up one word's meaning text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/LanguageService.h"
#include "content/MeaningIndex.h"
#include "content/WordDictionary.h"
#include "platform/DiskFiles.h"
#include "platform/Log.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {
namespace {

struct Assets {
    std::unique_ptr<DiskFiles> files;
    std::string missing;
    Assets() {
        SetLogLevel(LogLevel::Error);
        const char* env = std::getenv("WORDLAMP_ASSETS");
        std::string root = env ? env : std::string(WL_BINARY_DIR) + "/assets";
        if (!std::filesystem::exists(root + "/" + WordDictionary::MeaningResource("en"))) {
            missing =
                "no built meanings under " + root + " (build the content target or set WORDLAMP_ASSETS)";
            return;
        }
        files = std::make_unique<DiskFiles>(root, std::filesystem::temp_directory_path().string());
    }
    static Assets& Get() {
        static Assets assets;
        return assets;
    }
    bool Skip(benchmark::State& state) {
        if (missing.empty()) return false;
        state.SkipWithError(missing.c_str());
        return true;
    }
};

void BM_MeaningIndexOpen(benchmark::State& state) {
    Assets& a = Assets::Get();
    if (a.Skip(state)) return;
    std::shared_ptr<const MeaningIndex> index;
    for (auto _ : state) {
        index = MeaningIndex::Open(*a.files, WordDictionary::MeaningResource("en"));
        benchmark::DoNotOptimize(index.get());
    }
    state.counters["words"] = index ? static_cast<double>(index->size()) : 0;
    state.counters["resident_kB"] = index ? static_cast<double>(index->memoryBytes()) / 1024 : 0;
}
BENCHMARK(BM_MeaningIndexOpen)->Unit(benchmark::kMillisecond);

// The text a dictionary page shows, for words found in play: passage words, bonus words, a word
// with several parts of speech, and one without a meaning (the apology).
void BM_MeaningLookup(benchmark::State& state) {
    Assets& a = Assets::Get();
    if (a.Skip(state)) return;
    MemoryPrefStore prefs;
    LanguageService language(*a.files, prefs);
    WordDictionary dictionary(*a.files, prefs, language);
    dictionary.WaitForBuilds();
    const std::vector<std::string> words = {"LIGHT", "shepherd", "Believeth", "lamp",
                                            "ZEAL",  "xqzt",     "abide",     "GOD"};
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        std::string text = dictionary.MeaningText(words[i++ % words.size()], "en");
        found += text != WordDictionary::kApologyText;
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["found_share"] =
        static_cast<double>(found) / static_cast<double>(std::max<std::size_t>(i, 1));
}
BENCHMARK(BM_MeaningLookup)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wl
