#pragma once
// The rule that ends a level: when the last found word has landed in the passage, play "win",
// raise the level-completed event (whose subscribers record the completion and reset the level's
// saves) and switch to the completion view 0.5 s later.
#include <functional>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class GameEventController;
class SceneNavigator;
class SoundManager;

class GameController : public Component, public SingleInstance<GameController> {
  public:
    // `levelCompleted`: whether every placed target of the level in play is found.
    GameController(SceneNavigator& scenes, GameEventController& events, SoundManager* sound,
                   std::function<bool()> levelCompleted)
        : scenes_(scenes), events_(events), sound_(sound), levelCompleted_(std::move(levelCompleted)) {
        PublishInstance();
    }
    void checkCompletedWord();
    // The play view is shown again: the next completion may run.
    void OnLevelStart() { completing_ = false; }

  protected:
    void Start() override;

  private:
    SceneNavigator& scenes_;
    GameEventController& events_;
    SoundManager* sound_;
    std::function<bool()> levelCompleted_;
    bool completing_ = false;
    Subscription sub_;
};

}  // namespace wl
