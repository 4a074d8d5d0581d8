/*
 * Measures the count-down as local time minus a stored start, not by adding up ticks, so late
 * ticks do not stretch it. GetSetGo settles the start and sets the timer, which calls CountDown
 * until the time is over.
 */
#include "content/WallClockCountDown.h"

#include <charconv>

#include "content/GUIPrefs.h"

namespace wl {

WallClockCountDown::WallClockCountDown(PrefStore& prefs, Clock& clock, Timers& timers)
    : prefs_(prefs), clock_(clock), timers_(timers) {}

WallClockCountDown::~WallClockCountDown() {
    Stop();
}

void WallClockCountDown::GetSetGo(const std::string& key, int64_t seconds) {
    std::string stored = prefs_.GetString(key);
    int64_t start = 0;
    auto r = std::from_chars(stored.data(), stored.data() + stored.size(), start);
    if (!stored.empty() && r.ec == std::errc() && r.ptr == stored.data() + stored.size()) {
        lastCountTime = start;
    } else {
        lastCountTime = GUIPrefs::Ticks(clock_.LocalNow());
        prefs_.SetString(key, std::to_string(lastCountTime));
    }
    TimeToGo = seconds;
    Stop();
    timer_ = timers_.Every(
        this, 0.1, 1.0, [this] { CountDown(); }, true);
}

void WallClockCountDown::Stop() {
    if (timer_) timers_.Cancel(timer_);
    timer_ = 0;
}

void WallClockCountDown::CountDown() {
    int64_t elapsed = (GUIPrefs::Ticks(clock_.LocalNow()) - lastCountTime) / 10'000'000;
    // A length of 60 still reports 0:00 at 60 elapsed seconds and finishes at 61.
    if (TimeToGo < elapsed) {
        // Stopped first, so a finish action that calls GetSetGo keeps its new timer.
        Stop();
        if (FinishCountDownAction) FinishCountDownAction();
        return;
    }
    timeSpan = TimeToGo - elapsed;
    // Whole hours are left out: 3700 seconds reports 1 minute 40.
    if (UpdateAction) UpdateAction(timeSpan % 3600 / 60, timeSpan % 60);
}

}  // namespace wl
