#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The play scene harness (its code is compiled with BoardBench.cpp): the real game on the test
// doubles, here with the built sprites so that the living scenes draw what the game draws.
#include "../tests/play/PlayScene.h"
#include "base/SystemInfoAccess.h"
#include "content/ChapterData.h"
#include "content/GameInfoHolder.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "platform/Log.h"
#include "uikit/AmbientDecoration.h"
#include "uikit/BackgroundControl.h"

namespace wl {
namespace {

// Every built picture under Sprites/, into the harness's memory files.
int AddBuiltSprites(MemoryFiles& files) {
    const std::filesystem::path root = std::filesystem::path(WL_BINARY_DIR) / "assets";
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / "Sprites", ec)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files.SetAsset(std::filesystem::relative(e.path(), root).generic_string(), bytes.str());
        ++n;
    }
    return n;
}

// One frame of the home screen with its living morning (clouds drifting in, a flock crossing,
// the lights twinkling, and the screen's own pulses): the frame's update and the building of
// its draw list. `drawn/s` is how many of 60 frames a second bring a new picture. Argument 0
// is the same screen on a device marked low-performance (the still picture): the difference is
// what the living scene costs.
void BM_HomeFrameWithAmbientScene(benchmark::State& state) {
    SetLogSink([](LogLevel, std::string_view) {});
    const bool living = state.range(0) != 0;
    SystemInfoAccess::isDeviceHighPerformance = living;
    testing::PlayScene scene;
    if (AddBuiltSprites(scene.files) == 0) {
        state.SkipWithError("no built sprites (build the content first)");
        return;
    }
    scene.BootHome("Test 1:1#In the beginning God created the heaven.#GOD;HEAVEN\n", 1, 1);
    scene.Run(12);  // the clouds are in, a flock is on its way
    int clouds = 0, flying = 0;
    for (Node* c : scene.flow->canvases()) {
        clouds += static_cast<int>(c->GetComponentsInChildren<DynamicCloud>().size());
        for (auto* f : c->GetComponentsInChildren<BirdFlock>()) flying += f->playing() ? 1 : 0;
    }
    if (living && (clouds == 0 || flying == 0)) {
        state.SkipWithError("the home screen shows no living scene");
        return;
    }
    int frames = 0, drawn = 0;
    for (auto _ : state) {
        scene.stage->Frame(1.0 / 60);
        scene.stage->BuildDrawList();
        benchmark::DoNotOptimize(scene.stage->drawList());
        ++frames;
    }
    // Outside the timing: how often the picture changes, as the window loop would see it.
    for (int i = 0; i < 120; ++i) {
        scene.stage->Frame(1.0 / 60);
        drawn += scene.stage->DrawIfChanged() ? 1 : 0;
    }
    state.counters["clouds"] = clouds;
    state.counters["batches"] = scene.stage->drawList().used;
    state.counters["drawn/s"] = drawn / 2.0;
    SystemInfoAccess::isDeviceHighPerformance = true;
    SetLogSink({});
}
BENCHMARK(BM_HomeFrameWithAmbientScene)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The play screen left alone on a series with a living scene: one wake of the window loop (the
// frame, the draw list and its comparison with the picture on screen). `drawn/s` counts the
// pictures that change in a second at 60 wakes a second: the scene moves in steps of 1/30 s.
void BM_PlayIdleFrameWithLivingScene(benchmark::State& state) {
    SetLogSink([](LogLevel, std::string_view) {});
    testing::PlayScene scene;
    if (AddBuiltSprites(scene.files) == 0) {
        state.SkipWithError("no built sprites (build the content first)");
        return;
    }
    const std::string catalogue =
        R"([{"package_name":"Test","chapters":[{"name":"Psalms","levels":1,"digit_color":"ffffff",)"
        R"("fill_color":"3da35d","bgimg":"garden.png"}]}])";
    const std::string pack = "Test 1:1#In the beginning God created the heaven.#GOD;HEAVEN\n";
    scene.Boot(pack, 1, 1, 1, [&scene, &catalogue, &pack] {
        scene.stores->chapters().BuildFromText(catalogue, 1);
        // Levels keep the series they were first given: fresh ones find the new catalogue's.
        scene.stores->levels().BuildFromText(pack);
        scene.stores->info().RestorePlayingLevel();
    });
    bool living = false;
    for (Node* c : scene.flow->canvases())
        if (auto* back = c->GetComponent<BackgroundControl>()) living = back->shown() == "DynamicBG/garden";
    if (!living) {
        state.SkipWithError("the play screen shows no living scene");
        return;
    }
    scene.Run(6);
    int wakes = 0, drawn = 0;
    for (auto _ : state) {
        scene.stage->Frame(1.0 / 60);
        drawn += scene.stage->DrawIfChanged() ? 1 : 0;
        ++wakes;
    }
    state.counters["drawn/s"] = wakes ? 60.0 * drawn / wakes : 0;
    SetLogSink({});
}
BENCHMARK(BM_PlayIdleFrameWithLivingScene)->Unit(benchmark::kMicrosecond);

// The same screen as a window runs it: decoration paced at 20 steps a second, the renderer
// keeping its frame, with layers. One wake: the frame, its draw list, the comparison, and when
// the picture changed the damage, the layers' upkeep and the calls for the changed rectangles.
// `drawn/s` as above; `redrawn %` the share of the frame's pixels drawn again a drawn frame (a
// whole frame counts 100); `layer builds` how often a layer was drawn anew in the run.
void BM_PlayWindowFrameInParts(benchmark::State& state) {
    SetLogSink([](LogLevel, std::string_view) {});
    testing::PlayScene scene;
    if (AddBuiltSprites(scene.files) == 0) {
        state.SkipWithError("no built sprites (build the content first)");
        return;
    }
    scene.renderer.SetKeepsFrame(true);
    scene.renderer.SetKeepVertices(false);
    const std::string catalogue =
        R"([{"package_name":"Test","chapters":[{"name":"Psalms","levels":1,"digit_color":"ffffff",)"
        R"("fill_color":"3da35d","bgimg":"garden.png"}]}])";
    const std::string pack = "Test 1:1#In the beginning God created the heaven.#GOD;HEAVEN\n";
    scene.Boot(pack, 1, 1, 1, [&scene, &catalogue, &pack] {
        scene.stage->SetDecorationPacing(1.0 / 20);
        scene.stores->chapters().BuildFromText(catalogue, 1);
        scene.stores->levels().BuildFromText(pack);
        scene.stores->info().RestorePlayingLevel();
    });
    scene.Run(6);
    int wakes = 0, drawn = 0;
    double redrawn = 0;
    const double pixels = 1080.0 * 1920.0;
    for (auto _ : state) {
        scene.stage->Frame(1.0 / 60);
        if (scene.stage->DrawIfChanged()) {
            ++drawn;
            double area = 0;
            for (const PixelRect& r : scene.renderer.LastAreas()) area += static_cast<double>(r.w) * r.h;
            redrawn += scene.renderer.LastAreas().empty() ? 1.0 : area / pixels;
        }
        ++wakes;
    }
    state.counters["drawn/s"] = wakes ? 60.0 * drawn / wakes : 0;
    state.counters["redrawn %"] = drawn ? 100.0 * redrawn / drawn : 0;
    state.counters["layer builds"] = scene.renderer.LayerBuilds();
    SetLogSink({});
}
BENCHMARK(BM_PlayWindowFrameInParts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wl
