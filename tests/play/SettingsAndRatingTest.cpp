// The settings dialog, the rating view and what they lead to, on the real game: the switches
// through their buttons, the music while it plays, the feedback mail with its screenshot, the
// rating's outcomes by stars, the daily notification in the background, and the usage log across
// a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../platform/TempDir.h"
#include "PlayScene.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/GameSetting.h"
#include "engine/Node.h"
#include "platform/Log.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/RecordingServices.h"
#include "play/FeedbackMail.h"
#include "play/RateView.h"
#include "screens/UIViewController.h"
#include "shell/ApplicationSceneManager.h"
#include "uikit/GUIEventHandler.h"

namespace wl {
namespace {

using testing::PlayScene;
using Kind = RecordingAudio::Call::Kind;

const std::string& kPack = testing::kPsalm23ThreeLevels;

const std::string kStore = "https://example.org/wordlamp";

// A scene with the assets, settings and recording services these tests need. The constructor puts
// them in place but does not boot, so a test can still change the clock, the preferences or the
// services before the game starts.
class Services : public ::testing::Test {
  protected:
    Services() : capture(scene.files) {
        scene.files.SetAsset("AudioClip/background_music.ogg", "music");
        scene.files.SetAsset("AudioClip/click.wav", "clip");
        scene.files.SetAsset("LocalizationConfig.json", R"({"EN": "English", "DE": "Deutsch"})");
        scene.files.WriteData("settings.json", R"({"store_url": ")" + kStore +
                                                   R"(", "support_address": "help@wordlamp.example",
                                                   "product_name": "Wordlamp"})");
        scene.platform.urls = &urls;
        scene.platform.screenCapture = &capture;
        scene.platform.notifications = &notes;
    }
    // Each comparison adds 0 or 1, which counts the calls of one kind since the scene was made.
    int AudioCalls(Kind kind) const {
        int n = 0;
        for (const auto& c : scene.audio.Calls()) n += c.kind == kind;
        return n;
    }
    PresentingStack& popups() { return scene.flow->coordinator()->popups(); }
    UIViewController::Pages& pages() { return scene.flow->coordinator()->pages; }
    // Both halves must agree: exactly one of On and Off is active. A switch showing both, or a
    // missing one, is false for either value of on, so a false result does not mean the opposite
    // state.
    bool Shows(const char* switchNode, bool on) {
        Node* sw = pages().settingPage->Find(std::string("Card/Rows/List/") + switchNode);
        return sw && sw->Find("On")->activeSelf() == on && sw->Find("Off")->activeSelf() == !on;
    }
    // A failed ASSERT here leaves this helper and not the test that called it; the failure is
    // still recorded.
    void OpenSettings() {
        ASSERT_TRUE(scene.Press("SettingsButton"));
        scene.Run(0.5);
        ASSERT_EQ(popups().top(), pages().settingPage);
    }

    // Declared before capture, whose constructor takes the scene's files: members are built in the
    // order of declaration.
    PlayScene scene;
    RecordingUrlOpener urls;
    FakeScreenCapture capture;
    RecordingNotifications notes;
};

