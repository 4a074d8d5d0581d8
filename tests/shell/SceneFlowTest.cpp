/*
 * Boots the full app on test doubles through PlayScene, advances it in simulated time with Run,
 * and checks which view, buttons and events result. Input arrives as a player would give it,
 * through Press and the stage's back, pause and resume events, or as direct calls on the scene
 * manager that bypass the buttons. An EventRecorder is attached after the boot, so its log holds
 * just the changes under test. Waits matter: a second switch soon after the first is dropped, and
 * the back key stays locked for 0.7 s after a switch, so many tests run a full second before they
 * act.
 */
#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "../play/PlayScene.h"
#include "../support/EventRecorder.h"
#include "board/MatchedWordHandler.h"
#include "content/GameData.h"
#include "engine/Image.h"
#include "engine/RoundedRect.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "platform/Window.h"
#include "screens/HomeScreen.h"
#include "screens/UIViewController.h"
#include "services/AdPolicy.h"
#include "shell/ApplicationController.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/LoadingScreen.h"
#include "uikit/Buttons.h"
#include "uikit/Popups.h"

// The scene flow on the real views: loading to home, the switch guard, the back key with its
// lock and its popups, the shared buttons per screen, the home screen's play button, and pause and
// resume.

namespace wl {
namespace {

using testing::EventRecorder;
using testing::PlayScene;

// Three levels, so a boot at level 3 plays the last one and unlocking 3 unlocks the whole pack.
const std::string& kPack = testing::kPsalm23ThreeLevels;

// Needs a booted scene, since it goes through the flow. It looks the manager up on each call, so
// it also holds after a Shutdown and a new boot.
ApplicationSceneManager& Scenes(PlayScene& s) {
    return *s.flow->scenes();
}

// Lists what the probe finds visible at this moment; call it again after each Run, as the result
// does not follow later changes.
std::vector<std::string> ButtonNames(PlayScene& s) {
    std::vector<std::string> names;
    for (const auto& b : s.probe().VisibleButtons()) names.push_back(b.name);
    return names;
}

// Compares whole names: "Play" would not match "PlayButton".
bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(SceneFlowTest, TheLoadingScreenHandsOverToHomeOnce) {
    PlayScene scene;
    EventRecorder events;
    scene.BootHome(kPack, 1, 1);
    EXPECT_TRUE(scene.flow->loadingDone());
    EXPECT_EQ(scene.View(), SceneType::Home);
    // Attached only now, so the boot's own presentation of home is not logged and an empty log
    // after a second means no repeat.
    events.Watch(Scenes(scene).onPresentingSceneChange, "change");
    scene.Run(1.0);
    EXPECT_TRUE(events.log().empty()) << "home was presented once, before the watch began";
    // The default of -1 tells a missing key from the 0 expected once the first level has opened.
    EXPECT_EQ(scene.prefs.GetInt("IsFirstIn_Tarnwick", -1), 2) << "first run, first home screen";
    ASSERT_TRUE(Has(ButtonNames(scene), "PlayButton"));
    EXPECT_FALSE(Has(ButtonNames(scene), "BackButton")) << "home has no back button";
    ASSERT_TRUE(scene.Press("PlayButton"));
    scene.Run(1.0);
    EXPECT_EQ(scene.prefs.GetInt("IsFirstIn_Tarnwick", -1), 0) << "and the first level";
}

// A loader before the game (the browser's page) hands its bar over where it stood: the loading
// screen's fill starts there, never goes below it on its way, and still runs to the end.
// The views are built behind the loading screen: on its second frame, or (as the browser asks)
// once the configuration is ready; either way home comes 1.5 to 2 s after the configuration.
TEST(SceneFlowTest, TheViewsAreBuiltBehindTheLoadingScreenWhenAsked) {
    for (const bool onceConfigured : {false, true}) {
        SCOPED_TRACE(onceConfigured ? "once configured" : "second frame");
        PlayScene scene;
        scene.buildViewsOnceConfigured = onceConfigured;
        int frame = 0, builtAt = 0;
        double readyAt = -1, t = 0;
        bool builtBeforeReady = false;
        // The hook runs once per loading frame. Frames count from 1, which lets builtAt use 0 for
        // "not built yet"; readyAt uses -1 in the same way. Both keep the first frame on which
        // their condition held.
        scene.eachLoadingFrame = [&] {
            ++frame;
            t += 1.0 / 60;
            const bool ready = scene.stores->config().Ready;
            if (ready && readyAt < 0) readyAt = t;
            if (scene.flow->mainSceneBuilt() && !builtAt) {
                builtAt = frame;
                builtBeforeReady = !ready;
            }
        };
        // The boot plays the loading frames itself, so the flag and the hook have to be set before
        // it.
        scene.BootHome(kPack, 1, 1);
        ASSERT_TRUE(scene.flow->loadingDone());
        ASSERT_GT(readyAt, 0);
        ASSERT_GT(builtAt, 0);
        // The two cases must differ in order: built before the configuration is ready by default,
        // and not before it when the flag is set.
        EXPECT_EQ(builtBeforeReady, !onceConfigured);
        if (!onceConfigured) {
            EXPECT_LE(builtAt, 2);
        }
        // Home 0.5 s after the configuration, a 0.5 s run, a wait of at most 0.5 s, a 0.5 s run.
        EXPECT_GE(t - readyAt, 1.5 - 1.5 / 60);
        // The slack is one and a half frames, 0.025 s, on either side, because times are sampled
        // per frame: 1.475 to 2.025 s passes.
        EXPECT_LE(t - readyAt, 2.0 + 1.5 / 60);
        EXPECT_EQ(scene.View(), SceneType::Home);
    }
}

TEST(SceneFlowTest, TheLoadingBarCarriesOnFromWhereThePageLeftIt) {
    for (float from : {0.0f, 0.6f, 0.95f}) {
        PlayScene scene;
        scene.BootHome(kPack, 1, 1);
        bool done = false;
        // The boot has already finished its own loading screen, so a second one is built on the
        // running stage to watch its bar from the first frame.
        Loading* loading = BuildLoadingScreen(
            scene.stage->CreateCanvas("Again"), scene.stores->config(), scene.prefs, scene.random, nullptr,
            "Loading", [&done] { done = true; }, from);
        // Starting lowest at 1 and last at 0 lets the first frame set both. With from = 0.6,
        // lowest ends at 0.6 only if a frame showed exactly that and none showed less.
        float lowest = 1, last = 0;
        // Capped at 240 frames, 4 s, so a bar that never finishes fails the check on done instead
        // of hanging the test.
        for (int i = 0; i < 60 * 4 && !done; ++i) {
            scene.stage->Frame(1.0 / 60);
            lowest = std::min(lowest, loading->loadingprocess->fillAmount());
            EXPECT_GE(loading->loadingprocess->fillAmount(), last) << "never back, from " << from;
            last = loading->loadingprocess->fillAmount();
        }
        EXPECT_TRUE(done) << from;
        EXPECT_FLOAT_EQ(lowest, from);
        EXPECT_FLOAT_EQ(last, 1.0f);
    }
}

// The bottom strip on a screen wider than 9:16 (r = 0.75 on 3:4), with and without a banner.
TEST(SceneFlowTest, TheBottomStripMakesRoomForTheBanner) {
    // A switchable banner: flipping shown between two calls changes the layout's input without
    // rebuilding the controller.
    struct Ads : AdPolicy {
        bool shown = false;
        bool ShouldShowBannerAD() const override { return shown; }
        float UIBannerAdHeight() const override { return 150; }
        void TryShowInterstitalAD() override {}
    } ads;
    PlayScene scene;
    scene.BootHome(kPack, 1, 1);
    Node* holder = scene.stage->CreateCanvas("Strip");
    UIViewController::Deps deps;
    deps.ads = &ads;
    // 9:16 is 0.5625, so 0.75 takes the wide-screen path.
    deps.screenRatio = 0.75f;
    auto* c = holder->AddComponent<UIViewController>(deps);
    c->BottomViewRect = holder->AddChild("Bottom");
    c->BottomViewRect->SetSizeDelta({1080, 300});
    c->test_ADHeight_change();
    EXPECT_NEAR(c->BottomViewRect->sizeDelta().y, 714.3f, 0.05f);
    EXPECT_EQ(c->BottomViewRect->anchoredPosition(), (Vec2{0, 0}));
    ads.shown = true;
    // The layout is worked out again from the ads' present state; setting shown does not move the
    // strip by itself.
    c->test_ADHeight_change();
    EXPECT_NEAR(c->BottomViewRect->sizeDelta().y, 631.9f, 0.05f) << "150 units less tall";
    EXPECT_EQ(c->BottomViewRect->anchoredPosition(), (Vec2{0, 117.5f})) << "raised over the banner";
}

TEST(SceneFlowTest, ASecondSwitchWithinTheGuardIsDropped) {
    PlayScene scene;
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    EventRecorder events;
    events.Watch(Scenes(scene).onPresentingSceneChange, "change");
    Scenes(scene).SwitchToPlayGameScene();
    scene.Run(0.5);
    // Half a second after the first switch, this one is dropped, not queued: it raises no event
    // and does not run later.
    Scenes(scene).SwitchToSelectChapterScene();
    EXPECT_EQ(scene.View(), SceneType::GamePlay);
    // Brings the time since the accepted switch to 0.65 s, when a switch works again. The guard
    // therefore ends between 0.5 and 0.65 s, and the dropped attempt did not restart it.
    scene.Run(0.15);
    Scenes(scene).SwitchToHomeScene();
    EXPECT_EQ(events.log(), (std::vector<std::string>{"change(Home, GamePlay)", "change(GamePlay, Home)"}));
}

TEST(SceneFlowTest, TheBackKeyWaitsAfterASwitchAndClosesPopupsFirst) {
    PlayScene scene;
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    ASSERT_TRUE(scene.Press("PlayButton"));
    scene.Run(0.3);
    scene.stage->onBack();
    scene.Run(0.1);
    EXPECT_EQ(scene.View(), SceneType::GamePlay) << "back within 0.7 s of the switch does nothing";
    // Outlasts the 0.7 s lock, so the presses below test the popup stack and not the lock.
    scene.Run(1.0);

    // A dialog on the coordinator's stack takes the first press.
    Node* dialog = scene.stage->CreateCanvas("Dialog", 5);
    // Kept inactive while the component and its shadow are put in place, so that activation finds
    // the dialog complete.
    dialog->SetActive(false);
    auto* d = dialog->AddComponent<DimmedDialog>(&scene.flow->coordinator()->popups());
    d->BackgroundShadow = dialog->AddComponent<RoundedRect>(Color{0, 0, 0, 0}, 0);
    dialog->SetActive(true);
    scene.Run(0.5);
    scene.stage->onBack();
    scene.Run(0.5);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(scene.View(), SceneType::GamePlay);
    // With the dialog gone, the same key now reaches the play view and leads home.
    scene.stage->onBack();
    scene.Run(0.2);
    EXPECT_EQ(scene.View(), SceneType::Home);
}

TEST(SceneFlowTest, BackDoesNothingOnceTheLastWordIsFoundNorOnTheCompletionView) {
    PlayScene scene;
    scene.Boot(kPack, 3, 3);
    scene.SwipeWord("SOUL");
    scene.Run(1.0);
    scene.SwipeWord("PATHS");
    // Pressed with no frame run since the swipe, then again 0.3 s later, so two moments before the
    // completion view are covered.
    scene.stage->onBack();  // the letters are still flying
    scene.Run(0.3);
    scene.stage->onBack();
    EXPECT_EQ(scene.View(), SceneType::GamePlay);
    scene.Run(2.0);
    EXPECT_EQ(scene.View(), SceneType::GameComplete);
    // The completion view is itself a switch. Waiting past the 0.7 s lock shows that the view
    // ignores the key, not merely that the key is locked.
    scene.Run(1.0);
    scene.stage->onBack();
    scene.Run(0.5);
    EXPECT_EQ(scene.View(), SceneType::GameComplete);
}

TEST(SceneFlowTest, BackOnHomeQuitsUnlessASwitchJustHappened) {
    PlayScene scene;
    scene.BootHome(kPack, 1, 1);
    int quits = 0;
    auto sub = scene.stage->onQuit.Subscribe([&] { ++quits; });
    // Lets the key lock of the boot's switch to home run out; otherwise the press would not quit.
    scene.Run(1.0);
    scene.stage->onBack();
    EXPECT_EQ(quits, 1);
    // Home's own guard: a switch under way blocks its quit even when the key is free.
    Scenes(scene).isChangingScene = true;
    scene.flow->application()->EnableEscape();
    scene.stage->onBack();
    EXPECT_EQ(quits, 1);
}

TEST(SceneFlowTest, PresentingTheShownViewAgainLogsAndReplaysItsEntrance) {
    PlayScene scene;
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    EventRecorder events;
    // Both events share one recorder, so a change raised beside the entrance would show in the
    // same log.
    events.Watch(scene.flow->scenes()->onPresentingSceneChange, "change");
    events.Watch(HomeViewController::Instance->onViewWillAppear, "homeAppears");
    test::LogCapture log;
    Scenes(scene).SwitchToHomeScene();
    scene.Run(0.2);
    EXPECT_EQ(log.Count("you're attempt getting into the same scene twice"), 1);
    EXPECT_EQ(events.log(), (std::vector<std::string>{"homeAppears()"}));
    EXPECT_EQ(scene.View(), SceneType::Home);
}

TEST(SceneFlowTest, SharedButtonsSlideWithTheScreens) {
    PlayScene scene;
    // A new player past the first level's lesson: the power-up lessons are still to come.
    scene.lessons = true;
    // Set before the boot so that level 1 counts as visited. Its lesson would otherwise come up in
    // the play view and hold the chapter button that is pressed at the end.
    scene.prefs.SetInt("First_Play_Level_1", 1);
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    auto* c = scene.flow->coordinator();
    // Spells the entered buttons as their indices in rising order, skipping empty slots: "013"
    // means 0, 1 and 3. The result is unambiguous only while indices have one digit.
    auto entered = [&] {
        std::string s;
        for (int i = 0; i < UIViewController::kButtonCount; ++i)
            if (auto* b = c->ButtonAt(i); b && b->didEnter) s += std::to_string(i);
        return s;
    };
    EXPECT_EQ(entered(), "013") << "home: settings, chapters and coins";
    ASSERT_TRUE(scene.Press("ChaptersButton"));
    scene.Run(1.0);
    EXPECT_EQ(scene.View(), SceneType::ChapterSelect);
    EXPECT_EQ(entered(), "23") << "settings and the chapter button go, back comes, the coins stay";
    scene.stage->onBack();
    scene.Run(1.0);
    ASSERT_TRUE(scene.Press("PlayButton"));
    scene.Run(1.0);
    EXPECT_EQ(entered(), "1234568") << "the play view's buttons, and the bonus words on the newest level";
    // didEnter tells only that a button slid in; the probe tells whether it is visible, so both
    // are checked.
    const auto names = ButtonNames(scene);
    EXPECT_TRUE(Has(names, "BackButton") && Has(names, "ChaptersButton"))
        << "both on screen and taking touches";
    EXPECT_TRUE(Has(names, "BonusWordButton"));
    for (const char* lesson : {"ShuffleButton", "HintButton", "FanButton"})
        EXPECT_FALSE(Has(names, lesson)) << lesson << " waits for its level's lesson on level 1";
    ASSERT_TRUE(scene.Press("ChaptersButton"));
    scene.Run(1.0);
    EXPECT_EQ(scene.View(), SceneType::ChapterSelect) << "the play view's chapter button";
}

TEST(SceneFlowTest, ThePlayButtonNamesTheLevelAndAnswersOneTapAVisit) {
    PlayScene scene;
    scene.BootHome(kPack, 1, 2);
    scene.Run(1.0);
    // Reads the label anew on each call. A renamed node on this path would crash the test rather
    // than fail it.
    auto caption = [] {
        return HomeViewController::Instance->node()->Find("PlayButton/Caption")->GetComponent<Text>()->text();
    };
    EXPECT_EQ(caption(), "PLAY");
    EventRecorder events;
    events.Watch(Scenes(scene).onPresentingSceneChange, "change");
    // A double tap: both taps land in the same frame, before the screen starts to leave. The
    // second would present the play view again over itself (and log the attempt).
    std::vector<std::string> errors;
    // Keeps the error lines as copies, since the sink is handed only a view of each, and remembers
    // the old sink to put back.
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
        if (level >= LogLevel::Error) errors.emplace_back(line);
    });
    float x = 0, y = 0;
    std::string why;
    ASSERT_TRUE(scene.probe().ButtonCentre("PlayButton", x, y, why)) << why;
    const Vec2 at = scene.stage->OutputToWorld({x, y});
    // Nothing runs between the four queued events, so the next frame receives both taps. A Run
    // between them would let the first tap's switch begin and test something else.
    for (int tap = 0; tap < 2; ++tap) {
        scene.stage->QueuePointer(InputEvent::Type::PointerDown, 0, at);
        scene.stage->QueuePointer(InputEvent::Type::PointerUp, 0, at);
    }
    scene.Run(1.0);
    // The temporary sink refers to the local list, so it must be replaced before that list goes.
    SetLogSink(previous);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"change(Home, GamePlay)"}));
    EXPECT_EQ(scene.CurrentOrder(), 2) << "the newest unlocked level";
    EXPECT_FALSE(scene.stores->data().NeverPlayBefore());
    scene.stage->onBack();
    scene.Run(1.0);
    EXPECT_EQ(caption(), "Level 2");

    // Every level done: the play button opens the chapters instead.
    scene.stores->data().MarkAllLevelsComplete();
    // The preferences belong to the fixture and outlive the game, so the completed levels are
    // still known to the new boot.
    scene.Shutdown();
    scene.BootHome(kPack, 1, 3);
    scene.Run(1.0);
    ASSERT_TRUE(scene.Press("PlayButton"));
    scene.Run(0.2);
    EXPECT_EQ(scene.View(), SceneType::ChapterSelect);
}

