#pragma once
// The composition root of the game above the content stores: it shows the loading screen at once,
// builds every main view in start-up order on the next frame, and when the loading screen is done
// hands over to the scene manager, which presents the home view. It owns every view, the scene
// manager, the coordinator and the services they share, and destroys them in reverse order.
#include <memory>
#include <vector>

#include "content/GameSettingsFile.h"
#include "engine/Event.h"
#include "platform/Platform.h"
#include "uikit/Announcer.h"

namespace wl {

class AccessNotification;
class AdPolicy;
class AnalyticsSink;
class BGMControl;
class FeedbackMail;
class FlurryManager;
class InviteToStore;
class ScreenShotStep;
class ApplicationController;
class ApplicationSceneManager;
class BackgroundControl;
class DynamicBackgrounds;
class BackKeyGuard;
class CoinSoundControl;
struct CoinCounter;
struct DictionaryViews;
struct EconomyViews;
struct SharedButtons;
class CompleteLevelViewController;
class ContentStores;
class GameController;
class GameEventController;
class GUIEventHandler;
class GuideViewController;
class HomeViewController;
class KeyboardFocus;
class Loading;
class Node;
class NotificationService;
class PlayerStatistics;
class PlayScreen;
class SoundManager;
class Stage;
class Theme;
class SystemInfoAccess;
class UIViewController;
class DailyVerseGame;
class DailyCompleteCard;
class ReadAloud;

// The platform-side services a run may have; each may be absent (no ads, no notifications, no
// analytics), and the game then does what it does when that feature has nothing to do.
struct GameServices {
    AdPolicy* ads = nullptr;
    NotificationService* notifications = nullptr;
    AnalyticsSink* analytics = nullptr;
    bool developer = false;  // the developer panel and keys (--developer)
    // Still backgrounds and no ambient decoration for this run (--still-backgrounds), whatever
    // the low-power setting says.
    bool stillBackgrounds = false;
    // The views are built once the configuration is ready, inside the loading screen's half-second
    // wait before its bar runs, instead of on the second frame: on a slow device the long build
    // then adds nothing to the loading screen's time.
    bool buildViewsOnceConfigured = false;
};

class SceneFlow {
  public:
    SceneFlow(Stage& stage, ContentStores& stores, const Platform& platform, GameServices services = {});
    ~SceneFlow();
    SceneFlow(const SceneFlow&) = delete;
    SceneFlow& operator=(const SceneFlow&) = delete;

    // Builds the main views now rather than on the next frame (tests that skip the loading wait).
    void BuildMainScene();
    bool mainSceneBuilt() const { return built_; }
    bool loadingDone() const { return loadingDone_; }

    Stage& stage() { return stage_; }
    ContentStores& stores() { return stores_; }
    ApplicationSceneManager* scenes() const { return scenes_; }
    ApplicationController* application() const { return application_; }
    UIViewController* coordinator() const { return coordinator_; }
    PlayScreen* play() const { return play_.get(); }
    CompleteLevelViewController* complete() const { return complete_; }
    Loading* loading() const { return loading_; }
    SoundManager& sound() { return *sound_; }
    GameEventController& events() { return *events_; }
    BackKeyGuard& backKey() { return *backKey_; }
    GUIEventHandler& hub() { return *hub_; }
    // What the game says for a screen reader or the desktop's speech.
    Announcer& announcer() { return announcer_; }
    KeyboardFocus* keyboardFocus() const { return keyboardFocus_; }
    PlayerStatistics* statistics() const { return statistics_.get(); }
    // The verse of the day, the reading aloud and the daily completion card (null until built).
    DailyVerseGame* daily() const { return daily_; }
    ReadAloud* readAloud() const { return readAloud_.get(); }
    DailyCompleteCard* dailyCard() const { return dailyCard_; }
    // Every canvas the flow made, in drawing order of creation (for the headless probe).
    const std::vector<Node*>& canvases() const { return canvases_; }
    // The power-up buttons, the coin counter and the reward pop-ups (null until built).
    const EconomyViews* economy() const { return economy_.get(); }
    const DictionaryViews* dictionaries() const { return dictionaries_.get(); }
    const GameServices& services() const { return services_; }
    // The one-time lessons (null until built).
    GuideViewController* guides() const { return guides_; }
    // Raised once the loading screen has handed over to the main scene.
    Event<> onMainSceneStarted;

