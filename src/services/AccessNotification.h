#pragma once
// The daily notification that invites the player back for the gift: scheduled for the next 20:00
// (plus the configured days after the first) when the game goes to the background with
// notifications on, every one cancelled when it comes back. Its identifier is kept under
// "key_invite_notification_id" so a later scheduling replaces it.
#include <cstdint>
#include <string>

#include "platform/Clock.h"
#include "services/NotificationService.h"

namespace wl {

class GameConfig;
class GameSetting;
class LanguageService;
class Notifications;
class PrefStore;

class AccessNotification : public NotificationService {
  public:
    static constexpr const char* key_invite_notification_id = "key_invite_notification_id";
    static constexpr int kHour = 20;

    AccessNotification(Notifications& notifications, Clock& clock, PrefStore& prefs, GameSetting& settings,
                       GameConfig& config, LanguageService& language, std::string productName,
                       std::string icon = {});

    void UpdateTasks() override;
    void UpdateInviteTask();
    void CancelAll() override { CancelNotification(); }
    void CancelNotification();

    // Milliseconds from `nowMs` to 20:00 local of today (or of tomorrow from 20:00 on), plus
    // `afterDay` - 1 calendar days.
    static int64_t InviteDelayMs(Clock& clock, int64_t nowMs, int afterDay);

  private:
    Notifications& notifications_;
    Clock& clock_;
    PrefStore& prefs_;
    GameSetting& settings_;
    GameConfig& config_;
    LanguageService& language_;
    std::string productName_, icon_;
};

}  // namespace wl
