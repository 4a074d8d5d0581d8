// The services around the game: the music and its switch, the daily notification's schedule, the
// usage events with their names and values, and the store link.
#include <gtest/gtest.h>

#include <memory>

#include "base/LanguageService.h"
#include "content/ChapterData.h"
#include "content/ContentStores.h"
#include "content/GUIStatisticalData.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/GameSetting.h"
#include "content/LevelData.h"
#include "engine/Stage.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/testing/BoxGlyphRasterizer.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/MemoryPrefStore.h"
#include "platform/testing/NullRenderer.h"
#include "platform/testing/RecordingAudio.h"
#include "platform/testing/RecordingServices.h"
#include "platform/testing/ScriptedHttp.h"
#include "services/AccessNotification.h"
#include "services/BGMControl.h"
#include "services/FlurryManager.h"
#include "services/InviteToStore.h"

namespace wl {
namespace {

// The content stores on the doubles, with two languages and a pack of `levels` levels.
class ServicesTest : public ::testing::Test {
  protected:
    ServicesTest() {
        // Collects every log line for the tests to count. The sink that was in place is kept and
        // put back by the destructor.
        quiet_ = SetLogSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
        // The assets are in place before the stage and the stores are created, so whatever reads
        // them at start-up finds them.
        files.SetAsset("LocalizationConfig.json", R"({"EN": "English", "DE": "Deutsch"})");
        files.SetAsset("Localization/English/Notification.json",
                       R"({"NotificationContent1": "It's official!\n Your daily gift has arrived!"})");
        files.SetAsset("Localization/Deutsch/Notification.json",
                       R"({"NotificationContent1": "Dein Geschenk!"})");
        files.SetAsset("AudioClip/background_music.ogg", "music bytes");
        // Platform holds plain pointers to the fixture's doubles, so all of them are set before
        // the stage and the stores receive it.
        platform.renderer = &renderer;
        platform.glyphs = &glyphs;
        platform.audio = &audio;
        platform.prefs = &prefs;
        platform.http = &http;
        platform.files = &files;
        platform.clock = &clock;
        stage = std::make_unique<Stage>(platform);
        stores = std::make_unique<ContentStores>(platform, stage->timers());
        std::string pack;
        // 200 levels are enough to reach order 190, where the third group of the analytics test
        // begins.
        for (int i = 1; i <= 200; ++i) pack += "Psalm 1:" + std::to_string(i) + "#The LORD is good.#LORD\n";
        stores->levels().BuildFromText(pack);
        stores->Start();
        stores->chapters().BuildFromText(
            R"([{"package_name":"Test","chapters":[{"name":"Psalms","levels":200,"digit_color":"ffffff","fill_color":"3da35d","bgimg":"meadow"}]}])",
            200);
    }
    ~ServicesTest() override {
        // The stores use the stage's timers and go first. The log sink is restored last, so lines
        // written during the teardown still reach `log`, and afterwards no sink refers to this
        // fixture.
        stores.reset();
        stage.reset();
        SetLogSink(quiet_);
    }
    // Counts lines, not occurrences: a line that contains the text twice adds one.
    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& l : log) n += l.find(part) != std::string::npos;
        return n;
    }
    int MusicCalls(RecordingAudio::Call::Kind kind) const {
        int n = 0;
        for (const auto& c : audio.Calls()) n += c.kind == kind;
        return n;
    }

    MemoryFiles files;
    MemoryPrefStore prefs;
    ManualClock clock;
    ScriptedHttp http;
    RecordingAudio audio;
    NullRenderer renderer{1080, 1920};
    BoxGlyphRasterizer glyphs;
    Platform platform;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<ContentStores> stores;
    std::vector<std::string> log;

