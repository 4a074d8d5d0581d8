#include "shell/GameController.h"

#include "board/GameEventController.h"
#include "services/SoundManager.h"
#include "uikit/ViewProtocol.h"

namespace wl {

void GameController::Start() {
    sub_ = events_.afterAddWordAnimation.Subscribe([this] { checkCompletedWord(); });
}

void GameController::checkCompletedWord() {
    // The last word's landing is reported once; a second report (a replayed flight, a word found
    // by a developer aid) must not complete the level twice.
    if (completing_ || !levelCompleted_ || !levelCompleted_()) return;
    completing_ = true;
    if (sound_) sound_->PlayAudioEffect("win");
    events_.LevelCompleted();
    Invoke(0.5, [this] { scenes_.SwitchToCompleteGameScene(); });
}

}  // namespace wl
