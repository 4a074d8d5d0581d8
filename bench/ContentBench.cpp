// Start-up costs of the content: the level pack, the catalogue with its colours, the English
// bonus-word set and a bonus-word look-up, on the real built assets (WORDLAMP_ASSETS or the
// build's assets folder).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "base/BibleService.h"
#include "base/LanguageService.h"
#include "content/ChapterData.h"
#include "content/ColorConfig.h"
#include "content/DecryptLevelDataTool.h"
#include "content/LevelData.h"
#include "content/WordDictionary.h"
#include "platform/DiskFiles.h"
#include "platform/Log.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {
namespace {

// The content resources copied into memory, so the figures leave the disk out.
struct Content {
    MemoryFiles files;
    MemoryPrefStore prefs;
    std::unique_ptr<LanguageService> language;
    std::unique_ptr<BibleService> bible;
    std::unique_ptr<LevelData> levels;
    std::unique_ptr<ChapterData> chapters;
    std::unique_ptr<ColorConfig> colors;
    std::unique_ptr<WordDictionary> dictionary;
    std::string missing;

    Content() {
        SetLogLevel(LogLevel::Error);
        const char* env = std::getenv("WORDLAMP_ASSETS");
        std::string root = env ? env : std::string(WL_BINARY_DIR) + "/assets";
        if (!std::filesystem::exists(root + "/Data/Bible/bible_level_en.bytes")) {
            missing = "no built content at " + root + " (build the content target or set WORDLAMP_ASSETS)";
            return;
        }
        std::filesystem::path base(root);
        DiskFiles disk(root, std::filesystem::temp_directory_path().string());
        auto copy = [&](const std::string& rel) {
            if (auto bytes = disk.ReadAsset(rel)) files.SetAsset(rel, *bytes);
        };
        for (const char* folder : {"Data", "Localization"})
            for (const auto& entry : std::filesystem::recursive_directory_iterator(base / folder))
                if (entry.is_regular_file()) copy(std::filesystem::relative(entry.path(), base).string());
        copy("LocalizationConfig.json");
        language = std::make_unique<LanguageService>(files, prefs);
        bible = std::make_unique<BibleService>(prefs);
        levels = std::make_unique<LevelData>(files, *language, bible.get());
        chapters = std::make_unique<ChapterData>(files, *language, *levels, bible.get());
        colors = std::make_unique<ColorConfig>(*chapters);
        chapters->Start();
        dictionary = std::make_unique<WordDictionary>(files, prefs, *language);
        dictionary->WaitForBuilds();
    }
    static Content& Get() {
        static Content content;
        return content;
    }
    bool Skip(benchmark::State& state) {
        if (missing.empty()) return false;
        state.SkipWithError(missing.c_str());
        return true;
    }
};

void BM_LevelPackReadAndParse(benchmark::State& state) {
    Content& c = Content::Get();
    if (c.Skip(state)) return;
    for (auto _ : state) {
        c.levels->CreaterWordLevelArray();
        benchmark::DoNotOptimize(c.levels->allLevelsData.data());
    }
    state.counters["levels"] = c.levels->Count();
}
BENCHMARK(BM_LevelPackReadAndParse)->Unit(benchmark::kMillisecond);

// The two halves of the above: decrypting and inflating the archive, and parsing its text.
void BM_LevelPackDecompress(benchmark::State& state) {
    Content& c = Content::Get();
    if (c.Skip(state)) return;
    for (auto _ : state) {
        std::string text;
        DecryptLevelDataTool::UnzipFile(c.files, LevelData::kPackResource, text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_LevelPackDecompress)->Unit(benchmark::kMillisecond);

void BM_LevelPackParse(benchmark::State& state) {
    Content& c = Content::Get();
    if (c.Skip(state)) return;
    std::string text = c.levels->getJsonString();
    for (auto _ : state) {
        c.levels->BuildFromText(text);
        benchmark::DoNotOptimize(c.levels->allLevelsData.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LevelPackParse)->Unit(benchmark::kMillisecond);

// A change of Bible in the settings: the other pack read and parsed, then the catalogue and its
// colours laid over it again (the selection's share is a look-up). Two switches an iteration, to
// the Reina-Valera and back.
void BM_SwitchBibleAndBack(benchmark::State& state) {
    Content& c = Content::Get();
    if (c.Skip(state)) return;
    for (auto _ : state) {
        c.bible->SetCurrent(Bible::RV);
        c.bible->SetCurrent(Bible::KJV);
        benchmark::DoNotOptimize(c.chapters->allChapters.data());
    }
    state.counters["levels"] = c.levels->Count();
}
BENCHMARK(BM_SwitchBibleAndBack)->Unit(benchmark::kMillisecond);

void BM_CatalogueAndColourMaps(benchmark::State& state) {
    Content& c = Content::Get();
    if (c.Skip(state)) return;
    for (auto _ : state) {
        c.chapters->CreaterWordChapterArray();  // the colour maps follow on its rebuilt event
        benchmark::DoNotOptimize(c.colors->themeColorDic.size());
    }
    state.counters["chapters"] = static_cast<double>(c.chapters->allChapters.size());
    state.counters["colours"] = static_cast<double>(c.colors->themeColorDic.size());
}
BENCHMARK(BM_CatalogueAndColourMaps)->Unit(benchmark::kMicrosecond);

// The worker's part: splitting the English list and building the set, on a worker thread.
void BM_EnglishBonusSetBuildOnWorker(benchmark::State& state) {
    Content& c = Content::Get();
    if (c.Skip(state)) return;
    std::string text;
    DecryptLevelDataTool::UnzipFile(c.files, "Data/Bonus/en_dict", text);
    for (auto _ : state) {
        c.dictionary->bonusWordString = text;
        std::thread worker([&] { c.dictionary->InitBonusWordHashTable(); });
        worker.join();
    }
    state.counters["words"] = static_cast<double>(c.dictionary->AllLevelBonusWord()->size());
}
BENCHMARK(BM_EnglishBonusSetBuildOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

// Everything a language change costs the dictionary: reading the archive on the main thread,
// then the worker's build.
void BM_EnglishBonusListLoadAndBuild(benchmark::State& state) {
    Content& c = Content::Get();
    if (c.Skip(state)) return;
    for (auto _ : state) {
        c.dictionary->OnLanguageChanged();
        c.dictionary->WaitForBuilds();
    }
}
BENCHMARK(BM_EnglishBonusListLoadAndBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MatchWord(benchmark::State& state) {
    Content& c = Content::Get();
    if (c.Skip(state)) return;
    const char* words[] = {"LIGHT", "SHEPHERD", "QXZVW", "GOD"};
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += c.dictionary->Match(words[i++ & 3]);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_MatchWord);

}  // namespace
}  // namespace wl
