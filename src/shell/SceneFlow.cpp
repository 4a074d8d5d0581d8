#include "shell/SceneFlow.h"

#include "base/BibleService.h"
#include "base/GUIDateTime.h"
#include "base/LanguageService.h"
#include "base/SystemInfoAccess.h"
#include "board/GameEventController.h"
#include "board/GestureController.h"
#include "board/MatchedWordHandler.h"
#include "content/ContentStores.h"
#include "content/GameData.h"
#include "content/GameSetting.h"
#include "content/PlayerStatistics.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/StepSequence.h"
#include "platform/Random.h"
#include "play/CoinCounter.h"
#include "play/CoinSoundControl.h"
#include "play/CompleteLevelViewController.h"
#include "play/FeedbackMail.h"
#include "play/PendingRewards.h"
#include "play/PlayScreen.h"
#include "play/RateView.h"
#include "play/ReadAloud.h"
#include "play/ScreenShotStep.h"
#include "play/SpokenAnnouncements.h"
#include "play/StatisticsRecorder.h"
#include "screens/DictionaryViews.h"
#include "screens/HomeScreen.h"
#include "screens/SharedButtons.h"
#include "screens/UIViewController.h"
#include "screens/dialogs/BibleDialog.h"
#include "screens/dialogs/LanguageDialog.h"
#include "screens/dialogs/SettingDialog.h"
#include "screens/dialogs/StatisticsDialog.h"
#include "services/AccessNotification.h"
#include "services/BGMControl.h"
#include "services/FlurryManager.h"
#include "services/InviteToStore.h"
#include "services/SoundManager.h"
#include "shell/ApplicationController.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/EconomyFlow.h"
#include "shell/GameController.h"
#include "shell/LoadingScreen.h"
#include "uikit/BackKeyGuard.h"
#include "uikit/BackgroundControl.h"
#include "uikit/DynamicBackgrounds.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/KeyboardFocus.h"
#include "uikit/ScaleComponents.h"
#include "uikit/Theme.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

namespace {

// Owns the flow's own delayed steps.
class FlowDriver : public Component {};

// The font that has the Japanese glyphs the others lack, and the desktop file that names the game
// to the notification service.
constexpr const char* kFallbackFont = "Fonts/VL-Gothic-Regular";
constexpr const char* kDesktopEntry = "io.github.wordlamp.Wordlamp";
// The bird flocks' timing: fixed, so that headless runs show the same sky each time.
constexpr uint64_t kAmbientSeed = 0xB1D5;
// Below this charge, on battery, a window's first start turns low power on.
constexpr int kLowBatteryPercent = 30;

}  // namespace

