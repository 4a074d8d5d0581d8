#include "platform/desktop/LoggingNotifications.h"

#include "platform/Log.h"

namespace wl {

int LoggingNotifications::Schedule(const NotificationRequest& r) {
    live_.insert(next_ + 1);
    LogInfo("headless: notification " + std::to_string(++next_) + " in " + std::to_string(r.delayMs / 1000) +
            " s: " + r.title + ": " + r.text);
    return next_;
}

void LoggingNotifications::Cancel(int id) {
    live_.erase(id);
    LogDebug("headless: notification " + std::to_string(id) + " cancelled");
}

void LoggingNotifications::CancelAll() {
    live_.clear();
    LogDebug("headless: every notification cancelled");
}

void LoggingNotifications::HandOver() {
    LogInfo("headless: " + std::to_string(live_.size()) + " notification(s) would outlive the game");
}

}  // namespace wl
