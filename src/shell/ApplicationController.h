#pragma once
// The back key, pause and resume. Back closes the top popup first, then goes to the presented
// scene's back action, unless the key is blocked (for 0.7 s after every switch, and while a
// screen holds it) or the level's last word has been found. Going to the background schedules
// the daily notification; coming back cancels it and, except after an ad or on the first
// return, may show an interstitial. Closing the game schedules it too, for the desktop to hand
// over to what outlives the game.
#include <functional>

#include "base/OptionalRef.h"
#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class AdPolicy;
class ApplicationSceneManager;
class BackKeyGuard;
class GameConfig;
class NotificationService;
class PresentingStack;
enum class SceneType : int32_t;

class ApplicationController : public Component, public SingleInstance<ApplicationController> {
  public:
    struct Services {
        OptionalRef<AdPolicy> ads = {};                       // none: no interstitial is ever ready
        OptionalRef<NotificationService> notifications = {};  // none: nothing is scheduled
    };
    ApplicationController(ApplicationSceneManager& scenes, PresentingStack& popups, BackKeyGuard& guard,
                          GameConfig& config, Services services);

    bool disableEscape() const;
    void SetDisableEscape(bool on);
    void EnableEscape();
    void OnBack();
    void OnPause();
    void OnResume();
    void OnQuit();
    // For the buttons of a quit dialog: quit, or carry on.
    void Close();
    void Cancel();

    bool applicationPauseByAd = false;
    int pauseCnt = 0;
    bool didshow = false;

  protected:
    void Awake() override;

  private:
    void OnSceneChange(SceneType from, SceneType to);
    ApplicationSceneManager& scenes_;
    PresentingStack& popups_;
    BackKeyGuard& guard_;
    GameConfig& config_;
    Services services_;
    TimerId enableTimer_ = 0;
    Subscription sceneSub_, backSub_, pauseSub_, resumeSub_, quitSub_;
};

}  // namespace wl
