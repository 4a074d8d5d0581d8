#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// The tests' scene harness: the chapter and level selection on the test doubles.
#include "../tests/screens/ScreensScene.cpp"
#include "engine/ScrollRect.h"
#include "platform/Log.h"

namespace wl {
namespace {

// One frame of the chapter list while a finger drags it through a catalogue the size of the
// shipped one (45 chapters of 3 to 6 series): the frame's update, with the rows that scroll into
// view bound to their chapters and given their series buttons, and the building of its draw list.
void BM_ChapterListFrameWhileScrolling(benchmark::State& state) {
    SetLogSink([](LogLevel, std::string_view) {});
    std::vector<testing::ChapterSpec> chapters;
    for (int c = 0; c < 45; ++c)
        chapters.push_back({"Chapter " + std::to_string(c), std::vector<int>(3 + c % 4, 9), {}});
    testing::ScreensScene scene;
    scene.Boot(chapters, 200);
    scene.BuildScreens();
    scene.ShowChapters();
    scene.Run(1.5);
    Vec2 at{540, 1500};
    scene.stage->QueuePointer(InputEvent::Type::PointerDown, 0, at);
    scene.stage->Frame(1.0 / 60);
    auto* scroll = scene.chapters->node()->Find("ChapterList")->GetComponent<ScrollRect>();
    float step = 60;  // a quick drag: 3600 units a second
    int turns = 0;
    for (auto _ : state) {
        at.y += step;
        if (at.y > 1800 || at.y < 200) {
            // Lift and put the finger down again; at an end of the list, drag the other way.
            scene.stage->QueuePointer(InputEvent::Type::PointerUp, 0, at);
            scene.stage->Frame(1.0 / 60);
            const float p = scroll->verticalNormalizedPosition();
            if ((step > 0 && p < 0.05f) || (step < 0 && p > 0.95f)) {
                step = -step;
                ++turns;
            }
            at.y = step > 0 ? 300.0f : 1700.0f;
            scene.stage->QueuePointer(InputEvent::Type::PointerDown, 0, at);
        }
        scene.stage->QueuePointer(InputEvent::Type::PointerMove, 0, at);
        scene.stage->Frame(1.0 / 60);
        scene.stage->BuildDrawList();
        benchmark::DoNotOptimize(scene.stage->drawList());
    }
    state.counters["turns"] = turns;
    SetLogSink({});
}
BENCHMARK(BM_ChapterListFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wl
