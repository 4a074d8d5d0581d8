/*
 * Routes the back key and the app's pause, resume and quit events to whichever part should answer
 * them. Awake makes the subscriptions, so no stage event arrives here before it. Back goes down a
 * chain that stops at the first taker, and a scene change blocks the key for a while through the
 * shared guard.
 */
#include "shell/ApplicationController.h"

#include "content/GameConfig.h"
#include "engine/Stage.h"
#include "services/AdPolicy.h"
#include "services/NotificationService.h"
#include "shell/ApplicationSceneManager.h"
#include "uikit/BackKeyGuard.h"
#include "uikit/PresentingStack.h"

namespace wl {

ApplicationController::ApplicationController(ApplicationSceneManager& scenes, PresentingStack& popups,
                                             BackKeyGuard& guard, GameConfig& config, Services services)
    : scenes_(scenes), popups_(popups), guard_(guard), config_(config), services_(services) {
    PublishInstance();
}

void ApplicationController::Awake() {
    sceneSub_ = scenes_.onPresentingSceneChange.Subscribe(
        [this](SceneType from, SceneType to) { OnSceneChange(from, to); });
    backSub_ = stage().onBack.Subscribe([this] { OnBack(); });
    pauseSub_ = stage().onPause.Subscribe([this] { OnPause(); });
    resumeSub_ = stage().onResume.Subscribe([this] { OnResume(); });
    quitSub_ = stage().onQuit.Subscribe([this] { OnQuit(); });
}

bool ApplicationController::disableEscape() const {
    return guard_.disableEscape();
}

void ApplicationController::SetDisableEscape(bool on) {
    guard_.SetDisableEscape(on);
}

void ApplicationController::EnableEscape() {
    guard_.EnableEscape();
}

void ApplicationController::OnSceneChange(SceneType, SceneType) {
    // The previous timer must go first, or it would unblock the key too early: with switches at 0
    // s and 0.6 s it would fire at 0.7 s, only 0.1 s into the second block, instead of at 1.3 s.
    if (enableTimer_) CancelInvoke(enableTimer_);
    SetDisableEscape(true);
    enableTimer_ = Invoke(0.7, [this] {
        enableTimer_ = 0;
        EnableEscape();
    });
}

void ApplicationController::OnBack() {
    // An ad over the game takes the key first (an ad SDK's own screen would).
    if (services_.ads && services_.ads->OnBackKey()) return;
    if (disableEscape()) return;
    if (popups_.TryHide()) return;
    if (scenes_.isLevelCompleted) return;
    // With no scene presented, or a state that lacks IBack, the cast gives null and the key does
    // nothing.
    if (auto* back = dynamic_cast<IBack*>(scenes_.PresentingSceneFSM())) back->OnBackBtnTap();
}

void ApplicationController::OnPause() {
    if (config_.Ready && services_.notifications) services_.notifications->UpdateTasks();
}

void ApplicationController::OnQuit() {
    // As going to the background: what is scheduled now is what the desktop hands over.
    OnPause();
}

void ApplicationController::OnResume() {
    if (services_.notifications) services_.notifications->CancelAll();
    // The flag covers one return only. pauseCnt goes up on this path too, so a first return from
    // an ad uses up the one free of interstitials.
    if (applicationPauseByAd) {
        applicationPauseByAd = false;
    } else if (pauseCnt > 0 && services_.ads) {
        services_.ads->TryShowInterstitalAD();
    }
    ++pauseCnt;
}

void ApplicationController::Close() {
    scenes_.Quit();
}

void ApplicationController::Cancel() {
    stage().SetTimeScale(1);
    didshow = false;
}

}  // namespace wl
