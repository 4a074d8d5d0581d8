/*
 * Schedules the notification that calls the player back and remembers its identifier. UpdateTasks
 * checks the player's switch, UpdateInviteTask replaces the earlier request with a new one, and
 * InviteDelayMs works out the wait in local time.
 */
#include "services/AccessNotification.h"

#include <algorithm>

#include "base/LanguageService.h"
#include "content/GameConfig.h"
#include "content/GameSetting.h"
#include "platform/Log.h"
#include "platform/Notifications.h"
#include "platform/PrefStore.h"

namespace wl {

AccessNotification::AccessNotification(Notifications& notifications, Clock& clock, PrefStore& prefs,
                                       GameSetting& settings, GameConfig& config, LanguageService& language,
                                       std::string productName, std::string icon)
    : notifications_(notifications),
      clock_(clock),
      prefs_(prefs),
      settings_(settings),
      config_(config),
      language_(language),
      productName_(std::move(productName)),
      icon_(std::move(icon)) {}

void AccessNotification::UpdateTasks() {
    if (settings_.NotificaitonOn()) UpdateInviteTask();
}

// At 09:00 on the 10th with afterDay 3, days is 0 + 3 - 1 = 2, giving 20:00 on the 12th. At 21:30
// with afterDay 1 it is 1 + 1 - 1 = 1, giving 20:00 the next day, 22.5 hours away unless the
// clocks change.
int64_t AccessNotification::InviteDelayMs(Clock& clock, int64_t nowMs, int afterDay) {
    LocalDateTime target = clock.ToLocal(nowMs);
    const bool tomorrow = target.hour >= kHour;
    target.hour = kHour;
    target.minute = target.second = target.millisecond = 0;
    // Calendar days (not 24-hour steps), so a change of daylight saving time keeps it at 20:00.
    const int days = (tomorrow ? 1 : 0) + afterDay - 1;
    // Stepping from midday leaves room for a clock change: an hour gained or lost lands at 11:00
    // or 13:00, still on the intended date.
    const int64_t midday = clock.FromLocal({target.year, target.month, target.day, 12, 0, 0, 0, 0});
    const LocalDateTime day = clock.ToLocal(midday + static_cast<int64_t>(days) * 86'400'000);
    target.year = day.year;
    target.month = day.month;
    target.day = day.day;
    // An afterDay below 1 can put the target in the past; the delay is then 0.
    return std::max<int64_t>(0, clock.FromLocal(target) - nowMs);
}

void AccessNotification::UpdateInviteTask() {
    const int stored = prefs_.GetInt(key_invite_notification_id, -1);
    // The old request goes first, even when the configuration then turns out to hold none, so an
    // outdated invitation is not left behind.
    if (stored > 0) notifications_.Cancel(stored);
    if (config_.Notifications.empty()) {
        LogDebug("no notification in the configuration: none is scheduled");
        return;
    }
    NotificationRequest request;
    request.title = productName_;
    request.text =
        language_.GetStringByKey("NotificationContent1", "It's official!\n Your daily gift has arrived!");
    // The first configured entry alone sets the day; further entries are not read here.
    request.delayMs = InviteDelayMs(clock_, clock_.NowUnixMs(), config_.Notifications.front().AfterDay);
    request.red = 0;
    request.green = 0.6f;
    request.blue = 1;
    request.icon = icon_;
    prefs_.SetInt(key_invite_notification_id, notifications_.Schedule(request));
}

void AccessNotification::CancelNotification() {
    notifications_.CancelAll();
}

}  // namespace wl
