#include <gtest/gtest.h>

#include "content/GUIPrefs.h"
#include "content/WallClockCountDown.h"
#include "engine/FrameClock.h"
#include "engine/Timers.h"
#include "platform/ManualClock.h"
#include "platform/testing/MemoryPrefStore.h"

// The wall-clock count-down under the half-price period: a start moment kept in the store, one
// tick a second, and a second start that replaces the first instead of ticking beside it.

namespace wl {
namespace {

struct CountDownRun {
    MemoryPrefStore prefs;
    ManualClock clock;
    FrameClock frame;
    Timers timers{frame};
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) {
            frame.Advance(0.05);
            clock.AdvanceMs(50);
            timers.Tick();
        }
    }
};

TEST(WallClockCountDown, StartingAgainReplacesTheRunningTick) {
    CountDownRun run;
    WallClockCountDown countDown(run.prefs, run.clock, run.timers);
    int ticks = 0, finished = 0;
    countDown.UpdateAction = [&](int64_t, int64_t) { ++ticks; };
    countDown.FinishCountDownAction = [&] { ++finished; };
    countDown.GetSetGo("start", 3);
    run.Run(0.5);
    countDown.GetSetGo("start", 3);  // the same period started twice
    run.Run(2.0);
    EXPECT_EQ(ticks, 3) << "one tick a second, not two";
    run.Run(3.0);
    EXPECT_EQ(finished, 1) << "the period ends once";
    EXPECT_FALSE(countDown.running());
}

TEST(WallClockCountDown, AStoredStartIsReusedAcrossARestart) {
    CountDownRun run;
    run.prefs.SetString("start", std::to_string(GUIPrefs::Ticks(run.clock.LocalNow())));
    run.clock.AdvanceSeconds(30);
    WallClockCountDown countDown(run.prefs, run.clock, run.timers);
    std::pair<int64_t, int64_t> shown{-1, -1};
    countDown.UpdateAction = [&](int64_t m, int64_t s) { shown = {m, s}; };
    countDown.GetSetGo("start", 120);
    run.Run(0.2);
    EXPECT_EQ(shown, (std::pair<int64_t, int64_t>{1, 30}));
    // 5400 s shows the minutes within the hour.
    countDown.GetSetGo("other", 5400);
    run.Run(0.2);
    EXPECT_EQ(shown, (std::pair<int64_t, int64_t>{30, 0}));
}

}  // namespace
}  // namespace wl
