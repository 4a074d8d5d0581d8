#pragma once
// The daily notification that invites the player back: scheduled when the game goes to the
// background, every scheduled one cancelled when it comes back. A run without one schedules none.
namespace wl {

class NotificationService {
  public:
    virtual ~NotificationService() = default;
    virtual void UpdateTasks() = 0;
    virtual void CancelAll() = 0;
};

}  // namespace wl
