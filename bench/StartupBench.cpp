#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "platform/Log.h"

// Start-up of the real game headless (SDL's dummy drivers, the software renderer, the SQLite
// store, the built assets): to the first drawn frame of the loading screen, and to the home
// screen taking touches. Virtual time is free headless, so the second figure is the wall time on
// top of the game's own waits (the configuration wait and the scene delays).

namespace wl {
namespace {

CommandLine Options(const std::string& dataDir) {
    CommandLine o;
    o.headless = true;
    o.seed = 1;
    o.dataDir = dataDir;
    o.assetsDir = std::string(WL_BINARY_DIR) + "/assets";
    return o;
}

// CPU time of the calling thread: the start's own work, without the word-list workers that run
// beside it.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::string FreshDataDir() {
    auto dir = std::filesystem::temp_directory_path() / "wordlamp-bench-startup";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Tears the previous run down outside the timing, then starts a new one on a fresh data folder.
GameApp* StartFresh(benchmark::State& state, std::unique_ptr<GameApp>& app, double* startCpuMs = nullptr) {
    state.PauseTiming();
    app.reset();
    std::string dir = FreshDataDir();
    if (startCpuMs) *startCpuMs = ThreadCpuMs();
    state.ResumeTiming();
    app = std::make_unique<GameApp>(Options(dir), BuildInfo{});
    std::string error;
    if (!app->Boot(error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return app.get();
}

void BM_StartToFirstLoadingFrame(benchmark::State& state) {
    SetLogSink([](LogLevel, std::string_view) {});
    std::unique_ptr<GameApp> run;
    double mainThreadMs = 0;
    for (auto _ : state) {
        double before = 0;
        GameApp* app = StartFresh(state, run, &before);
        if (!app) break;
        app->Step(1.0 / 60);
        app->DrawFrame();
        mainThreadMs += ThreadCpuMs() - before;
    }
    state.counters["main_thread_ms"] = mainThreadMs / static_cast<double>(state.iterations());
    SetLogSink(nullptr);
}
BENCHMARK(BM_StartToFirstLoadingFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartToHomeTakingTouches(benchmark::State& state) {
    SetLogSink([](LogLevel, std::string_view) {});
    double virtualSeconds = 0;
    std::unique_ptr<GameApp> run;
    for (auto _ : state) {
        GameApp* app = StartFresh(state, run);
        if (!app) break;
        float x, y;
        std::string error;
        int frames = 0;
        app->DrawFrame();
        while (!app->ButtonCentre("PlayButton", x, y, error) && frames < 60 * 20) {
            app->Step(1.0 / 60);
            ++frames;
        }
        app->DrawFrame();  // the home screen as the player first sees it
        virtualSeconds = frames / 60.0;
    }
    state.counters["virtual_s"] = virtualSeconds;
    SetLogSink(nullptr);
}
BENCHMARK(BM_StartToHomeTakingTouches)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace wl