TEST_F(Services, TheSwitchesFlipTheSettingsAndShowOnlyWhatTheStoreSays) {
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    EXPECT_EQ(scene.audio.MusicPlaying(), "AudioClip/background_music") << "the music starts with the game";
    OpenSettings();
    GameSetting& settings = scene.stores->settings();
    EXPECT_TRUE(Shows("SoundRow/SoundSwitch", true) && Shows("MusicRow/MusicSwitch", true) &&
                Shows("NotificationRow/NotificationSwitch", true));

    ASSERT_TRUE(scene.Press("MusicSwitch"));  // while the music plays
    EXPECT_FALSE(settings.MusicOn());
    // The stop is counted as well as the setting read, because a flipped setting alone would not
    // prove the music went quiet.
    EXPECT_EQ(AudioCalls(Kind::StopMusic), 1);
    EXPECT_TRUE(Shows("MusicRow/MusicSwitch", false));
    ASSERT_TRUE(scene.Press("MusicSwitch"));
    EXPECT_EQ(scene.audio.MusicPlaying(), "AudioClip/background_music");
    EXPECT_EQ(AudioCalls(Kind::PlayMusic), 2) << "from the start again";
    EXPECT_EQ(scene.Sounds(), (std::vector<std::string>{"click", "click", "click"}))
        << "the gear and the two taps";

    // Two more taps, yet the count of sounds below stays at three: the tap that turns the sound
    // off is already silent itself.
    ASSERT_TRUE(scene.Press("SoundSwitch"));
    ASSERT_TRUE(scene.Press("NotificationSwitch"));
    EXPECT_FALSE(settings.SoundOn());
    EXPECT_FALSE(settings.NotificaitonOn());
    EXPECT_EQ(scene.prefs.GetInt("tarnwick_sound_setting"), 0);
    EXPECT_EQ(scene.Sounds().size(), 3u) << "with the sound off the switches are silent";
    EXPECT_TRUE(Shows("SoundRow/SoundSwitch", false) && Shows("NotificationRow/NotificationSwitch", false));
    settings.SetSoundOn(true);  // changed elsewhere: the switch follows the change event
    EXPECT_TRUE(Shows("SoundRow/SoundSwitch", true));

    scene.stage->onBack();
    scene.Run(0.5);
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(pages().settingPage->activeSelf());
    // The store now says off while the closed page still shows on. That stale picture is expected
    // here, and the next opening has to correct it.
    settings.SetSoundOn(false);  // closed: it no longer listens
    EXPECT_TRUE(Shows("SoundRow/SoundSwitch", true));
    OpenSettings();
    EXPECT_TRUE(Shows("SoundRow/SoundSwitch", false)) << "and reads the store when it opens";
}

// Turns %XX back into its byte, so "%28" becomes "(" and the index skips the two digits. A '%'
// with fewer than two characters after it is copied as it stands, and so is '+'.
std::string Decoded(const std::string& url) {
    std::string out;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size()) {
            out.push_back(static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(url[i]);
        }
    }
    return out;
}

TEST_F(Services, SupportTakesTheScreenshotThenOpensTheMail) {
    // The stored value tries to add mail fields of its own. The mail must report the code as
    // unknown, and no part of the value may reach the address.
    scene.prefs.SetString("countryCode", "US?cc=evil@x.example&body=spam");  // a store from before the check
    // An old picture under the same name: the mail must wait for the new one and not attach this
    // because the file exists.
    scene.files.WriteData("ScreenShot.png", "yesterday's picture");
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    OpenSettings();
    scene.ScrollToTheEnd();
    ASSERT_TRUE(scene.Press("SupportButton"));
    // No request after 0.3 s and one after 0.5 s, so the capture falls between the two checks.
    scene.Run(0.3);
    EXPECT_TRUE(capture.requests.empty()) << "the dialog leaves the picture first";
    scene.Run(0.2);
    ASSERT_EQ(capture.requests, (std::vector<std::string>{"/memory/data/ScreenShot.png"}));
    EXPECT_EQ(*scene.files.ReadData("ScreenShot.png"), "\x89PNG stand-in");
    scene.Run(0.1);
    ASSERT_EQ(urls.urls.size(), 1u);
    const std::string& url = urls.urls[0];
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test. Spaces and brackets in the subject are percent-encoded.
    EXPECT_EQ(url.rfind("mailto:help@wordlamp.example?subject=Game%20Support%20%28Wordlamp%29&body=", 0), 0u)
        << url;
    // The 6 is the length of "&body=", so decoding starts at the first character of the body.
    const std::string body = Decoded(url.substr(url.find("&body=") + 6));
    // Ten empty lines come ahead of the details, leaving the player room to write above them.
    const std::string tenBreaks = [] {
        std::string s;
        for (int i = 0; i < 10; ++i) s += "\r\n";
        return s;
    }();
    EXPECT_EQ(body.rfind(tenBreaks + "Please don't delete the important info below!\r\nVersion:", 0), 0u)
        << body;
    // The line breaks on both sides make each a whole-line match: "Level:1" would not be satisfied
    // by "Level:12".
    for (const char* line : {"\r\nResolution:1080 * 1920\r\n", "\r\nLanguage:English\r\n", "\r\nLevel:1\r\n",
                             "\r\nCode:unknown\r\n", "\r\nScreenshot:/memory/data/ScreenShot.png\r\n"})
        EXPECT_NE(body.find(line), std::string::npos) << line;
    EXPECT_EQ(url.find("cc=evil"), std::string::npos);
}

