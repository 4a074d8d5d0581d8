#include "app/FramePacing.h"

#include <algorithm>

namespace wl {

double FrameIntervalSeconds(bool vsync, int refreshHz) {
    // With vsync presenting already waits; the interval only catches a vsync that is reported
    // but does not hold (virtual displays). An unknown or odd rate counts as 60.
    if (vsync && refreshHz >= 30 && refreshHz <= 500) return 1.0 / refreshHz;
    return 1.0 / 60.0;
}

PassTimes PlanNextPass(const PacingState& s) {
    PassTimes t;
    t.notBefore = s.lastPass + s.frameInterval;
    double wait = s.stageWake;
    if (s.httpBusy) wait = std::min(wait, kHttpPollSeconds);
    t.waitUntil = std::min(s.now + std::max(0.0, wait), s.quitAt);
    return t;
}

}  // namespace wl
