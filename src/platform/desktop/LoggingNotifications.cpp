/*
 * Turns each notification call into a log line; nothing is scheduled, so the delay is only printed
 * and cancelling only logs.
 */
#include "platform/desktop/LoggingNotifications.h"

#include "platform/Log.h"

namespace wl {

// The counter rises before the return, so the first id is 1.
int LoggingNotifications::Schedule(const NotificationRequest& r) {
    LogInfo("headless: notification " + std::to_string(++next_) + " in " + std::to_string(r.delayMs / 1000) +
            " s: " + r.title + ": " + r.text);
    return next_;
}

void LoggingNotifications::Cancel(int id) {
    LogDebug("headless: notification " + std::to_string(id) + " cancelled");
}

void LoggingNotifications::CancelAll() {
    LogDebug("headless: every notification cancelled");
}

}  // namespace wl