// Runs the mail alone, without a scene, with just the opener, the files and the product name
// filled in.
TEST(FeedbackMailTo, NoSupportAddressLeavesTheRecipientToThePlayerAndSaysWhy) {
    MemoryFiles files;
    files.WriteData("ScreenShot.png", "\x89PNG");
    RecordingUrlOpener opener;
    FeedbackMail::Deps deps;
    deps.urls = &opener;
    deps.files = &files;
    deps.productName = "Wordlamp";
    FeedbackMail mail(deps);
    std::vector<std::pair<LogLevel, std::string>> lines;
    auto previous = SetLogSink([&](LogLevel level, std::string_view l) { lines.emplace_back(level, l); });
    const bool sent = mail.Send(FeedbackMail::kRateLeadIn);
    // The old sink goes back before the first ASSERT. The lambda refers to a local vector, so an
    // early return with it still installed would leave the log writing to a dead object.
    SetLogSink(previous);
    ASSERT_TRUE(sent);
    ASSERT_EQ(opener.urls.size(), 1u);
    const std::string& url = opener.urls[0];
    EXPECT_EQ(url.rfind("mailto:?subject=Game%20Support%20%28Wordlamp%29&body=-_-%0D%0A", 0), 0u) << url;
    EXPECT_NE(Decoded(url).find("\r\nScreenshot:/memory/data/ScreenShot.png\r\n"), std::string::npos) << url;
    // One line exactly: the missing address is reported once, and nothing else is logged on the
    // way.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Warning);
    EXPECT_NE(lines[0].second.find("no support address"), std::string::npos) << lines[0].second;
}

struct RateCase {
    int stars;  // 0: none picked
    bool rated, mail, store;
};

TEST_F(Services, TheStarsDecideBetweenTheStorePageAndTheMail) {
    // The border lies between 4 and 5 stars: up to 4 leads to the mail, 5 to the store page.
    const RateCase cases[] = {
        {1, true, true, false}, {3, true, true, false}, {4, true, true, false}, {5, true, false, true}};
    for (const RateCase& c : cases) {
        // Each case gets its own game, because a rating is remembered and would carry over into
        // the next one. These locals stand in for the fixture's scene and services.
        PlayScene s;
        RecordingUrlOpener opener;
        FakeScreenCapture shots(s.files);
        s.files.WriteData("settings.json", R"({"store_url": ")" + kStore + R"("})");
        s.platform.urls = &opener;
        s.platform.screenCapture = &shots;
        s.BootHome(kPack, 1, 1);
        s.Run(1.0);
        s.flow->hub().DisplayRateView();
        s.Run(0.5);
        Node* view = s.flow->coordinator()->pages.rateView;
        ASSERT_EQ(s.flow->coordinator()->popups().top(), view);
        ASSERT_TRUE(s.Press("Star_" + std::to_string(c.stars)));
        ASSERT_TRUE(s.Press("SubmitButton"));
        s.Run(0.5);
        EXPECT_EQ(s.stores->data().isRated(), c.rated) << c.stars;
        EXPECT_EQ(!shots.requests.empty(), c.mail) << c.stars;
        // Asking for exactly one address catches a game that opens both the mail and the store
        // page.
        const bool mailed = opener.urls.size() == 1 && opener.urls[0].rfind("mailto:", 0) == 0;
        EXPECT_EQ(mailed, c.mail) << c.stars;
        if (mailed) {
            EXPECT_NE(opener.urls[0].find("&body=-_-%0D%0A%0D%0A"), std::string::npos)
                << "the rating's lead-in";
        }
        EXPECT_EQ(opener.urls == std::vector<std::string>{kStore}, c.store) << c.stars;
        // The player counts as rated in each of these cases, but this key appears just for the one
        // that goes to the store.
        EXPECT_EQ(s.prefs.HasKey("rted"), c.store);
        EXPECT_FALSE(view->activeSelf()) << c.stars;
        EXPECT_TRUE(s.flow->coordinator()->popups().empty());
    }
}