SceneFlow::SceneFlow(Stage& stage, ContentStores& stores, const Platform& platform, GameServices services)
    : stage_(stage), stores_(stores), platform_(platform), services_(services) {
    // The shape of the output decides the board's sizing and the bottom strip (a 3:4 window lays
    // the board out as a tablet would).
    systemInfo_ = std::make_unique<SystemInfoAccess>(stage.outputWidth(), stage.outputHeight());
    GameSetting& settings = stores.settings();
    sound_ = std::make_unique<SoundManager>(stage.resources(), *platform.audio,
                                            [&settings] { return settings.SoundOn(); });
    hub_ = std::make_unique<GUIEventHandler>();
    backKey_ = std::make_unique<BackKeyGuard>();
    // The light or dark look, drawn through by every frame; at the first start the desktop's.
    theme_ = std::make_unique<Theme>(settings.DarkThemeOn());
    stage.SetColorRemap(theme_.get());
    subs_.push_back(settings.SettingChange.Subscribe([this](const std::string& name, bool on) {
        if (name == "DarkTheme") theme_->SetDark(on);
    }));
    if (!settings.HasThemeChoice() && platform.appearance)
        platform.appearance->QueryPrefersDark(
            [&settings, alive = std::weak_ptr<bool>(alive_)](std::optional<bool> dark) {
                if (!alive.expired() && dark) settings.FollowDesktopTheme(*dark);
            });
    // Low power: still backgrounds and no ambient decoration. At a window's first start it is on
    // when the machine runs on a low battery (a headless run has no power supply to ask).
    if (!settings.HasLowPowerChoice() && platform.power) {
        const std::optional<int> battery = platform.power->DischargingBatteryPercent();
        settings.FollowBattery(battery && *battery < kLowBatteryPercent);
    }
    ApplyLowPower(settings.LowPowerOn());
    // Less motion: at the first start the desktop's or the browser's wish.
    if (!settings.HasLessMotionChoice() && platform.appearance)
        platform.appearance->QueryPrefersLessMotion(
            [&settings, alive = std::weak_ptr<bool>(alive_)](std::optional<bool> less) {
                if (!alive.expired() && less) settings.FollowDesktopMotion(*less);
            });
    ApplyLessMotion(settings.LessMotionOn());
    // Text size: at the first start of a window the desktop's text scaling or the browser's default
    // font size (a headless run asks nothing and keeps the usual size).
    if (!settings.HasTextSizeChoice() && platform.appearance)
        platform.appearance->QueryTextScaling(
            [&settings, alive = std::weak_ptr<bool>(alive_)](std::optional<double> factor) {
                if (!alive.expired() && factor) settings.FollowDesktopTextScaling(*factor);
            });
    stage.SetTextScale(TextScaleOf(settings.TextSizeStep()));
    subs_.push_back(settings.SettingChange.Subscribe([this](const std::string& name, bool on) {
        if (name == "LowPower") ApplyLowPower(on);
        if (name == "LessMotion") ApplyLessMotion(on);
        if (name == "TextSize") stage_.SetTextScale(TextScaleOf(stores_.settings().TextSizeStep()));
    }));
    events_ = std::make_unique<GameEventController>();
    events_->Start(&stores.data(), &stores.info(), &stores.dictionary());
    coinSound_ =
        std::make_unique<CoinSoundControl>(stage.timers(), stage.resources(), *platform.audio, &settings);
    // Coins a completion screen closed before paying them.
    PayPendingRewards(stores.data(), *platform.prefs);

    // --- music, fonts for every language, usage events, the daily notification, the rating flag ---
    if (stage.resources().Resolve(kFallbackFont, {".ttf", ".otf"}))
        stage.resources().SetFallbackFonts({kFallbackFont});
    music_ = std::make_unique<BGMControl>(stage.resources(), *platform.audio, settings, &stage.onPause,
                                          &stage.onResume);
    music_->Start();
    if (!services_.analytics && platform.analytics) {
        flurry_ = std::make_unique<FlurryManager>(*platform.analytics, stage.timers(), stores.data(),
                                                  stores.info(), stores.statistics(), stores.language());
        flurry_->Start();
        services_.analytics = *flurry_;
        subs_.push_back(events_->onPlayerUseHint.Subscribe([this] { flurry_->ReportHintUse(); }));
    }
    links_ = GameSettingsFile::LoadLinks(platform.settingsFiles ? *platform.settingsFiles : *platform.files,
                                         platform.files);
    if (!services_.notifications && platform.notifications) {
        invite_ = std::make_unique<AccessNotification>(*platform.notifications, *platform.clock,
                                                       *platform.prefs, settings, stores.config(),
                                                       stores.language(), links_.productName, kDesktopEntry);
        services_.notifications = *invite_;
    }
    subs_.push_back(hub_->onRateCompleted.Subscribe([&stores] { stores.data().RateCompleted(); }));

    // The loading screen is all the first frame shows; the views are built behind it next frame.
    loadingCanvas_ = Canvas("LoadingCanvas", kLoadingLayer);
    loading_ = BuildLoadingScreen(
        loadingCanvas_, stores.config(), *platform.prefs, *platform.random, services_.analytics.get(),
        stores.language().GetStringByKey("Loading", "Loading..."), [this] { StartMainScene(); },
        platform.loadingProgress);
    Node* driver = loadingCanvas_->AddChild("FlowDriver");
    // The first frame draws the loading screen alone; the views are built on the second (or once
    // the configuration is ready).
    StepSequence& steps = driver->AddComponent<FlowDriver>()->StartSteps().WaitFrames(2);
    if (services_.buildViewsOnceConfigured)
        steps.WaitUntil([&config = stores.config()] { return config.Ready; });
    steps.Then([this] { BuildMainScene(); });
}

