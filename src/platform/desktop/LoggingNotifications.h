#pragma once
// Notifications written to the log instead of shown: for headless runs, which drive the game from
// scripts on a virtual clock and must not put notifications on the desktop they run on.
#include <set>

#include "platform/Notifications.h"

namespace wl {

class LoggingNotifications : public Notifications {
  public:
    int Schedule(const NotificationRequest& request) override;
    void Cancel(int id) override;
    void CancelAll() override;
    void HandOver() override;

  private:
    int next_ = 0;
    std::set<int> live_;
};

}  // namespace wl
