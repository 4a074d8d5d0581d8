#pragma once
// A count-down over wall-clock time that survives restarts: its start moment is kept under a
// preference key (a tick count), and each tick reports the remaining minutes within the hour
// and seconds. Ticks run once a second on the frame timers, the first 0.1 s after starting.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Timers.h"
#include "platform/Clock.h"
#include "platform/PrefStore.h"

namespace wl {

class WallClockCountDown {
  public:
    WallClockCountDown(PrefStore& prefs, Clock& clock, Timers& timers);
    ~WallClockCountDown();
    // Reuses the start stored under `key` or stores now; then (re)starts ticking. Starting again
    // cancels the running tick first, so one count-down never ticks twice.
    void GetSetGo(const std::string& key, int64_t seconds);
    void Stop();
    bool running() const { return timer_ != 0; }
    // One tick: finishes when the whole elapsed seconds exceed the length.
    void CountDown();

    int64_t TimeToGo = 0;
    int64_t lastCountTime = 0;  // ticks
    int64_t timeSpan = 0;
    std::function<void(int64_t minutes, int64_t seconds)> UpdateAction;
    std::function<void()> FinishCountDownAction;

  private:
    PrefStore& prefs_;
    Clock& clock_;
    Timers& timers_;
    TimerId timer_ = 0;
};

}  // namespace wl