void SceneFlow::ApplyLowPower(bool on) {
    lowPowerOn_ = on;
    ApplyDeviceRating();
    stage_.HoldDecoration(Stage::DecorationHold::LowPower, on || services_.stillBackgrounds);
}

void SceneFlow::ApplyLessMotion(bool on) {
    lessMotionOn_ = on;
    stage_.SetLessMotion(on);
    ApplyDeviceRating();
    stage_.HoldDecoration(Stage::DecorationHold::LessMotion, on);
}

void SceneFlow::ApplyDeviceRating() {
    // Low power and less motion both want still backgrounds; the backgrounds read the device's
    // rating when they choose a scene. One flag for both, so turning one off keeps the other's.
    const bool still = lowPowerOn_ || lessMotionOn_ || services_.stillBackgrounds;
    if (still && SystemInfoAccess::isDeviceHighPerformance) {
        SystemInfoAccess::isDeviceHighPerformance = false;
        lowered_ = true;
    } else if (!still && lowered_) {
        SystemInfoAccess::isDeviceHighPerformance = true;
        lowered_ = false;
    }
}

SceneFlow::~SceneFlow() {
    subs_.clear();
    if (lowered_) SystemInfoAccess::isDeviceHighPerformance = true;
    stage_.HoldDecoration(Stage::DecorationHold::LowPower, false);
    stage_.HoldDecoration(Stage::DecorationHold::LessMotion, false);
    stage_.SetLessMotion(false);
    stage_.SetTextScale(1);
    if (stage_.colorRemap() == theme_.get()) stage_.SetColorRemap(nullptr);
    // Every canvas is marked first: the play screen frees its canvas, one of these, when it goes,
    // and a canvas must not be touched after that.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) (*it)->Destroy();
    play_.reset();
    stage_.FlushDestroyed();
}

Node* SceneFlow::Canvas(const char* name, int order) {
    Node* canvas = stage_.CreateCanvas(name, order);
    canvases_.push_back(canvas);
    return canvas;
}

