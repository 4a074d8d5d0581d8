/*
 * Counts down from a stored start moment by comparing it with the clock on every tick, so time
 * spent with the game closed counts too. GetSetGo settles the start, sets the length and starts
 * the timer; countDown then raises an update or, once, the finish.
 */
#include "content/GUICountDown.h"

#include <algorithm>
#include <charconv>

#include "content/GUIPrefs.h"
#include "platform/Log.h"

namespace wl {

GUICountDown::GUICountDown(PrefStore& prefs, Clock& clock, Timers& timers)
    : prefs_(prefs), clock_(clock), timers_(timers) {}

GUICountDown::~GUICountDown() {
    Stop();
}

void GUICountDown::GetSetGo(const std::string& key, int64_t seconds) {
    const std::string stored = prefs_.GetString(key);
    int64_t start = 0;
    auto r = std::from_chars(stored.data(), stored.data() + stored.size(), start);
    // The whole text must be a number; trailing characters count as damage.
    if (!stored.empty() && r.ec == std::errc() && r.ptr == stored.data() + stored.size()) {
        // A start before the calendar's beginning or after now is damage; clamped, a start from
        // far back is a period that is over, never an overflow.
        const int64_t now = GUIPrefs::Ticks(clock_.LocalNow());
        if (start < 0 || start > now)
            LogWarning("count-down: impossible start " + stored + " under " + key + ", taken as " +
                       (start < 0 ? "long past" : "now"));
        lastCountTime = std::clamp<int64_t>(start, 0, now);
    } else {
        if (!stored.empty())
            LogWarning("count-down: unreadable start \"" + stored + "\" under " + key + ", starting now");
        lastCountTime = GUIPrefs::Ticks(clock_.LocalNow());
        prefs_.SetString(key, std::to_string(lastCountTime));
    }
    SetTimeToGo(seconds);
    StartCountDown();
}

void GUICountDown::SetTimeToGo(int64_t seconds) {
    timeToGo_ = seconds;
    StartCountDown();
}

void GUICountDown::StartCountDown() {
    Stop();
    // The callback holds `this`, so the destructor has to cancel the timer.
    timer_ = timers_.Every(
        this, 0.1, 1.0, [this] { countDown(); }, true);
}

void GUICountDown::Stop() {
    if (timer_) timers_.Cancel(timer_);
    timer_ = 0;
}

void GUICountDown::countDown() {
    // Whole seconds, as a tick is 100 ns.
    const int64_t elapsed = (GUIPrefs::Ticks(clock_.LocalNow()) - lastCountTime) / 10'000'000;
    if (timeToGo_ < elapsed) {
        // Stopped before the event, so a handler may start a new count without it being cancelled
        // here.
        Stop();
        FinishCountDownAction.Raise();
        return;
    }
    timeSpan = timeToGo_ - elapsed;
    // Hours are left out: 3725 seconds remaining report 2 and 5.
    UpdateAction.Raise(timeSpan % 3600 / 60, timeSpan % 60);
}

}  // namespace wl
