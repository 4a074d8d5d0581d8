#pragma once
// A count-down over wall-clock time that survives restarts: its start moment is kept under a
// preference key (a tick count), and each tick reports the remaining minutes within the hour
// and seconds. Ticks run once a second on the frame timers, the first 0.1 s after starting.
#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Timers.h"
#include "platform/Clock.h"
#include "platform/PrefStore.h"

namespace wl {

class GUICountDown {
  public:
    GUICountDown(PrefStore& prefs, Clock& clock, Timers& timers);
    ~GUICountDown();
    GUICountDown(const GUICountDown&) = delete;
    GUICountDown& operator=(const GUICountDown&) = delete;

    // Reuses the start moment stored under `key`, or stores now; then counts `seconds` from it.
    void GetSetGo(const std::string& key, int64_t seconds);
    int64_t TimeToGo() const { return timeToGo_; }
    // Setting the length starts counting, as GetSetGo does.
    void SetTimeToGo(int64_t seconds);
    // Starts ticking. A running tick is cancelled first, so that setting the length and starting
    // never leave two ticks (and two expiries) behind.
    void StartCountDown();
    void Stop();
    bool running() const { return timer_ != 0; }
    // One tick: finishes once the whole elapsed seconds exceed the length.
    void countDown();

    int64_t lastCountTime = 0;  // ticks of 100 ns since the start of year 1, local time
    int64_t timeSpan = 0;
    Event<int64_t, int64_t> UpdateAction;  // minutes within the hour, seconds
    Event<> FinishCountDownAction;

  private:
    PrefStore& prefs_;
    Clock& clock_;
    Timers& timers_;
    int64_t timeToGo_ = 0;
    TimerId timer_ = 0;
};

}  // namespace wl