// Records the interstitials the application controller asks for.
class RecordingAds : public AdPolicy {
  public:
    bool ShouldShowBannerAD() const override { return false; }
    float UIBannerAdHeight() const override { return 0; }
    void TryShowInterstitalAD() override { ++interstitials; }
    // Counts requests made by the controller; no ad is shown.
    int interstitials = 0;
};

TEST(SceneFlowTest, PauseAndResumeDuringAWordFlightLoseNothing) {
    PlayScene scene;
    scene.Boot(kPack, 1, 1);
    scene.SwipeWord("LORD");  // the letters take off
    // True because no frame has run since the swipe, which leaves the letters in the air for the
    // pause and the refused switch.
    EXPECT_TRUE(Scenes(scene).isWordFlying);
    scene.stage->onPause();
    Scenes(scene).SwitchToHomeScene();
    EXPECT_EQ(scene.View(), SceneType::GamePlay) << "no switch while a word is in the air";
    scene.stage->onResume();
    scene.Run(1.5);
    EXPECT_FALSE(Scenes(scene).isWordFlying);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"LORD"}));
    EXPECT_EQ(scene.prefs.GetString(GameData::MatchedWordKey()), "LORD");
    // The same call that was refused in flight now succeeds, which ties the refusal to the flying
    // word. The view changes at once, without a Run.
    Scenes(scene).SwitchToHomeScene();
    EXPECT_EQ(scene.View(), SceneType::Home);
}

TEST(SceneFlowTest, OnlyALaterReturnNotCausedByAnAdShowsAnInterstitial) {
    PlayScene scene;
    scene.BootHome(kPack, 1, 1);
    // Declared before the controller that holds its address, so it outlives it.
    RecordingAds ads;
    ApplicationController controller(*scene.flow->scenes(), scene.flow->coordinator()->popups(),
                                     scene.flow->backKey(), scene.stores->config(), {&ads, nullptr});
    // Called directly on a fresh controller, so its first return is counted from here and not from
    // the boot.
    controller.OnResume();
    EXPECT_EQ(ads.interstitials, 0) << "the first return after start";
    controller.applicationPauseByAd = true;
    controller.OnResume();
    EXPECT_EQ(ads.interstitials, 0) << "the return from an ad";
    // The flag covers a single return: the resume that skips the ad also clears it, so the next
    // one asks for an interstitial.
    EXPECT_FALSE(controller.applicationPauseByAd);
    controller.OnResume();
    EXPECT_EQ(ads.interstitials, 1);
}

}  // namespace
}  // namespace wl