    // Music, usage events, the daily notification, the store page and the feedback mail.
    BGMControl& music() { return *music_; }
    FlurryManager* flurry() const { return flurry_.get(); }  // none without an analytics backend
    const GameLinks& links() const { return links_; }

  private:
    Node* Canvas(const char* name, int order);
    void StartMainScene();
    // The settings, language and rating dialogs, and what they lead to.
    void BuildDialogs(Node* popupCanvas);
    // The coins and what they buy (EconomyFlow.cpp).
    void BuildEconomy(SharedButtons& shared, const CoinCounter& counter, Node* popupCanvas);
    // The lessons and what reacts to them (GuideFlow.cpp).
    void BuildGuides(const CoinCounter& counter);
    // The dictionary popups and their buttons (DictionaryFlow.cpp).
    void BuildDictionaries(SharedButtons& shared, Node* popupCanvas);

    Stage& stage_;
    ContentStores& stores_;
    Platform platform_;
    GameServices services_;
    std::unique_ptr<SystemInfoAccess> systemInfo_;
    std::unique_ptr<SoundManager> sound_;
    std::unique_ptr<Theme> theme_;
    void ApplyLowPower(bool on);
    void ApplyLessMotion(bool on);
    void ApplyDeviceRating();
    bool lowPowerOn_ = false, lessMotionOn_ = false;
    bool lowered_ = false;  // this flow marked the device low-performance
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for answers that come later
    std::unique_ptr<GUIEventHandler> hub_;
    Announcer announcer_;
    KeyboardFocus* keyboardFocus_ = nullptr;
    std::unique_ptr<BackKeyGuard> backKey_;
    std::unique_ptr<GameEventController> events_;
    std::unique_ptr<CoinSoundControl> coinSound_;
    std::vector<Node*> canvases_;
    Node* loadingCanvas_ = nullptr;
    Loading* loading_ = nullptr;
    Node* flowNode_ = nullptr;
    ApplicationSceneManager* scenes_ = nullptr;
    ApplicationController* application_ = nullptr;
    GameController* gameController_ = nullptr;
    UIViewController* coordinator_ = nullptr;
    BackgroundControl* background_ = nullptr;
    // The living scenes behind the views, and the random source that times their bird flocks
    // (apart from the game's, so that the decoration never changes a board).
    std::unique_ptr<Random> ambientRandom_;
    std::unique_ptr<DynamicBackgrounds> ambientScenes_;
    Node* sun_ = nullptr;  // the completion view's sun, where the capsules fly
    std::unique_ptr<PlayScreen> play_;
    CompleteLevelViewController* complete_ = nullptr;
    std::unique_ptr<EconomyViews> economy_;
    GuideViewController* guides_ = nullptr;
    std::unique_ptr<DictionaryViews> dictionaries_;
    std::vector<Subscription> subs_;
    bool built_ = false;
    bool loadingDone_ = false;

    // Music, usage events, the daily notification, the store page and the feedback mail.
    GameLinks links_;
    std::unique_ptr<BGMControl> music_;
    std::unique_ptr<FlurryManager> flurry_;
    std::unique_ptr<AccessNotification> invite_;
    std::unique_ptr<InviteToStore> store_;
    std::unique_ptr<ScreenShotStep> screenShot_;
    std::unique_ptr<FeedbackMail> mail_;
    std::unique_ptr<PlayerStatistics> statistics_;
    std::unique_ptr<ReadAloud> readAloud_;
    DailyVerseGame* daily_ = nullptr;
    DailyCompleteCard* dailyCard_ = nullptr;
};

}  // namespace wl
