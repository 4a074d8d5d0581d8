// The completion view: the level's reward, its progress, and the verse of the day's result.
#include "content/ContentStores.h"
#include "content/GameInfoHolder.h"
#include "content/WordLevel.h"
#include "engine/Node.h"
#include "play/BonusWordBtn.h"
#include "play/CoinSoundControl.h"
#include "play/CompleteGameView.h"
#include "play/CompleteLevelViewController.h"
#include "play/CompleteScreen.h"
#include "play/DailyCompleteCard.h"
#include "play/PlayScreen.h"
#include "screens/UIViewController.h"
#include "services/SoundManager.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/EconomyFlow.h"
#include "shell/SceneFlow.h"
#include "uikit/GUIEventHandler.h"

namespace wl {

// Builds the completion screen and attaches the daily verse card to it. It reads the board of
// play_ and dereferences daily_ and readAloud_, which BuildGamePlayScene sets, so the play scene
// must be built first.
SceneFlow::BuiltScene SceneFlow::BuildGameCompleteScene() {
    ContentStores& s = stores_;
    PrefStore& prefs = *platform_.prefs;
    CompleteScreenDeps done{.scenes = *scenes_,
                            .data = s.data(),
                            .info = s.info(),
                            .config = s.config(),
                            .coins = s.coins(),
                            .prefs = prefs,
                            .language = s.language(),
                            .colors = s.colors(),
                            .sound = *sound_,
                            .coinSound = *coinSound_,
                            .hub = *hub_,
                            .ads = services_.ads,
                            .background = *background_,
                            .lines = MaybeRef(play_->board().lines()),
                            .openMainDictionary = [this] { coordinator_->OpenMainDictionary(); },
                            .bottomStripLift =
                                [this] {
                                    // Read at each call, so the lift follows the strip as it
                                    // moves. Without a strip the lift is 0.
                                    Node* strip = coordinator_->BottomViewRect;
                                    return strip ? strip->anchoredPosition().y : 0.0f;
                                },
                            .announcer = announcer_};
    // The bonus-word button comes with the shared buttons, below.
    done.bonusWordNumber = [this] { return economy_ ? economy_->buttons.bonus->BonusWordNumber : 0; };
    // Both bonus callbacks test economy_ when they are called, not when they are made, so this
    // screen can be built before the shared buttons exist. Until then the number is 0 and
    // delivering credit does nothing.
    done.deliverBonusCredit = [this] {
        if (economy_) economy_->buttons.bonus->DeliverBonusCredit();
    };
    // The dependencies are moved into the screen, so `done` must be complete by this line and not
    // be read after it.
    complete_ = BuildCompleteScreen(SceneCanvas(SceneType::GameComplete), std::move(done));
    // A completion screen without a game view gets no daily card, and dailyCard_ is then left as
    // it was.
    if (CompleteGameView* completeView = complete_->gameView()) {
        dailyCard_ = BuildDailyCompleteCard(
            completeView->node(),
            DailyCompleteCardDeps{.daily = *daily_,
                                  .reader = *readAloud_,
                                  .clipboard = MaybeRef(platform_.clipboard),
                                  .language = s.language(),
                                  .sound = *sound_,
                                  .passage =
                                      [&s] {
                                          // The level is looked up at each call, so the card
                                          // follows the level completed last. With none completed
                                          // the passage is an empty string.
                                          return s.info().completedLevel ? s.info().completedLevel->original
                                                                         : std::string();
                                      },
                                  .speechLanguage = [this] { return WordSpeechLanguage(); }});
        completeView->SetDailyParts(dailyCard_->node(), completeView->parts().header->Find("Points"));
    }
    // The play screen's sunPosition callback reads this member. Until it is set, that callback
    // answers with the flight canvas's position.
    sun_ = complete_->sun();
    // The hook looks complete_ up when it runs, so it reaches whichever controller the member
    // holds then.
    scenes_->SetCompleteDictionary([this] { complete_->OnDictionaryBtnTap(); });
    return {complete_->sceneObject(), complete_};
}

}  // namespace wl