TEST_F(Services, SubmittingWithoutAStarShakesAtMostOnceHalfASecond) {
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    scene.flow->hub().DisplayRateView();
    scene.Run(0.5);
    auto* view = pages().rateView->GetComponent<RateView>();
    // Index 4 is the last of the five stars, so its shake stands for the whole row.
    Node* lastShake = view->starRotationController[4];
    ASSERT_TRUE(scene.Press("SubmitButton"));
    EXPECT_TRUE(lastShake->activeSelf());
    scene.Run(0.3);
    ASSERT_TRUE(scene.Press("SubmitButton"));  // while it shakes: nothing new
    // 0.3 + 0.25 = 0.55 s since the first press, past its half second. Had the second press
    // restarted the shake, it would run until 0.8 s and still be active here.
    scene.Run(0.25);
    EXPECT_FALSE(lastShake->activeSelf()) << "the first shake's half second, not extended";
    EXPECT_TRUE(pages().rateView->activeSelf());
    EXPECT_FALSE(scene.stores->data().isRated());
    EXPECT_TRUE(urls.urls.empty());
    // Closing without rating leaves the player unrated.
    ASSERT_TRUE(scene.Press("RateCloseButton"));
    EXPECT_FALSE(pages().rateView->activeSelf());
    EXPECT_FALSE(scene.stores->data().isRated());
}

TEST_F(Services, AScreenshotThatNeverComesEndsTheWaitWithoutAMail) {
    std::vector<std::string> lines;
    auto previous = SetLogSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    // The capture is made to fail, so the picture the mail waits for never arrives.
    capture.mode = FakeScreenCapture::Mode::Failing;
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    scene.flow->hub().DisplayRateView();
    scene.Run(0.5);
    ASSERT_TRUE(scene.Press("Star_2"));
    ASSERT_TRUE(scene.Press("SubmitButton"));
    scene.Run(0.5);
    Node* wait = pages().rateView->Find("WaitASecond");
    EXPECT_TRUE(wait->activeSelf()) << "the player is asked to wait";
    EXPECT_TRUE(pages().rateView->activeSelf());
    // By 5.5 s after the submit the view must have given up: it closes itself, opens no address
    // and logs the reason.
    scene.Run(5.0);
    SetLogSink(previous);
    EXPECT_FALSE(pages().rateView->activeSelf());
    EXPECT_TRUE(urls.urls.empty());
    // The rating is kept apart from the mail, so a failed screenshot does not have the player
    // asked as if nothing was submitted.
    EXPECT_TRUE(scene.stores->data().isRated()) << "the rating itself counted";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("screenshot was not written") != l.npos;
    }));
}

TEST_F(Services, TheInviteIsScheduledInTheBackgroundAndCancelledOnReturn) {
    // At 18:30 local time the expected delay of 90 minutes, 5,400,000 ms, puts the invite at
    // 20:00. A fixed clock keeps that number exact.
    scene.clock.SetLocalNow({2024, 5, 1, 18, 30, 0});
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    scene.stores->config().Notifications = {{1, ""}};
    scene.stage->onPause();
    ASSERT_EQ(notes.live.size(), 1u);
    EXPECT_EQ(notes.live[0].request.title, "Wordlamp");
    EXPECT_EQ(notes.live[0].request.delayMs, 90 * 60 * 1000);
    scene.stage->onResume();
    EXPECT_TRUE(notes.live.empty());

    OpenSettings();
    ASSERT_TRUE(scene.Press("NotificationSwitch"));
    scene.stage->onPause();
    EXPECT_TRUE(notes.live.empty()) << "switched off";
    scene.stage->onResume();
    // The count covers the whole test: two returns, with the switch turned off in between, come to
    // two cancels. The second one happens although nothing was scheduled.
    EXPECT_EQ(notes.cancelAllCount, 2);
}