  private:
    LogSink quiet_;
};

using Kind = RecordingAudio::Call::Kind;

TEST_F(ServicesTest, TheMusicFollowsItsSwitchWhilePlayingAndNotTheSoundSwitch) {
    GameSetting& settings = stores->settings();
    // The pause and resume events are passed in here, so the music control can follow the stage
    // into the background; the next test leaves them out.
    BGMControl music(stage->resources(), audio, settings, &stage->onPause, &stage->onResume);
    music.Start();
    // Asserted rather than expected, because the lines below index the first call.
    ASSERT_EQ(audio.Calls().size(), 1u);
    EXPECT_EQ(audio.Calls()[0].kind, Kind::PlayMusic);
    EXPECT_EQ(audio.Calls()[0].clip, "AudioClip/background_music");
    EXPECT_TRUE(audio.Calls()[0].loop);
    EXPECT_EQ(audio.MusicPlaying(), "AudioClip/background_music");

    settings.SetSoundOn(false);  // effects only
    // The sound switch adds no call at all, neither a stop nor a restart.
    EXPECT_EQ(audio.Calls().size(), 1u);
    settings.SetMusicOn(false);  // while it plays
    EXPECT_EQ(MusicCalls(Kind::StopMusic), 1);
    EXPECT_EQ(audio.MusicPlaying(), "");
    settings.SetMusicOn(false);  // already silent: nothing to stop
    EXPECT_EQ(MusicCalls(Kind::StopMusic), 1);
    settings.SetMusicOn(true);
    settings.SetMusicOn(true);  // on again: from the start each time
    // One play from Start and one from each of the two switches to on, the second although music
    // was already playing.
    EXPECT_EQ(MusicCalls(Kind::PlayMusic), 3);
    EXPECT_TRUE(music.playing());

    stage->onPause();
    EXPECT_TRUE(audio.Paused()) << "the background pauses all sound";
    stage->onResume();
    EXPECT_FALSE(audio.Paused());
}

TEST_F(ServicesTest, MusicSwitchedOffAtStartOrMissingPlaysNothing) {
    stores->settings().SetMusicOn(false);
    {
        // The block ends the first control's life before the switch is turned on again, which
        // checks that a destroyed control no longer reacts to the settings.
        BGMControl music(stage->resources(), audio, stores->settings());
        music.Start();
        EXPECT_TRUE(audio.Calls().empty());
    }
    stores->settings().SetMusicOn(true);  // nobody listens any more
    EXPECT_TRUE(audio.Calls().empty());

    files.RemoveAsset("AudioClip/background_music.ogg");
    // A separate Resources is used instead of the stage's, so no clip that was loaded earlier can
    // stand in for the removed file.
    Resources fresh(&files, nullptr, nullptr, &audio);
    BGMControl music(fresh, audio, stores->settings());
    music.Start();
    EXPECT_TRUE(audio.Calls().empty());
    // Having started without a clip, the control must not claim to be playing, even though the
    // switch is on.
    EXPECT_FALSE(music.playing());
    EXPECT_EQ(Count("background_music"), 1) << "one line for the missing file";
}

// A local time, the day count passed to InviteDelayMs and the expected delay in whole seconds.
struct ScheduleCase {
    LocalDateTime now;
    int afterDay;
    int64_t expectSeconds;
};

TEST_F(ServicesTest, TheInviteComesAtTheNextEightInTheEveningAcrossMidnightAndMonths) {
    // Local time is two hours ahead of UTC, so a schedule worked out in UTC would fail: 19:59 here
    // is 17:59 UTC, and the first case would give 7260 s instead of 60.
    clock.SetUtcOffsetSeconds(2 * 3600);
    // The delay runs to the next local 20:00 plus (afterDay - 1) days. From 23:30 that is 20 h 30
    // min, or 73800 s; with afterDay = 3 at 19:59 it is 60 s plus two days. On 28 February 2024 at
    // 21:00 the target is the 29th, 23 hours away.
    const ScheduleCase cases[] = {
        {{2024, 5, 1, 19, 59, 0}, 1, 60},                  // the same evening
        {{2024, 5, 1, 20, 0, 0}, 1, 24 * 3600},            // from 20:00 on: tomorrow
        {{2024, 5, 1, 23, 30, 0}, 1, 20 * 3600 + 1800},    // before midnight
        {{2024, 5, 2, 0, 30, 0}, 1, 19 * 3600 + 1800},     // after midnight: that day's evening
        {{2024, 5, 1, 19, 59, 0}, 3, 2 * 86400 + 60},      // two days after the next 20:00
        {{2024, 12, 31, 23, 30, 0}, 1, 20 * 3600 + 1800},  // into the new year
        {{2024, 2, 28, 21, 0, 0}, 1, 23 * 3600},           // the leap day
        {{2024, 5, 1, 12, 0, 0, 500}, 1, 8 * 3600 - 1},    // rounded down to the millisecond
    };
    for (const ScheduleCase& c : cases) {
        clock.SetLocalNow(c.now);
        const int64_t ms = AccessNotification::InviteDelayMs(clock, clock.NowUnixMs(), c.afterDay);
        // Integer division drops the fraction: at 12:00:00.500 the delay is 28799500 ms, which
        // gives 28799 s, one less than eight hours.
        EXPECT_EQ(ms / 1000, c.expectSeconds) << c.now.month << "/" << c.now.day << " " << c.now.hour << ":"
                                              << c.now.minute << " after " << c.afterDay;
    }
}

TEST_F(ServicesTest, TheInviteReplacesTheStoredOneFollowsItsSwitchAndTheLanguage) {
    RecordingNotifications notes;
    // Kept as a reference, because the test changes the same configuration again after the invite
    // has been built.
    GameConfig& config = stores->config();
    config.Notifications = {{1, ""}};
    AccessNotification invite(notes, clock, prefs, stores->settings(), config, stores->language(), "Wordlamp",
                              "io.github.wordlamp.Wordlamp");
    clock.SetLocalNow({2024, 5, 1, 19, 0, 0});
    invite.UpdateTasks();
    ASSERT_EQ(notes.live.size(), 1u);
    EXPECT_EQ(notes.live[0].request.title, "Wordlamp");
    EXPECT_EQ(notes.live[0].request.text, "It's official!\n Your daily gift has arrived!");
    // From 19:00 to 20:00 is one hour, in milliseconds.
    EXPECT_EQ(notes.live[0].request.delayMs, 3'600'000);
    EXPECT_FLOAT_EQ(notes.live[0].request.green, 0.6f);
    // The id is stored in the preferences, which is how a later UpdateTasks finds the notification
    // it has to replace.
    EXPECT_EQ(prefs.GetInt(AccessNotification::key_invite_notification_id), notes.live[0].id);

    stores->language().SetCurrentLanguage(LanguageType::DE);
    // The new language shows only after this call, which cancels the stored notification and
    // schedules another with the text in that language.
    invite.UpdateTasks();
    ASSERT_EQ(notes.live.size(), 1u) << "the stored one is cancelled first";
    EXPECT_EQ(notes.cancelled, (std::vector<int>{1}));
    EXPECT_EQ(notes.live[0].request.text, "Dein Geschenk!");

    invite.CancelAll();  // back in the foreground
    EXPECT_TRUE(notes.live.empty());
    stores->settings().SetNotificaitonOn(false);
    // CancelAll has just emptied the list, so anything live after this call could only come from a
    // new schedule made in spite of the switch.
    invite.UpdateTasks();
    EXPECT_TRUE(notes.live.empty()) << "switched off: nothing scheduled";
    invite.CancelAll();
    // Both CancelAll calls went through, the second one with the switch off.
    EXPECT_EQ(notes.cancelAllCount, 2) << "earlier ones are still cancelled on return";

    // The switch goes back on before the list is cleared, so the empty list alone explains why
    // nothing is scheduled.
    stores->settings().SetNotificaitonOn(true);
    config.Notifications.clear();  // a configuration without one
    invite.UpdateTasks();
    EXPECT_TRUE(notes.live.empty());
}

TEST_F(ServicesTest, TheLaunchSnapshotAndTheLevelsPassedWithTheirGroups) {
    RecordingAnalytics sdk;
    // The stored values are set before the manager starts, since the launch events report them.
    stores->data().SetCoinBalance(12.5f);
    stores->data().SetHintTimes(3);
    stores->data().SetUnlockLevel(7);
    FlurryManager flurry(sdk, stage->timers(), stores->data(), stores->info(), stores->statistics(),
                         stores->language());
    flurry.Start();
    // 55 frames are about 0.92 s, just short of the delay; the ten that follow bring the total to
    // about 1.08 s, just past it.
    for (int i = 0; i < 55; ++i) stage->Frame(1.0 / 60);
    EXPECT_TRUE(sdk.events.empty()) << "not before a second has passed";
    for (int i = 0; i < 10; ++i) stage->Frame(1.0 / 60);
    // The order is checked as well, and the indexed expectations below depend on it.
    EXPECT_EQ(sdk.Names(), (std::vector<std::string>{"HintTimes", "Levels", "Days", "Coins"}));
    EXPECT_EQ(sdk.events[0].parameters, (std::map<std::string, std::string>{{"times", "3"}}));
    EXPECT_EQ(sdk.events[1].parameters, (std::map<std::string, std::string>{{"level", "7"}}));
    EXPECT_EQ(sdk.events[2].parameters, (std::map<std::string, std::string>{{"days", "0"}}));
    EXPECT_EQ(sdk.events[3].parameters, (std::map<std::string, std::string>{{"coin", "12.5"}}));
    stores->data().SetCoinBalance(250);
    // Reports the balance on demand, outside the launch events. A whole amount is written without
    // decimals, while 12.5 above keeps its fraction.
    flurry.ReportCoins();
    EXPECT_EQ(sdk.events.back().parameters.at("coin"), "250");

    // A completion reports the completed level: its order over 95 names the group.
    struct Passed {
        int order;
        const char* key;
    } passed[] = {{94, "group0"}, {95, "group1"}, {189, "group1"}, {190, "group2"}};
    // Both sides of each group limit are covered with integer division: 94 / 95 = 0, 95 / 95 = 1,
    // 189 / 95 = 1 and 190 / 95 = 2.
    for (const Passed& p : passed) {
        // Cleared in each round, so the size check proves that one completion sends exactly one
        // event.
        sdk.events.clear();
        stores->data().SetLastPlayingLevelOrder(p.order);
        stores->info().SelectLevel(p.order);
        // The manager is not called here: saving the completion in GameInfoHolder is what makes it
        // report the selected level.
        stores->info().saveCompletedLevelInfo();
        ASSERT_EQ(sdk.events.size(), 1u) << p.order;
        EXPECT_EQ(sdk.events[0].name, "LevelPassed_English");
        EXPECT_EQ(sdk.events[0].parameters,
                  (std::map<std::string, std::string>{{p.key, std::to_string(p.order)}}));
    }
    stores->language().SetCurrentLanguage(LanguageType::DE);
    sdk.events.clear();
    // Level 190 is still selected, so the same completion is saved again and only the language in
    // the event's name differs.
    stores->info().saveCompletedLevelInfo();
    ASSERT_EQ(sdk.events.size(), 1u);
    EXPECT_EQ(sdk.events[0].name, "LevelPassed_Deutsch");
}

// The rating is recorded only when the desktop answers that the page opened: a link that could
// not be opened, a refused address, or no way to open links at all leave the player unrated.
TEST_F(ServicesTest, TheStorePageIsRecordedOnlyWhenItOpened) {
    struct Case {
        bool opener, answer;
        const char* url;
        bool rated;
    };
    // One success and three different failures. In the third case the opener would answer yes, so
    // it is the address itself that keeps the rating from being recorded.
    for (const Case& c : {Case{true, true, "https://github.com/wordlamp/wordlamp", true},
                          Case{true, false, "https://github.com/wordlamp/wordlamp", false},
                          Case{true, true, "-no-scheme", false},
                          Case{false, true, "https://github.com/wordlamp/wordlamp", false}}) {
        SCOPED_TRACE(std::string(c.url) + (c.opener ? "" : " without an opener"));
        // All cases share one preference store, and the mark left by the successful first case
        // would otherwise make the others look rated.
        prefs.DeleteKey(InviteToStore::kRatedKey);
        RecordingUrlOpener urls;
        urls.answer = c.answer;
        // The null opener stands for a platform that has no way to open links.
        InviteToStore store(c.opener ? &urls : nullptr, prefs, c.url);
        store.rtUs();
        EXPECT_EQ(prefs.HasKey(InviteToStore::kRatedKey), c.rated);
        if (c.rated) {
            EXPECT_EQ(prefs.GetInt(InviteToStore::kRatedKey), 1);
            EXPECT_EQ(urls.urls, std::vector<std::string>{c.url});
        }
    }
    // The log gathers lines over the whole loop, so this is the sum of the three failing cases;
    // the successful one adds none.
    EXPECT_EQ(Count("store page"), 3) << "each failure is logged";
}

// An opener is available here, so the empty list of addresses shows that rtUs ended before asking
// it. The single log line tells this case apart from a page that failed to open.
TEST_F(ServicesTest, WithoutAStorePageNothingOpensAndNothingIsRecorded) {
    RecordingUrlOpener urls;
    InviteToStore store(&urls, prefs, "");
    store.rtUs();
    EXPECT_TRUE(urls.urls.empty());
    EXPECT_FALSE(prefs.HasKey(InviteToStore::kRatedKey));
    EXPECT_EQ(Count("names no store page"), 1);
}

}  // namespace
}  // namespace wl
