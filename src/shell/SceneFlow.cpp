#include "shell/SceneFlow.h"

#include "base/BibleService.h"
#include "base/GUIDateTime.h"
#include "base/LanguageService.h"
#include "base/SystemInfoAccess.h"
#include "board/GameEventController.h"
#include "board/GestureController.h"
#include "board/MatchedWordHandler.h"
#include "board/PickupedLetterHandler.h"
#include "content/ColorConfig.h"
#include "content/ContentStores.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/GameSetting.h"
#include "content/LevelData.h"
#include "content/PlayerStatistics.h"
#include "content/WordDictionary.h"
#include "content/WordLevel.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/StepSequence.h"
#include "platform/Random.h"
#include "play/CoinCounter.h"
#include "play/CoinSoundControl.h"
#include "play/CompleteGameView.h"
#include "play/CompleteLevelViewController.h"
#include "play/CompleteScreen.h"
#include "play/DailyCompleteCard.h"
#include "play/DailyVerseGame.h"
#include "play/FeedbackMail.h"
#include "play/PendingRewards.h"
#include "play/PlayGameView.h"
#include "play/PlayGameViewController.h"
#include "play/PlayScreen.h"
#include "play/RateView.h"
#include "play/ReadAloud.h"
#include "play/ScreenShotStep.h"
#include "play/SpokenAnnouncements.h"
#include "play/StatisticsRecorder.h"
#include "screens/BibleMonView.h"
#include "screens/BibleScreen.h"
#include "screens/BibleSubView.h"
#include "screens/ChapterScreen.h"
#include "screens/DailyVerseButton.h"
#include "screens/DictionaryViews.h"
#include "screens/HomeScreen.h"
#include "screens/LevelScreen.h"
#include "screens/SelectChapterViewController.h"
#include "screens/SelectLevelViewController.h"
#include "screens/SharedButtons.h"
#include "screens/UIViewController.h"
#include "screens/dialogs/BibleDialog.h"
#include "screens/dialogs/LanguageDialog.h"
#include "screens/dialogs/SettingDialog.h"
#include "screens/dialogs/StatisticsDialog.h"
#include "services/AccessNotification.h"
#include "services/AdPolicy.h"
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
#include "uikit/Layout.h"
#include "uikit/ScaleComponents.h"
#include "uikit/Theme.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