// The game's own quit (back on home) schedules the invite as the background does, so the desktop
// can hand it over to what outlives the game; switching windows meanwhile hands nothing over.
TEST_F(Services, TheGamesQuitSchedulesTheInviteAndOnlyTheQuit) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        PlayScene scene;
        RecordingNotifications notes;
        scene.platform.notifications = &notes;
        scene.clock.SetLocalNow({2024, 5, 1, 18, 30, 0});
        scene.BootHome(kPack, 1, 1);
        scene.Run(1.0);
        scene.stores->config().Notifications = {{1, ""}};
        scene.stores->settings().SetNotificaitonOn(on);
        // A pause and return come first and must leave nothing live, so an invite found after the
        // quit can have come from the quit alone.
        scene.stage->onPause();
        scene.stage->onResume();
        EXPECT_TRUE(notes.live.empty());
        bool quit = false;
        Subscription quitSub = scene.stage->onQuit.Subscribe([&] { quit = true; });
        scene.stage->onBack();  // back on home closes the game
        scene.Run(0.5);
        // Without a quit the switched-off case would pass for the wrong reason, as nothing would
        // have tried to schedule.
        ASSERT_TRUE(quit);
        if (on) {
            ASSERT_EQ(notes.live.size(), 1u);
            EXPECT_EQ(notes.live[0].request.delayMs, 90 * 60 * 1000);
        } else {
            EXPECT_TRUE(notes.live.empty()) << "switched off";
        }
    }
}

// The log holds one JSON object a line. The file is read afresh on each call, and a line that does
// not parse throws, which fails the test.
std::vector<nlohmann::json> LogLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(test::ReadFileBytes(path));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST_F(Services, TheUsageLogSpansARestartWithTheFunnelOnlyOnce) {
    test::TempDir dir;
    AnalyticsLog log(dir.Path(), scene.clock);
    // Set before the first boot, so the events of loading are caught as well.
    scene.platform.analytics = &log;
    scene.Boot(kPack, 1, 1);
    for (const char* w : {"LORD", "SHEPHERD", "WANT"}) {
        scene.SwipeWord(w);
        scene.Run(1.0);
    }
    scene.Run(1.0);
    ASSERT_EQ(scene.View(), SceneType::GameComplete);
    // Shutting down and booting the same scene keeps its preferences and files, as a restart on a
    // device does. The log object stays too, so both launches write to one file.
    scene.Shutdown();
    scene.Boot(kPack, 2, 2);

    std::vector<std::string> names;
    for (const auto& j : LogLines(dir / AnalyticsLog::kFileName)) names.push_back(j["event"]);
    // The first eight events belong to the first launch, the last four to the second. PageLoading,
    // PageHome and PageGame do not come again, while the snapshot from HintTimes to Coins does.
    const std::vector<std::string> expected = {"PageLoading", "PageHome", "HintTimes", "Levels",
                                               "Days",        "Coins",    "PageGame",  "LevelPassed_English",
                                               "HintTimes",   "Levels",   "Days",      "Coins"};
    EXPECT_EQ(names, expected);
    const auto lines = LogLines(dir / AnalyticsLog::kFileName);
    // Counting from 0, entry 7 is the LevelPassed_English of the first launch and entry 9 the
    // Levels of the second, so these positions depend on the order checked above.
    EXPECT_EQ(lines[7]["parameters"], nlohmann::json({{"group0", "1"}}));
    EXPECT_EQ(lines[9]["parameters"], nlohmann::json({{"level", "2"}})) << "the second launch's snapshot";
}

}  // namespace
}  // namespace wl
