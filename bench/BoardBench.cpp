#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// The tests' scene harness: the play view on the test doubles.
#include "../tests/play/PlayScene.cpp"
#include "base/LanguageService.h"
#include "board/LetterLayout.h"
#include "content/LevelData.h"
#include "platform/DiskFiles.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/testing/MemoryPrefStore.h"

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
    layout.SetCleanGrids(state.range(0) != 0);
    for (auto _ : state) {
        for (const auto& words : levels) {
            layout.Generate(words);
            benchmark::DoNotOptimize(layout.BackWays().size());
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    SetLogSink({});
}
// /1 clears chance words from the grids, /0 does not: the difference is the cleaner's cost.
BENCHMARK(BM_LayoutWholePack)->ArgName("clean")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One frame of the play screen of a 10 x 10 level while a finger drags across the board: the
// frame's update and the building of its draw list.
void BM_PlayFrameDuringDrag(benchmark::State& state) {
    SetLogSink([](LogLevel, std::string_view) {});
    testing::PlayScene scene;
    std::string pack =
        "Test 1:1#Ten letter words: BIRTHRIGHT and FIRMAMENT, SHEPHERDS, KINGDOMS.#"
        "BIRTHRIGHT;FIRMAMENT;SHEPHERDS;KINGDOMS\n";
    scene.Boot(pack, 1, 2);
    if (scene.play().layout().MaxCol() != 10) {
        state.SkipWithError("not a 10 x 10 grid");
        return;
    }
    Vec2 a = scene.CellWorld({0, 0});
    scene.Down(a);
    int step = 0;
    for (auto _ : state) {
        Point p((step % 10), (step / 10) % 10);
        ++step;
        scene.stage->QueuePointer(InputEvent::Type::PointerMove, 0, scene.CellWorld(p));
        scene.stage->Frame(1.0 / 60);
        scene.stage->BuildDrawList();
        benchmark::DoNotOptimize(scene.stage->drawList());
    }
    SetLogSink({});
}
BENCHMARK(BM_PlayFrameDuringDrag)->Unit(benchmark::kMicrosecond);

// One idle wake of the window loop on a still play screen: the frame, the draw list and its
// comparison with the picture on screen, which then is not drawn.
void BM_PlayStillFrame(benchmark::State& state) {
    SetLogSink([](LogLevel, std::string_view) {});
    testing::PlayScene scene;
    scene.Boot("Test 1:1#In the beginning God created the heaven.#GOD;HEAVEN\n", 1, 1);
    scene.Run(3);
    for (int i = 0; i < 3; ++i) {
        scene.stage->Frame(1.0 / 60);
        scene.stage->DrawIfChanged();
    }
    int drawn = 0;
    for (auto _ : state) {
        scene.stage->Frame(Stage::kIdleFrameSeconds);
        drawn += scene.stage->DrawIfChanged() ? 1 : 0;
    }
    if (drawn > 0) state.SkipWithError("the still screen was drawn again");
    SetLogSink({});
}
BENCHMARK(BM_PlayStillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wl
