#pragma once
// Desktop notifications through the freedesktop interface (org.freedesktop.Notifications on the
// session bus), spoken with `gdbus call` and an argument list. The desktop has no scheduler for
// them, so this keeps the schedule on the wall clock and shows what is due from Poll(), which the
// game's loop calls while it runs in the background too. When the game closes, the next waiting
// notification goes to a transient timer of the user's session manager (systemd-run --user),
// which makes the same call at its moment; the next start stops that timer by its name. When no
// notification service or no session manager answers, one log line says so and the game goes on.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Notifications.h"
#include "platform/ProcessLauncher.h"

namespace wl {

class FreedesktopNotifications : public Notifications {
  public:
    // `appName` names the game to the service; `desktopEntry` is its desktop file's name without
    // ".desktop" (the service takes the icon and the name from it).
    FreedesktopNotifications(ProcessLauncher& launcher, Clock& clock, std::string appName,
                             std::string desktopEntry, std::string program = "gdbus");

    int Schedule(const NotificationRequest& request) override;
    void Cancel(int id) override;
    void CancelAll() override;
    void Poll() override;
    void HandOver() override;
    void TakeBack() override;
    bool HandingOver() const override { return handingOver_; }

    // The name of the user timer that carries a notification past the game.
    static constexpr const char* kTimerUnit = "wordlamp-daily";
    // A moment as systemd's calendar takes it, in UTC: "2024-05-01 18:00:00 UTC".
    static std::string CalendarTime(int64_t unixMs);

    // The notifications waiting for their moment (tests and the log).
    int PendingCount() const { return static_cast<int>(pending_.size()); }

    // A text as a GVariant string literal, which is how gdbus reads its arguments.
    static std::string GVariantString(const std::string& text);
    // The id in gdbus's answer "(uint32 7,)"; 0 when there is none.
    static uint32_t ParseNotifyAnswer(const std::string& output);

  private:
    struct Pending {
        int id;
        int64_t dueMs;
        NotificationRequest request;
    };
    std::vector<std::string> Call(const std::string& method, std::vector<std::string> arguments) const;
    std::vector<std::string> NotifyCall(const NotificationRequest& request) const;
    void Show(int id, const NotificationRequest& request);
    void Close(uint32_t serverId);
    void Failed(const ProcessResult& r);

    ProcessLauncher& launcher_;
    Clock& clock_;
    std::string appName_, desktopEntry_, program_;
    int nextId_ = 0;
    std::vector<Pending> pending_;
    std::map<int, uint32_t> shown_;  // our id -> the service's id, while on screen
    std::map<int, bool> cancelled_;  // asked to go while the service had not answered yet
    bool serviceMissingLogged_ = false;
    bool handingOver_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // answers check it
};

}  // namespace wl