void SceneFlow::BuildMainScene() {
    if (built_) return;
    built_ = true;
    ContentStores& s = stores_;
    PrefStore& prefs = *platform_.prefs;

    // The shared backdrop behind the views: the series picture under a light wash.
    Node* backdrop = Canvas("BackgroundCanvas", kBackgroundLayer);
    auto* backdropGroup = backdrop->AddComponent<CanvasGroup>();
    auto* picture = AddNode(backdrop, "Picture", Place::Fill())->AddComponent<Image>();
    picture->SetRaycastTarget(false);
    auto* wash = AddNode(backdrop, "Wash", Place::Fill())->AddComponent<RoundedRect>(Color::White(), 0);
    wash->SetRaycastTarget(false);
    ambientRandom_ = std::make_unique<Random>(kAmbientSeed);
    ambientScenes_ =
        std::make_unique<DynamicBackgrounds>(BuiltInDynamicBackgrounds(stage_.resources(), *ambientRandom_));
    background_ = backdrop->AddComponent<BackgroundControl>(picture, wash, ambientScenes_.get());
    backdrop->SetActive(false);

    // The scene flow's own node: the manager, the back key and the level-completion rule. It
    // starts (and presents home) when the loading screen hands over.
    Node* flowCanvas = Canvas("FlowCanvas", kViewLayer);
    flowNode_ = flowCanvas->AddChild("SceneFlow");
    // Speak what happens: the announcements through the machine's speech, in the interface language.
    if (Speech* speech = platform_.speech)
        flowNode_->AddComponent<SpokenAnnouncements>(SpokenAnnouncements::Deps{
            .announcer = announcer_, .speech = *speech, .settings = s.settings(), .language = [&s] {
                return SpeechLanguage(s.language().GetLanguageName());
            }});
    flowNode_->SetActive(false);
    scenes_ = flowNode_->AddComponent<ApplicationSceneManager>(s.data(), [this] { stage_.onQuit(); });
    scenes_->SetBackgroundCanvas(backdrop, backdropGroup);

    coordinator_ = flowCanvas->AddComponent<UIViewController>(
        UIViewController::Deps{.scenes = *scenes_,
                               .data = s.data(),
                               .info = s.info(),
                               .config = s.config(),
                               .prefs = prefs,
                               .hub = *hub_,
                               .sound = *sound_,
                               .ads = services_.ads,
                               .isNewDay = s.dateTime().isNewDay,
                               .screenRatio = ScaleControl(ScreenSize(stage_)).currentRatio()});
    keyboardFocus_ = Canvas("KeyboardCanvas", kKeyboardLayer)->AddComponent<KeyboardFocus>();

    application_ = flowNode_->AddComponent<ApplicationController>(
        *scenes_, coordinator_->popups(), *backKey_, s.config(),
        ApplicationController::Services{.ads = services_.ads, .notifications = services_.notifications});
    // The play view is built below; the rule asks its board when a word has landed.
    gameController_ = flowNode_->AddComponent<GameController>(*scenes_, *events_, sound_.get(), [this] {
        const MatchedWordHandler* matched = play_ ? play_->board().matched() : nullptr;
        return matched && matched->levelCompleted();
    });

    // The views, in the scene table's order, which is the order their components must subscribe:
    // each scene's builder (shell/scenes/) makes its screen, and the scene manager shows it.
#define WL_BUILD_SCENE(type, ...) RegisterScene(SceneType::type, Build##type##Scene());
    WL_SCENE_TABLE(WL_BUILD_SCENE)
#undef WL_BUILD_SCENE
    // The shared buttons and the popups sit above every view.
    Node* shared = Canvas("SharedCanvas", kSharedButtonsLayer);
    SharedButtons sharedButtons = BuildSharedButtons(shared, *coordinator_, sound_.get());
    CoinCounter counter = BuildCoinCounter(sharedButtons.coinSlot, s.data(), s.config(), Place::Fill());
    complete_->SetCoinTarget(counter.icon->node());
    Node* popupCanvas = Canvas("PopupCanvas", kPopupLayer);
    BuildDialogs(popupCanvas);
    BuildEconomy(sharedButtons, counter, popupCanvas);
    BuildDictionaries(sharedButtons, popupCanvas);
    BuildGuides(counter);

    // The player's statistics, fed by the board and opened from a button on the home view.
    statistics_ = std::make_unique<PlayerStatistics>(prefs, *platform_.clock);
    flowNode_->AddComponent<StatisticsRecorder>(*statistics_, *events_, *play_->board().letters(),
                                                *play_->controller());
    Node* statsDialog = BuildStatisticsDialog(popupCanvas, {.stack = coordinator_->popups(),
                                                            .statistics = *statistics_,
                                                            .language = s.language(),
                                                            .sound = *sound_,
                                                            .prefs = prefs,
                                                            .clock = *platform_.clock});
    coordinator_->StandOnBanner(AddStatisticsButton(home_->canvasObject(), statsDialog, sound_.get()));

    // The board's word-collect event closes the level: the back key and the shared buttons wait.
    subs_.push_back(events_->onWordCollectCompleted.Subscribe([this] {
        scenes_->OnLevelCompleted();
        coordinator_->disableButtonOnGameComplete();
    }));
    // Popups interrupt a swipe and block the board.
    subs_.push_back(coordinator_->popups().onPopupViewOnScreen.Subscribe([this] {
        if (auto* gesture = play_ ? play_->board().gesture() : nullptr) gesture->PopupViewOnScreen();
    }));
    subs_.push_back(coordinator_->popups().onPopupViewClear.Subscribe([this] {
        if (auto* gesture = play_ ? play_->board().gesture() : nullptr) gesture->PopupViewClear();
    }));
    subs_.push_back(scenes_->onPresentingSceneChange.Subscribe(
        [this](SceneType from, SceneType to) { coordinator_->PrepareForView(from, to); }));
    // A view's title, a dialog's title and message, said as they show. The play and completion
    // views say their own as their parts come up.
    subs_.push_back(scenes_->onPresentingSceneChange.Subscribe([this](SceneType, SceneType to) {
        if (to != SceneType::GamePlay && to != SceneType::GameComplete)
            AnnounceWhenShown(scenes_->SceneObject(to), announcer_);
    }));
    subs_.push_back(coordinator_->popups().onPresent.Subscribe(
        [this](Node* popup) { AnnounceWhenShown(popup, announcer_); }));
}

