// How the window loop spaces its passes: never more than one a frame interval, sleeping while
// things move, waiting for events while all is still.
#include <gtest/gtest.h>

#include <limits>

#include "app/FramePacing.h"

namespace wl {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

TEST(FramePacing, OneFramePerRefreshWithVsyncElseSixtyASecond) {
    EXPECT_DOUBLE_EQ(FrameIntervalSeconds(true, 144), 1.0 / 144);
    EXPECT_DOUBLE_EQ(FrameIntervalSeconds(true, 60), 1.0 / 60);
    EXPECT_DOUBLE_EQ(FrameIntervalSeconds(false, 144), 1.0 / 60);  // presenting does not wait: we do
    EXPECT_DOUBLE_EQ(FrameIntervalSeconds(true, 0), 1.0 / 60);     // a virtual display knows no rate
}

TEST(FramePacing, SleepsWhileMovingAndWaitsForEventsWhileStill) {
    struct Case {
        const char* what;
        double stageWake;
        bool httpBusy;
        double quitAt;
        bool idle;
        double waitUntil;
    };
    // The previous pass started at 10.000 and ended at 10.004; frames are 1/60 s apart.
    const Case cases[] = {
        {"moving", 0, false, kNever, false, 10.004},
        {"moving with requests running", 0, true, kNever, false, 10.004},
        {"still", 0.25, false, kNever, true, 10.254},
        {"still, a timer soon", 0.1, false, kNever, true, 10.104},
        {"still, requests running", 0.25, true, kNever, true, 10.054},
        {"still, the quit time first", 0.25, false, 10.2, true, 10.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PacingState s;
        s.now = 10.004;
        s.lastPass = 10.0;
        s.frameInterval = 1.0 / 60;
        s.stageWake = c.stageWake;
        s.httpBusy = c.httpBusy;
        s.quitAt = c.quitAt;
        PassTimes t = PlanNextPass(s);
        EXPECT_DOUBLE_EQ(t.notBefore, 10.0 + 1.0 / 60);
        EXPECT_EQ(t.Idle(), c.idle);
        EXPECT_NEAR(t.waitUntil, c.waitUntil, 1e-9);
    }
}

}  // namespace
}  // namespace wl
