// The play view with its board, and the verse of the day that is played on it.
#include "base/LanguageService.h"
#include "base/SystemInfoAccess.h"
#include "board/GameEventController.h"
#include "content/ContentStores.h"
#include "content/GameInfoHolder.h"
#include "content/WordLevel.h"
#include "engine/Node.h"
#include "play/DailyCompleteCard.h"
#include "play/DailyVerseGame.h"
#include "play/PlayGameView.h"
#include "play/PlayGameViewController.h"
#include "play/PlayScreen.h"
#include "play/PowerUpButtons.h"
#include "play/ReadAloud.h"
#include "screens/DailyVerseButton.h"
#include "screens/HomeScreen.h"
#include "screens/UIViewController.h"
#include "services/AdPolicy.h"
#include "services/BGMControl.h"
#include "services/SoundManager.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/GameController.h"
#include "shell/SceneFlow.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/Layout.h"

namespace wl {

SceneFlow::BuiltScene SceneFlow::BuildGamePlayScene() {
    Node* flightCanvas = Canvas("FlightCanvas", kFlightLayer);
    PlayScreenDeps pd{
        .stores = stores_,
        .random = *platform_.random,
        .scenes = *scenes_,
        .events = *events_,
        .hub = *hub_,
        .sound = *sound_,
        .ads = services_.ads,
        .analytics = services_.analytics,
        .tallScreen = SystemInfoAccess::isVerticalScreen,
        // The board stands on the row of power-up buttons (shared canvas units to the view's 1024).
        .bottomReserve = kPowerUpRowHeight * 1024.0f / 1080.0f,
        .flightLayer = *AddNode(flightCanvas, "CompleteLineRoot", Place::Fill()),
        .sunPosition = [this, flightCanvas] { return sun_ ? sun_->position() : flightCanvas->position(); },
        .background = *background_,
        .announcer = announcer_,
        .keyboardFocus = *keyboardFocus_};
    play_ = BuildPlayScreen(SceneCanvas(SceneType::GamePlay), pd);
    PlayGameViewController* playView = play_->controller();
    playView->openDictionary = [this] { coordinator_->OpenMainDictionary(); };
    playView->toggleBonusWordList = [this] { coordinator_->OpenBonusWordDictionary(); };
    PlayGameView* playGame = play_->view();
    scenes_->SetPlayHooks({[playView] { playView->Hint(); }, [playView] { playView->Shuffle(); },
                           [playView] { playView->Fan(); }, [playView] { playView->OnDictionaryBtnTap(); },
                           [playView] { playView->OnBonusWordBtnTap(); },
                           [playGame] { playGame->SelectChapter(); }});
    subs_.push_back(playView->onViewWillAppear.Subscribe([this] { gameController_->OnLevelStart(); }));
    BuildDailyVerse(*playView);
    return {playView->canvasObject(), playView};
}

void SceneFlow::BuildDailyVerse(PlayGameViewController& playView) {
    // The verse of the day: played on the play view outside the progression, read aloud from the
    // passage card, opened from home and from the house banner.
    ContentStores& s = stores_;
    readAloud_ = std::make_unique<ReadAloud>(platform_.speech, s.settings(), music_.get());
    daily_ = flowNode_->AddComponent<DailyVerseGame>(DailyVerseGame::Deps{.info = s.info(),
                                                                          .data = s.data(),
                                                                          .config = s.config(),
                                                                          .levels = s.levels(),
                                                                          .prefs = *platform_.prefs,
                                                                          .clock = *platform_.clock,
                                                                          .events = *events_,
                                                                          .playView = playView,
                                                                          .scenes = *scenes_});
    AddSpeakerButton(
        play_->nodes().gridLayoutRect, "PassageSpeakerButton",
        // Beside the title, clear of the dictionary button that comes in above it at the first find.
        Place::At({1, 1}, {88, 88}, {-152, 64}).Pivot({1, 0.5f}), *readAloud_, sound_.get(),
        [&s] { return s.info().currentLevel() ? s.info().currentLevel()->original : std::string(); },
        [this] { return WordSpeechLanguage(); });
    AddDailyVerseButton(
        home_->canvasObject(), &s.language(), sound_.get(), [this] { daily_->Open(); },
        [this] { return coordinator_->isPopupViewAboutToShow(); });
    if (services_.ads)
        subs_.push_back(services_.ads->onBannerClick.Subscribe([this] {
            // On home and the completion view only: during play a stray tap would leave the level.
            const SceneType at = scenes_->presentedScene();
            if (at == SceneType::Home || at == SceneType::GameComplete) daily_->Open();
        }));
    subs_.push_back(scenes_->onPresentingSceneChange.Subscribe(
        [this](SceneType, SceneType to) { daily_->OnSceneChange(to); }));
}

}  // namespace wl
