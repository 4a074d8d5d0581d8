#pragma once
// Feeds the player's statistics from the board's events: a new target word, a new bonus word, a
// completed level, a hint that marked something, and the time the play view is on screen with
// the game in the foreground (real seconds, written every few seconds and when play stops).
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class GameEventController;
class PickupedLetterHandler;
class PlayGameViewController;
class PlayerStatistics;

class StatisticsRecorder : public Component {
  public:
    // Time is written at least this often while playing, so a crash loses little of it.
    static constexpr float kFlushSeconds = 10;

    StatisticsRecorder(PlayerStatistics& statistics, GameEventController& events,
                       PickupedLetterHandler& words, PlayGameViewController& view);
    bool counting() const { return onScreen_ && !paused_; }

  protected:
    void OnCreate() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    void Flush();
    PlayerStatistics& statistics_;
    GameEventController& events_;
    PickupedLetterHandler& words_;
    PlayGameViewController& view_;
    bool onScreen_ = false, paused_ = false;
    double pending_ = 0;
    float sinceFlush_ = 0;
    std::vector<Subscription> subs_;
};

}  // namespace wl
