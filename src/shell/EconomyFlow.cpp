// The scene flow's economy block: coins and what they buy. Built at the end of BuildMainScene,
// once the views, the shared buttons and the coin counter exist.
#include "shell/EconomyFlow.h"

#include "board/GameEventController.h"
#include "board/LetterGridLayout.h"
#include "board/LetterTray.h"
#include "board/PickupedLetterHandler.h"
#include "content/ContentStores.h"
#include "content/GameData.h"
#include "content/PlayerCoinManager.h"
#include "content/WordDictionary.h"
#include "devtools/DeveloperPanel.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "platform/Window.h"
#include "play/CompleteGameView.h"
#include "play/CompleteLevelViewController.h"
#include "play/DailyReward.h"
#include "play/PlayGameView.h"
#include "play/PlayScreen.h"
#include "play/PowerUpEffects.h"
#include "play/RewardVideoFreeCoinView.h"
#include "screens/SharedButtons.h"
#include "screens/UIViewController.h"
#include "services/ADClient.h"
#include "services/AdPolicy.h"
#include "services/AnalyticsSink.h"
#include "services/HouseAdClient.h"
#include "shell/ApplicationController.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/SceneFlow.h"
#include "tutorials/GuideViewController.h"
#include "uikit/GUIEventHandler.h"

