#pragma once
// The desktop's notifications, scheduled the way a phone's local notification package does:
// shown after a delay, cancelled one by one or all at once (also those already on screen).
#include <cstdint>
#include <string>

namespace wl {

struct NotificationRequest {
    std::string title;
    std::string text;
    int64_t delayMs = 0;
    // The accent colour a notification may carry (0..1), and the icon's name or path.
    float red = 0, green = 0.6f, blue = 1;
    std::string icon;
};

class Notifications {
  public:
    virtual ~Notifications() = default;
    // Answers the notification's id (> 0).
    virtual int Schedule(const NotificationRequest& request) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // Shows what is due; called once a frame while the game runs.
    virtual void Poll() {}
    // The game is closing: what is still waiting goes to a scheduler that outlives the game, so
    // it still comes (a phone keeps its notifications by itself).
    virtual void HandOver() {}
    // The hand-over has not finished yet (the game waits a moment for it on closing).
    virtual bool HandingOver() const { return false; }
    // The game starts: what an earlier run handed over is taken back, the running game shows
    // its own.
    virtual void TakeBack() {}
};

}  // namespace wl
