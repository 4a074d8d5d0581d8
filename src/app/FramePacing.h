#pragma once
// When the window loop's next pass may start. Passes are at least one frame interval apart: the
// display's refresh when presenting waits for it, else 60 a second. Between passes the loop
// sleeps while something moves; when all is still it waits for events instead, until the
// stage's next wake-up, the next network poll or the quit time, whichever comes first.
namespace wl {

struct PacingState {
    double now = 0;            // seconds on a steady clock
    double lastPass = 0;       // when the previous pass started
    double frameInterval = 0;  // FrameIntervalSeconds
    double stageWake = 0;      // Stage::NextWakeSeconds: 0 while something moves
    bool httpBusy = false;     // requests running: poll them at least every kHttpPollSeconds
    double quitAt = 0;         // infinity when the game runs until closed
};

struct PassTimes {
    double notBefore = 0;  // the pass starts no earlier than this
    double waitUntil = 0;  // up to this the loop waits for events; at or before notBefore: it only sleeps
    bool Idle() const { return waitUntil > notBefore; }
};

constexpr double kHttpPollSeconds = 0.05;

double FrameIntervalSeconds(bool vsync, int refreshHz);
PassTimes PlanNextPass(const PacingState& s);

}  // namespace wl