namespace wl {

namespace {
constexpr int kDeveloperLayer = 25;  // above the popups, below the ads
}

// Runs once the coordinator, scenes, hub, board and sounds exist, since it dereferences them
// without a check. The views struct is allocated first and filled step by step through a
// reference, and the subscriptions go into subs_ so that they last beyond this call.
void SceneFlow::BuildEconomy(SharedButtons& shared, const CoinCounter& counter, Node* popupCanvas) {
    ContentStores& s = stores_;
    economy_ = std::make_unique<EconomyViews>();
    EconomyViews& e = *economy_;
    e.counter = counter;
    // The counter must have its icon, as this node is passed on as the coin target of the bonus
    // button, the daily reward and the free-coins panel.
    Node* coinTarget = counter.icon->node();

    // Every rewarded video watched to the end pays its coins; this rule hears the hub first.
    PlayerCoinManager& coins = s.coins();
    // Subscribed before the ads are relayed to the hub and before the reward pop-ups below receive
    // the hub.
    subs_.push_back(hub_->onRewardVideoCompleted.Subscribe([&coins] { coins.PlayerWatchRewardVideo(); }));
    // What the ads tell the game, relayed to the interface hub and the pause handling.
    if (AdPolicy* ads = services_.ads.get()) {
        // Plain pointers are copied into the relays, so the hub and the application controller
        // must already be set here and outlive the subscriptions. With no ad policy the whole
        // relay is left out.
        GUIEventHandler* hub = hub_.get();
        subs_.push_back(ads->onBannerAboutToShow.Subscribe([hub] { hub->BannerADAboutToShow(); }));
        subs_.push_back(ads->onInterstitialCompleted.Subscribe([hub] { hub->InterstitialCompleted(); }));
        subs_.push_back(ads->onRewardVideoCompleted.Subscribe([hub] { hub->RewardVideoCompleted(); }));
        subs_.push_back(ads->onRewardVideoInterrupted.Subscribe([hub] { hub->RewardVideoInterrupted(); }));
        ApplicationController* app = application_;
        subs_.push_back(ads->onPauseByAd.Subscribe([app](bool on) { app->applicationPauseByAd = on; }));
        // Reports are dropped when there is no analytics sink. Inside the handler, e is the
        // reported event's name and hides the EconomyViews reference of the same name.
        if (AnalyticsSink* analytics = services_.analytics.get())
            subs_.push_back(
                ads->onReport.Subscribe([analytics](const std::string& e) { analytics->LogEvent(e); }));
    }

    // The power-up buttons and the bonus-word button in the bottom strip.
    e.buttons = BuildPowerUpButtons(PowerUpButtonsDeps{
        .strip = *shared.bottomStrip,
        .flightLayer = *shared.layer,
        .host = *coordinator_,
        .data = s.data(),
        .config = s.config(),
        .coins = s.coins(),
        .scenes = *scenes_,
        .board = play_->board(),
        .bonusDeps =
            [this, &s](FlyBonusWordController& fly) {
                // Called back with the flight controller, which does not exist yet while these
                // dependencies are being written. The letters handler is dereferenced here, so the
                // board must have one by then, unlike the grid and the tray, which are optional
                // below.
                return BonusWordBtn::Deps{
                    .dictionary = s.dictionary(),
                    .coins = s.coins(),
                    .fly = fly,
                    .events = *events_,
                    .picks = *play_->board().letters(),
                    .coinSound = *coinSound_,
                    // The level's bonus coins were put aside when it completed; the last coin pays them.
                    .credit = [this] {
                        // Looked up when the coins are credited, so a completion view that is
                        // absent at that moment simply pays nothing.
                        if (complete_ && complete_->gameView())
                            complete_->gameView()->pending().PayBonusCoins();
                    }};
            },
        .sound = *sound_});
    e.buttons.bonus->SetCoinTarget(coinTarget);
    // The handler copies the button's pointer rather than the local reference e, which is gone
    // once this method returns.
    BonusWordBtn* bonus = e.buttons.bonus;
    play_->view()->refreshBonusWordCount = [bonus] { bonus->UpdateText(); };
    subs_.push_back(events_->onBonusWordReveal.Subscribe([this] { coordinator_->ShowBonusWordBtn(); }));

    // The board's power-ups: the hint's particle over the play view, the fan's gust over the board.
    const PlayGameNodes& v = play_->nodes();
    if (auto* grid = play_->board().grid()) {
        // The layer and the board are captured as pointers because the particle is created later,
        // each time the grid calls the hook with its start point, word and colour.
        Node* flyLayer = v.flyLayer;
        Board* board = &play_->board();
        grid->hintParticle = [flyLayer, board](Vec2 from, const std::string& word, int color) {
            HintParticle::Create(flyLayer, *board, from, word, color);
        };
    }
    // Without a tray there is no gust and e.fanEffect stays null.
    if (auto* tray = play_->board().tray()) {
        e.fanEffect = FanEffectCtrl::Create(v.letterTrayRect);
        FanEffectCtrl* fan = e.fanEffect;
        tray->fanEffect = [fan] { fan->Play(); };
        // FanBtn is read when the event fires, so a button assigned after this point is still
        // disabled, and a missing one is skipped.
        subs_.push_back(tray->onFanUsedUp.Subscribe([this] {
            if (coordinator_->FanBtn) coordinator_->FanBtn->SetInteractable(false);
        }));
    }

    // The reward pop-ups.
    DailyRewardDeps daily{.config = s.config(),
                          .data = s.data(),
                          .random = *platform_.random,
                          .stack = coordinator_->popups(),
                          .ads = services_.ads,
                          .hub = *hub_,
                          .language = s.language(),
                          .coinSound = *coinSound_,
                          .coinTarget = *coinTarget,
                          .prefs = *platform_.prefs};
    e.dailyReward = BuildDailyRewardPanel(popupCanvas, daily);
    coordinator_->pages.dailyRewardPanel = e.dailyReward->node();
    FreeCoinsDeps free{.config = s.config(),
                       .stack = coordinator_->popups(),
                       .ads = services_.ads,
                       .hub = *hub_,
                       .language = s.language(),
                       .coinSound = *coinSound_,
                       .random = *platform_.random,
                       .coinTarget = *coinTarget};
    // BuildGuides hands out this pointer through a callback that reads economy_, so the panel has
    // to be stored here before a guide asks for it.
    e.freeCoins = BuildFreeCoinsPanel(popupCanvas, free);

    // Everything below is for developer mode only; a step that players need has to go above this
    // return.
    if (!services_.developer) return;
    // The cast gives null both when there is no ad policy and when it is of another kind. The
    // house ads are then null too, because the bridge is reached only through a valid client.
    auto* adClient = dynamic_cast<ADClient*>(services_.ads.get());
    // The guides are built after the economy, so openFreeCoins tests guides_ at the time of the
    // call and returns false until they exist. Without a window the dpi is given as 0.
    DeveloperPanelDeps dev{
        .data = s.data(),
        .info = s.info(),
        .levels = s.levels(),
        .scenes = *scenes_,
        .hub = *hub_,
        .board = play_->board(),
        .ads = MaybeRef(adClient),
        .houseAds = MaybeRef(adClient ? dynamic_cast<HouseAdClient*>(&adClient->bridge()) : nullptr),
        .openFreeCoins = [this] { return guides_ && guides_->ShowRewardVideoPanel(); },
        .openDailyReward = [this] { coordinator_->ShowDailyReward(); },
        .dpi = platform_.window ? platform_.window->Dpi() : 0};
    // The canvas is created here rather than earlier, so an ordinary run never gets this extra
    // layer.
    e.developer = BuildDeveloperPanel(Canvas("DeveloperCanvas", kDeveloperLayer), std::move(dev));
}

}  // namespace wl