void SceneFlow::BuildDialogs(Node* popupCanvas) {
    ContentStores& s = stores_;
    screenShot_ = std::make_unique<ScreenShotStep>(platform_.files, platform_.screenCapture);
    store_ = std::make_unique<InviteToStore>(platform_.urls, *platform_.prefs, links_.storeUrl);
    mail_ = std::make_unique<FeedbackMail>(
        FeedbackMail::Deps{.urls = MaybeRef(platform_.urls),
                           .files = *platform_.files,
                           .data = s.data(),
                           .language = s.language(),
                           .device = platform_.device,
                           .supportAddress = links_.supportAddress,
                           .productName = links_.productName,
                           .screenSize = [this] {
                               return std::pair{stage_.outputWidth(), stage_.outputHeight()};
                           }});
    coordinator_->screenShotStep = screenShot_.get();
    coordinator_->sendEmail = [this] { mail_->Send(FeedbackMail::kCoordinatorLeadIn); };

    UIViewController::Pages& pages = coordinator_->pages;
    PresentingStack& stack = coordinator_->popups();
    Node* bibleDialog = BuildBibleDialog(
        popupCanvas, {.stack = stack, .bible = s.bible(), .language = s.language(), .sound = *sound_});
    pages.settingPage =
        BuildSettingDialog(popupCanvas, {.stack = stack,
                                         .settings = s.settings(),
                                         .coordinator = *coordinator_,
                                         .sound = *sound_,
                                         .bibleDialog = *bibleDialog,
                                         .speech = platform_.speech && platform_.speech->Available()});
    pages.LanguageDialogObj =
        BuildLanguageDialog(popupCanvas, {.stack = stack, .language = s.language(), .sound = *sound_});
    pages.rateView = BuildRateView(
        popupCanvas,
        {.view = {.stack = stack, .hub = *hub_, .store = *store_, .mail = *mail_, .screenShot = *screenShot_},
         .sound = *sound_});
}

Node* SceneFlow::SceneCanvas(SceneType type) {
    return Canvas(SceneCanvasName(type), kViewLayer);
}

void SceneFlow::RegisterScene(SceneType type, BuiltScene built) {
    scenes_->RegisterView(type, built.sceneObject, built.controller);
}

std::string SceneFlow::WordSpeechLanguage() const {
    return SpeechLanguage(LanguageService::LanguageCode(static_cast<int>(stores_.bible().WordLanguage())));
}

void SceneFlow::StartMainScene() {
    if (loadingDone_) return;
    BuildMainScene();
    loadingDone_ = true;
    loadingCanvas_->SetActive(false);
    flowNode_->SetActive(true);
    onMainSceneStarted();
}

}  // namespace wl