namespace {

// Drawing layers, bottom to top. A view's own layer goes from 0 to 1 while it is shown.
constexpr int kBackgroundLayer = -1;
constexpr int kViewLayer = 0;
constexpr int kSharedButtonsLayer = 3;
constexpr int kFlightLayer = 4;
constexpr int kPopupLayer = 5;
constexpr int kKeyboardLayer = 19;  // the keyboard's focus ring and tooltips, over every view and popup
constexpr int kLoadingLayer = 20;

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
        services_.analytics = flurry_.get();
        subs_.push_back(events_->onPlayerUseHint.Subscribe([this] { flurry_->ReportHintUse(); }));
    }
    links_ = GameSettingsFile::LoadLinks(platform.settingsFiles ? *platform.settingsFiles : *platform.files,
                                         platform.files);
    if (!services_.notifications && platform.notifications) {
        invite_ = std::make_unique<AccessNotification>(*platform.notifications, *platform.clock,
                                                       *platform.prefs, settings, stores.config(),
                                                       stores.language(), links_.productName, kDesktopEntry);
        services_.notifications = invite_.get();
    }
    subs_.push_back(hub_->onRateCompleted.Subscribe([&stores] { stores.data().RateCompleted(); }));

    // The loading screen is all the first frame shows; the views are built behind it next frame.
    loadingCanvas_ = Canvas("LoadingCanvas", kLoadingLayer);
    loading_ = BuildLoadingScreen(
        loadingCanvas_, stores.config(), *platform.prefs, *platform.random, services_.analytics,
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
        UIViewController::Deps{.scenes = scenes_,
                               .data = &s.data(),
                               .info = &s.info(),
                               .config = &s.config(),
                               .prefs = &prefs,
                               .hub = hub_.get(),
                               .sound = sound_.get(),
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

    // The views, in the order their components must subscribe.
    HomeScreenDeps home{.scenes = scenes_,
                        .data = &s.data(),
                        .info = &s.info(),
                        .levels = &s.levels(),
                        .language = &s.language(),
                        .prefs = &prefs,
                        .coordinator = coordinator_,
                        .analytics = services_.analytics,
                        .sound = sound_.get(),
                        .ambientRandom = ambientRandom_.get()};
    HomeViewController* homeView =
        BuildHomeScreen(Canvas(SceneCanvasName(SceneType::Home), kViewLayer), home);
    scenes_->RegisterView(SceneType::Home, homeView->canvasObject(), homeView);

    Node* flightCanvas = Canvas("FlightCanvas", kFlightLayer);
    PlayScreenDeps pd{
        .stores = s,
        .random = *platform_.random,
        .scenes = *scenes_,
        .events = *events_,
        .hub = *hub_,
        .sound = sound_.get(),
        .ads = services_.ads,
        .analytics = services_.analytics,
        .tallScreen = SystemInfoAccess::isVerticalScreen,
        // The board stands on the row of power-up buttons (shared canvas units to the view's 1024).
        .bottomReserve = kPowerUpRowHeight * 1024.0f / 1080.0f,
        .flightLayer = AddNode(flightCanvas, "CompleteLineRoot", Place::Fill()),
        .sunPosition = [this, flightCanvas] { return sun_ ? sun_->position() : flightCanvas->position(); },
        .background = background_,
        .announcer = &announcer_};
    play_ = BuildPlayScreen(Canvas(SceneCanvasName(SceneType::GamePlay), kViewLayer), pd);
    PlayGameViewController* playView = play_->controller();
    playView->openDictionary = [this] { coordinator_->OpenMainDictionary(); };
    playView->toggleBonusWordList = [this] { coordinator_->OpenBonusWordDictionary(); };
    scenes_->RegisterView(SceneType::GamePlay, playView->canvasObject(), playView);
    PlayGameView* playGame = play_->view();
    scenes_->SetPlayHooks({[playView] { playView->Hint(); }, [playView] { playView->Shuffle(); },
                           [playView] { playView->Fan(); }, [playView] { playView->OnDictionaryBtnTap(); },
                           [playView] { playView->OnBonusWordBtnTap(); },
                           [playGame] { playGame->SelectChapter(); }});
    subs_.push_back(playView->onViewWillAppear.Subscribe([this] { gameController_->OnLevelStart(); }));

    // The verse of the day: played on the play view outside the progression, read aloud from the
    // passage card, opened from home and from the house banner.
    readAloud_ = std::make_unique<ReadAloud>(platform_.speech, s.settings(), music_.get());
    daily_ = flowNode_->AddComponent<DailyVerseGame>(DailyVerseGame::Deps{.info = s.info(),
                                                                          .data = s.data(),
                                                                          .config = s.config(),
                                                                          .levels = s.levels(),
                                                                          .prefs = prefs,
                                                                          .clock = *platform_.clock,
                                                                          .events = *events_,
                                                                          .playView = *playView,
                                                                          .scenes = scenes_});
    auto speechLanguage = [&s] {
        return SpeechLanguage(LanguageService::LanguageCode(static_cast<int>(s.bible().WordLanguage())));
    };
    AddSpeakerButton(
        play_->nodes().gridLayoutRect, "PassageSpeakerButton",
        // Beside the title, clear of the dictionary button that comes in above it at the first find.
        Place::At({1, 1}, {88, 88}, {-152, 64}).Pivot({1, 0.5f}), *readAloud_, sound_.get(),
        [&s] { return s.info().currentLevel() ? s.info().currentLevel()->original : std::string(); },
        speechLanguage);
    AddDailyVerseButton(
        homeView->canvasObject(), &s.language(), sound_.get(), [this] { daily_->Open(); },
        [this] { return coordinator_->isPopupViewAboutToShow(); });
    if (services_.ads)
        subs_.push_back(services_.ads->onBannerClick.Subscribe([this] {
            // On home and the completion view only: during play a stray tap would leave the level.
            const SceneType at = scenes_->presentedScene();
            if (at == SceneType::Home || at == SceneType::GameComplete) daily_->Open();
        }));
    subs_.push_back(scenes_->onPresentingSceneChange.Subscribe(
        [this](SceneType, SceneType to) { daily_->OnSceneChange(to); }));

    CompleteScreenDeps done{.scenes = scenes_,
                            .data = s.data(),
                            .info = s.info(),
                            .config = s.config(),
                            .coins = s.coins(),
                            .prefs = prefs,
                            .language = &s.language(),
                            .colors = &s.colors(),
                            .sound = sound_.get(),
                            .coinSound = coinSound_.get(),
                            .hub = hub_.get(),
                            .ads = services_.ads,
                            .background = background_,
                            .lines = play_->board().lines(),
                            .openMainDictionary = [this] { coordinator_->OpenMainDictionary(); },
                            .bottomStripLift =
                                [this] {
                                    Node* strip = coordinator_->BottomViewRect;
                                    return strip ? strip->anchoredPosition().y : 0.0f;
                                },
                            .announcer = &announcer_};
    // The bonus-word button comes with the shared buttons, below.
    done.bonusWordNumber = [this] { return economy_ ? economy_->buttons.bonus->BonusWordNumber : 0; };
    done.deliverBonusCredit = [this] {
        if (economy_) economy_->buttons.bonus->DeliverBonusCredit();
    };
    complete_ =
        BuildCompleteScreen(Canvas(SceneCanvasName(SceneType::GameComplete), kViewLayer), std::move(done));
    if (CompleteGameView* completeView = complete_->gameView()) {
        dailyCard_ = BuildDailyCompleteCard(
            completeView->node(), DailyCompleteCardDeps{.daily = *daily_,
                                                        .reader = *readAloud_,
                                                        .clipboard = platform_.clipboard,
                                                        .language = &s.language(),
                                                        .sound = sound_.get(),
                                                        .passage =
                                                            [&s] {
                                                                return s.info().completedLevel
                                                                           ? s.info().completedLevel->original
                                                                           : std::string();
                                                            },
                                                        .speechLanguage = speechLanguage});
        completeView->SetDailyParts(dailyCard_->node(), completeView->parts().header->Find("Points"));
    }
    sun_ = complete_->sun();
    scenes_->RegisterView(SceneType::GameComplete, complete_->sceneObject(), complete_);
    scenes_->SetCompleteDictionary([this] { complete_->OnDictionaryBtnTap(); });

    // The chapter and level views.
    ChapterScreenDeps chapters{.scenes = scenes_,
                               .data = &s.data(),
                               .info = &s.info(),
                               .chapters = &s.chapters(),
                               .colors = &s.colors(),
                               .language = &s.language(),
                               .coordinator = coordinator_,
                               .backKey = backKey_.get(),
                               .hub = hub_.get(),
                               .sound = sound_.get()};
    SelectChapterViewController* chapterView =
        BuildChapterScreen(Canvas(SceneCanvasName(SceneType::ChapterSelect), kViewLayer), chapters);
    scenes_->RegisterView(SceneType::ChapterSelect, chapterView->canvasObject(), chapterView);
    LevelScreenDeps levels{.scenes = scenes_,
                           .data = &s.data(),
                           .info = &s.info(),
                           .levels = &s.levels(),
                           .colors = &s.colors(),
                           .background = background_,
                           .sound = sound_.get()};
    SelectLevelViewController* levelView =
        BuildLevelScreen(Canvas(SceneCanvasName(SceneType::LevelSelect), kViewLayer), levels);
    scenes_->RegisterView(SceneType::LevelSelect, levelView->canvasObject(), levelView);

    // The scripture views: one book's passages, and the list of books that opens them.
    BibleScreenDeps bible{
        .scenes = scenes_, .levels = &s.levels(), .data = &s.data(), .language = &s.language()};
    BibleSubViewController* passages =
        BuildBibleSubScreen(Canvas(SceneCanvasName(SceneType::BibleSub), kViewLayer), bible);
    scenes_->RegisterView(SceneType::BibleSub, passages->canvasObject(), passages);
    BibleMonViewController* books =
        BuildBibleMonScreen(Canvas(SceneCanvasName(SceneType::BibleMon), kViewLayer), bible, passages);
    scenes_->RegisterView(SceneType::BibleMon, books->canvasObject(), books);
    playGame->openBook = [this, passages](const std::string& book) { OpenBook(passages, scenes_, book); };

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
    flowNode_->AddComponent<StatisticsRecorder>(*statistics_, *events_, *play_->board().letters(), *playView);
    Node* statsDialog = BuildStatisticsDialog(popupCanvas, {.stack = &coordinator_->popups(),
                                                            .statistics = statistics_.get(),
                                                            .language = &s.language(),
                                                            .sound = sound_.get(),
                                                            .prefs = &prefs,
                                                            .clock = platform_.clock});
    coordinator_->StandOnBanner(AddStatisticsButton(homeView->canvasObject(), statsDialog, sound_.get()));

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
        FeedbackMail::Deps{.urls = platform_.urls,
                           .files = platform_.files,
                           .data = &s.data(),
                           .language = &s.language(),
                           .device = platform_.device,
                           .supportAddress = links_.supportAddress,
                           .productName = links_.productName,
                           .screenSize = [this] {
                               return std::pair{stage_.outputWidth(), stage_.outputHeight()};
                           }});
    coordinator_->screenShotStep = screenShot_.get();
    coordinator_->sendEmail = [this] { mail_->Send(FeedbackMail::kCoordinatorLeadIn); };

    UIViewController::Pages& pages = coordinator_->pages;
    PresentingStack* stack = &coordinator_->popups();
    Node* bibleDialog = BuildBibleDialog(
        popupCanvas, {.stack = stack, .bible = &s.bible(), .language = &s.language(), .sound = sound_.get()});
    pages.settingPage =
        BuildSettingDialog(popupCanvas, {.stack = stack,
                                         .settings = &s.settings(),
                                         .coordinator = coordinator_,
                                         .sound = sound_.get(),
                                         .bibleDialog = bibleDialog,
                                         .speech = platform_.speech && platform_.speech->Available()});
    pages.LanguageDialogObj =
        BuildLanguageDialog(popupCanvas, {.stack = stack, .language = &s.language(), .sound = sound_.get()});
    pages.rateView = BuildRateView(popupCanvas, {.view = {.stack = stack,
                                                          .hub = hub_.get(),
                                                          .store = store_.get(),
                                                          .mail = mail_.get(),
                                                          .screenShot = screenShot_.get()},
                                                 .sound = sound_.get()});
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
