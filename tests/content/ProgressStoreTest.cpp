// The player's progress on the real SQLite store in a scratch folder: defaults, the unlock rule,
// combos, list and date codings, the half-price period across launches, per-language keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "base/LanguageService.h"
#include "content/ChapterData.h"
#include "content/GUIPrefs.h"
#include "content/GUIStatisticalData.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/GameSetting.h"
#include "content/LevelData.h"
#include "content/PlayerCoinManager.h"
#include "engine/Timers.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/SqlitePrefStore.h"
#include "platform/testing/ScriptedHttp.h"

namespace wl {
namespace {

using test::MakeZip;

// One launch of the game on the store in `dir`: the stores progress needs, ready to play.
struct Launch {
    // Builds the objects in order of need, as each one takes those made before it. Init comes
    // before the levels and chapters are made, and the chapters are started before the game data
    // that was given them.
    Launch(const std::string& dir, MemoryFiles& files, ManualClock& clock) : prefs(dir), timers(frame) {
        language = std::make_unique<LanguageService>(files, prefs);
        // The sources are left empty, so the values the tests count on come from the packed
        // ws_config.json.
        config = std::make_unique<GameConfig>(files, prefs, http, timers, ConfigSources{});
        config->Init();
        levels = std::make_unique<LevelData>(files, *language);
        chapters = std::make_unique<ChapterData>(files, *language, *levels);
        data = std::make_unique<GameData>(prefs, clock, timers, *language, *config, *chapters);
        coins = std::make_unique<PlayerCoinManager>(*data, *config);
        chapters->Start();
        data->Start();
    }
    // Takes the objects down in the reverse order of their making, so that none outlives one it
    // was given. The preferences, timers and frame clock are plain members and go after all of
    // them.
    ~Launch() {
        coins.reset();
        data.reset();
        chapters.reset();
        levels.reset();
        config.reset();
        language.reset();
    }
    // Runs the frame timers for `seconds` of game time, with the wall clock moving along.
    void Run(ManualClock& clock, double seconds) {
        // Small steps let a timer fire about when it is due instead of once after a long jump.
        // Both clocks move before Tick, so callbacks see the new frame time and the new wall time
        // together: 1.2 seconds are about 24 ticks of 50 ms.
        for (double t = 0; t < seconds; t += 0.05) {
            frame.Advance(0.05);
            clock.AdvanceMs(50);
            timers.Tick();
        }
    }
    SqlitePrefStore prefs;
    ScriptedHttp http;
    // Has to stand before timers: members are built in the order of declaration, and timers is
    // constructed from this clock.
    FrameClock frame;
    Timers timers;
    std::unique_ptr<LanguageService> language;
    std::unique_ptr<GameConfig> config;
    std::unique_ptr<LevelData> levels;
    std::unique_ptr<ChapterData> chapters;
    std::unique_ptr<GameData> data;
    std::unique_ptr<PlayerCoinManager> coins;
};

// The folder, the files and the wall clock belong to the fixture and outlive a launch, so a
// restart is a second Start() on the same folder, and what is still known then came from the
// store. Tests that restart close the first launch in a block of its own and may move the clock
// before the next.
class Progress : public ::testing::Test {
  protected:
    Progress() {
        test::AddLocalization(files);
        std::string pack;
        for (int i = 1; i <= 20; ++i) pack += "Book 1:" + std::to_string(i) + "#p#w\n";
        files.SetAsset("Data/Bible/bible_level_en.bytes", MakeZip({{"bible_level_en.txt", pack}}));
        // One chapter of 20 levels, matching the 20 lines of the pack above. The same catalogue
        // serves English and German, so a language switch keeps the level range.
        std::string catalogue = R"([{"package_name":"C","chapters":[{"name":"S","levels":20}]}])";
        files.SetAsset("Data/chapters.bytes",
                       MakeZip({{"chapters_en.json", catalogue}, {"chapters_de.json", catalogue}}));
        // The coin and combo tests below get their numbers from here. init_coins is a string while
        // the other amounts are numbers, so the reader has to accept both forms.
        files.SetAsset("Data/ws_config.json",
                       R"({"init_coins":"200","hint_coins":20,"fan_coins":30,"bonus_coins":2,
                           "video_reward_coins":25,"chapter_reward_coins":50,"brilliance_number":[1,2,3],
                           "daily_reward":[{"type":"coins","count":5,"prob":1}],"notification":[{"after_day":1}]})");
    }
    std::unique_ptr<Launch> Start() { return std::make_unique<Launch>(dir.path().string(), files, clock); }

    test::ScratchDir dir;
    MemoryFiles files;
    ManualClock clock{1767225600000};  // 2026-01-01 00:00 UTC
};

TEST_F(Progress, EmptyStoreDefaults) {
    auto run = Start();
    GameData& d = *run->data;
    // Must come before the first CoinBalance(), because that call creates the key.
    EXPECT_FALSE(run->prefs.HasKey("player_own_coins"));
    EXPECT_FLOAT_EQ(d.CoinBalance(), 200);
    EXPECT_TRUE(run->prefs.HasKey("player_own_coins"));  // the first read writes the start balance
    EXPECT_EQ(d.UnlockLevel(), 1);
    EXPECT_EQ(d.LastPlayingLevelOrder(), 1);
    EXPECT_TRUE(d.NeverPlayBefore());
    EXPECT_FALSE(d.isRated());
    EXPECT_EQ(d.CountryCode(), "unknown");
    EXPECT_EQ(d.CurrentView(), "Home");
    // The factor on the price of a hint: 1 is the full price, 0.5 the half-price period.
    EXPECT_FLOAT_EQ(d.HintCostMultiply(), 1);
    GameSetting settings(run->prefs);
    EXPECT_TRUE(settings.SoundOn());
    EXPECT_TRUE(settings.MusicOn());
    EXPECT_TRUE(settings.NotificaitonOn());
}

TEST_F(Progress, StartBalanceIsStoredOnlyOnceTheConfigurationIsRead) {
    SqlitePrefStore prefs(dir.path().string());
    ScriptedHttp http;
    FrameClock frame;
    Timers timers(frame);
    LanguageService language(files, prefs);
    // Init is deliberately not called yet; the stores are put together by hand because Launch
    // would do it at once.
    GameConfig config(files, prefs, http, timers, {});
    LevelData levels(files, language);
    ChapterData chapters(files, language, levels);
    GameData data(prefs, clock, timers, language, config, chapters);
    // The 0 is shown but must not be stored. If it were, the next read would find a balance of 0
    // and the player would never receive the 200.
    EXPECT_FLOAT_EQ(data.CoinBalance(), 0);
    EXPECT_FALSE(prefs.HasKey("player_own_coins"));
    config.Init();
    EXPECT_FLOAT_EQ(data.CoinBalance(), 200);
    EXPECT_TRUE(prefs.HasKey("player_own_coins"));
}

TEST_F(Progress, ValuesSurviveARestart) {
    {
        auto run = Start();
        run->data->SetCoinBalance(123.5f);
        run->data->SetLastPlayingLevelOrder(7);
        GameSetting(run->prefs).SetMusicOn(false);
    }
    auto again = Start();
    EXPECT_FLOAT_EQ(again->data->CoinBalance(), 123.5f);
    // Only the last played level was set to 7; the unlocked level rose along with it and was
    // stored too.
    EXPECT_EQ(again->data->UnlockLevel(), 7);
    EXPECT_FALSE(GameSetting(again->prefs).MusicOn());
}

TEST_F(Progress, UnlockRule) {
    auto run = Start();
    GameData& d = *run->data;
    int unlockEvents = 0;
    auto sub = d.onUnlockLevelChange.Subscribe([&] { ++unlockEvents; });
    // Each step gives the value written and the two values expected after it. The catalogue has 20
    // levels, so 20 is the highest order accepted and 21 is refused like 0 and -4.
    struct Step {
        int write, last, unlocked;
    } steps[] = {
        {3, 3, 3},    {5, 5, 5},  {2, 2, 5},   // replaying never lowers the unlocked level
        {0, 2, 5},    {-4, 2, 5}, {21, 2, 5},  // out of range: nothing changes
        {20, 20, 20},
    };
    for (const auto& s : steps) {
        d.SetLastPlayingLevelOrder(s.write);
        EXPECT_EQ(d.LastPlayingLevelOrder(), s.last) << s.write;
        EXPECT_EQ(d.UnlockLevel(), s.unlocked) << s.write;
    }
    // Only a rise is announced: to 3, to 5 and to 20. The replay of level 2 and the three refused
    // values stay silent.
    EXPECT_EQ(unlockEvents, 3);
}

TEST_F(Progress, ComboStepsAddTheirPoints) {
    auto run = Start();
    GameData& d = *run->data;
    // With the table {1, 2, 3} combo n earns entry n - 1, combos beyond the table earn its last
    // entry, and 0 earns nothing.
    struct Step {
        int combo, added;
    } steps[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {0, 0}};
    for (const auto& s : steps) {
        // Points add up over the steps, 1 + 2 + 3 + 3 + 3 = 12, so each step is measured as a
        // difference.
        int before = d.PlayingGameBrilliancePoint();
        d.SetPlayingGameCombos(s.combo);
        EXPECT_EQ(d.PlayingGameBrilliancePoint() - before, s.added) << "combo " << s.combo;
    }
    int points = d.PlayingGameBrilliancePoint();
    // No table at all (neither online nor packed): combos earn nothing instead of reading past it.
    std::vector<int> table = run->config->BrillianceNumbers;
    run->config->BrillianceNumbers.clear();
    d.SetPlayingGameCombos(2);
    EXPECT_EQ(d.PlayingGameBrilliancePoint(), points);
    run->config->BrillianceNumbers = table;
    // Moves the 12 points of the running game to the total, which was 0, and clears the running
    // points and the combo count. Without the clearing the next level would add them again.
    d.UpdateBrilliancePointAfterPlayingANewLevel();
    EXPECT_EQ(d.BrilliancePoint(), points);
    EXPECT_EQ(d.PlayingGameCombos(), 0);
    EXPECT_EQ(d.PlayingGameBrilliancePoint(), 0);
}

// An empty text gives an empty list, not a list with one empty word, while a comma at the end does
// give an empty last item. Both directions are checked because the lists have to come back as they
// were saved.
TEST(StringLists, JoinAndSplit) {
    struct Case {
        std::vector<std::string> list;
        std::string text;
    } cases[] = {{{}, ""}, {{"ONE"}, "ONE"}, {{"A", "B", "C"}, "A,B,C"}, {{"A", ""}, "A,"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameData::arrayToString(c.list), c.text);
        EXPECT_EQ(GameData::stringToList(c.text), c.list) << c.text;
    }
}

// The rows cover the turns of the 12-hour clock: hour 0 is 12 AM, hour 12 is 12 PM and hour 16 is
// 4 PM. Month, day and hour are written without a leading zero, minutes and seconds with one.
TEST(GUIPrefsDates, GeneralDatePattern) {
    struct Case {
        LocalDateTime t;
        const char* text;
    } cases[] = {
        {{2026, 12, 3, 16, 5, 6}, "12/3/2026 4:05:06 PM"},
        {{2026, 1, 31, 0, 0, 0}, "1/31/2026 12:00:00 AM"},
        {{2025, 7, 4, 12, 30, 59}, "7/4/2025 12:30:59 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GUIPrefs::FormatGeneralDate(c.t), c.text);
        auto back = GUIPrefs::ParseGeneralDate(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(std::make_tuple(back->year, back->month, back->day, back->hour, back->minute, back->second),
                  std::make_tuple(c.t.year, c.t.month, c.t.day, c.t.hour, c.t.minute, c.t.second));
    }
    // Refused are a month of 13, an hour of 13 even with PM, and a time without AM or PM, so a
    // damaged date gives no value instead of a wrong one.
    for (const char* bad :
         {"", "13/1/2026 1:00:00 PM", "1/1/2026 13:00:00 PM", "1/1/2026 1:00:00", "yesterday"})
        EXPECT_FALSE(GUIPrefs::ParseGeneralDate(bad)) << bad;
}

// A tick is 100 nanoseconds, so a day has 864000000000 of them. From year 1 to 1970 there are
// 719162 days, and the product is the constant below.
TEST(GUIPrefsDates, TicksCountFromYearOne) {
    EXPECT_EQ(GUIPrefs::Ticks({1, 1, 1, 0, 0, 0}), 0);
    // 1970-01-01 is 621355968000000000 ticks, as .NET counts them.
    EXPECT_EQ(GUIPrefs::Ticks({1970, 1, 1, 0, 0, 0}), 621355968000000000LL);
    // The last day of February in a common year, two seconds before midnight: an error in leap
    // years or in rounding would move it to another date.
    LocalDateTime t{2026, 2, 28, 23, 59, 58};
    LocalDateTime back = GUIPrefs::FromTicks(GUIPrefs::Ticks(t));
    EXPECT_EQ(std::make_tuple(back.year, back.month, back.day, back.hour, back.minute, back.second),
              std::make_tuple(2026, 2, 28, 23, 59, 58));
}

// A stored 2 reads as false because only 1 counts as true. The fallback value is used only when
// the key is absent.
TEST_F(Progress, BooleansAreOneExactly) {
    auto run = Start();
    run->prefs.SetInt("did_rate_flag", 2);
    EXPECT_FALSE(run->data->isRated());
    run->data->RateCompleted();
    EXPECT_EQ(run->prefs.GetInt("did_rate_flag"), 1);
    EXPECT_TRUE(GUIPrefs::GetBool(run->prefs, "absent", true));
}

TEST_F(Progress, HalfPriceResumesAfterARestart) {
    {
        auto run = Start();
        run->data->StartHalfPriceCountdown(600);
        EXPECT_FLOAT_EQ(run->data->HintCostMultiply(), 0.5f);
    }
    clock.AdvanceSeconds(300);  // closed for five minutes
    auto run = Start();
    // Still the full price: a stored period is taken up again by a check one second after the
    // start, not by Start itself.
    EXPECT_FLOAT_EQ(run->data->HintCostMultiply(), 1);
    // Starts at -1 so that a countdown that was never announced cannot pass for 0:00.
    std::pair<int64_t, int64_t> shown{-1, -1};
    auto sub = run->data->onCountDownUpdateAction.Subscribe([&](int64_t m, int64_t s) { shown = {m, s}; });
    // Just long enough for the one-second check to run.
    run->Run(clock, 1.2);
    EXPECT_FLOAT_EQ(run->data->HintCostMultiply(), 0.5f);
    // 600 - 300 - 1 leaves 299 seconds, shown as 4 minutes and 59 seconds; the next line allows
    // 58.
    EXPECT_EQ(shown.first, 4);  // 5 minutes minus the second since the start
    EXPECT_GE(shown.second, 58);
}

TEST_F(Progress, HalfPriceThatRanOutWhileClosedEndsAtTheFirstTick) {
    {
        auto run = Start();
        run->data->StartHalfPriceCountdown(600);
    }
    // 660 seconds are more than the 600 of the period, so it ended a minute before this launch.
    clock.AdvanceSeconds(660);
    auto run = Start();
    run->Run(clock, 1.5);
    EXPECT_FLOAT_EQ(run->data->HintCostMultiply(), 1);
    // Both keys, the start and the length, have to go, or the next launch would find half a
    // record.
    EXPECT_FALSE(run->prefs.HasKey("count_down_for_half_price"));
    EXPECT_FALSE(run->prefs.HasKey("cound_down_time"));
}

TEST_F(Progress, ASecondCardExtendsTheRunningPeriod) {
    auto run = Start();
    run->data->StartHalfPriceCountdown(60);
    run->Run(clock, 30);
    run->data->StartHalfPriceCountdown(60);
    // The second card adds its 60 seconds to the stored length and the start stays the same, so
    // the end moves from 60 to 120 seconds after the first card.
    EXPECT_EQ(run->prefs.GetInt("cound_down_time"), 120);
    run->Run(clock, 60);  // 90 s in: the first card alone would have ended
    EXPECT_FLOAT_EQ(run->data->HintCostMultiply(), 0.5f);
    // 30 + 60 + 32 is 122 seconds, just past the extended end at 120.
    run->Run(clock, 32);
    EXPECT_FLOAT_EQ(run->data->HintCostMultiply(), 1);
    EXPECT_FALSE(run->prefs.HasKey("count_down_for_half_price"));
}

// A card collected in the first second after a launch, before the stored period is resumed,
// adds to that period and keeps its start; once the stored period has run out while the game was
// closed, a card starts a period of its own.
TEST_F(Progress, ACardBeforeTheResumeCheckAddsToTheStoredPeriod) {
    struct Case {
        double closedFor, expectLeft;
    };
    // After 300 seconds the old period has 300 left, and the card makes 900 of it. After 700
    // seconds it has been over for 100, and only the card's own 600 count; the lost time must not
    // be subtracted from them.
    for (const Case& c : {Case{300, 600 - 300 + 600}, Case{700, 600}}) {
        SCOPED_TRACE(c.closedFor);
        {
            auto run = Start();
            run->data->StartHalfPriceCountdown(600);
        }
        clock.AdvanceSeconds(c.closedFor);
        auto run = Start();
        run->data->StartHalfPriceCountdown(600);  // the daily card, before the 1 s check
        std::pair<int64_t, int64_t> shown{-1, -1};
        auto sub = run->data->onCountDownUpdateAction.Subscribe([&](int64_t m, int64_t s) {
            shown = {m, s};
        });
        run->Run(clock, 1.2);
        EXPECT_FLOAT_EQ(run->data->HintCostMultiply(), 0.5f);
        // The margin of 2 covers the 1.2 seconds played since the card was collected.
        EXPECT_NEAR(static_cast<double>(run->data->HalfPriceSecondsLeft()), c.expectLeft, 2);
        // The announced minutes and seconds are compared without full hours, hence the remainder
        // by 3600; 900 and 600 are below that and stay as they are.
        EXPECT_NEAR(static_cast<double>(shown.first * 60 + shown.second), std::fmod(c.expectLeft, 3600.0), 2);
        // Both rows use the same folder, so the period is ended here before the next row starts
        // its own.
        run->data->CardExpiredAction();
        run->Run(clock, 0.1);
    }
}

TEST_F(Progress, CoinRules) {
    auto run = Start();
    GameData& d = *run->data;
    PlayerCoinManager& coins = *run->coins;
    int events = 0;
    auto sub = d.onCoinBalanceChange.Subscribe([&] { ++events; });
    // This direct write is announced as well, so it is the first of the five events counted below.
    d.SetCoinBalance(100);
    // The amounts follow the fixture's configuration: 100 - 20 for a hint is 80, - 30 for a fan is
    // 50, + 3 * 2 for bonus words is 56, + 25 for a video is 81.
    coins.PlayerUseAHint();
    EXPECT_FLOAT_EQ(d.CoinBalance(), 80);
    coins.PlayerUseAFan();
    EXPECT_FLOAT_EQ(d.CoinBalance(), 50);
    coins.PlayerFindBonusWord(3);
    EXPECT_FLOAT_EQ(d.CoinBalance(), 56);
    coins.PlayerWatchRewardVideo();
    EXPECT_FLOAT_EQ(d.CoinBalance(), 81);
    EXPECT_EQ(events, 5);

    // A tutorial's free hint costs nothing, even during a half-price period; the next is halved.
    d.StartHalfPriceCountdown(600);
    coins.FreeHint = true;
    coins.PlayerUseAHint();
    EXPECT_FLOAT_EQ(d.CoinBalance(), 81);
    // The free hint is good for one use: the flag is cleared by it, and the next hint costs half
    // of 20, which takes 81 to 71.
    EXPECT_FALSE(coins.FreeHint);
    coins.PlayerUseAHint();
    EXPECT_FLOAT_EQ(d.CoinBalance(), 71);
    coins.FreeFan = true;
    coins.PlayerUseAFan();
    EXPECT_FLOAT_EQ(d.CoinBalance(), 71);
}

// Balances no play can reach: each is refused with a warning and the start balance (200) is used
// and stored, so that rewards add again; a NaN or infinity would otherwise swallow every reward.
TEST_F(Progress, ImpossibleCoinBalancesAreReplacedByTheStartBalance) {
    // A row whose stored and shown values are equal is a balance that must be accepted; the others
    // must turn into 200. One billion is still accepted, two billion is not.
    struct Case {
        const char* what;
        float stored;
        float shown;
    };
    const Case cases[] = {
        {"NULL in the store (read as NaN)", std::nanf(""), 200},
        {"1e39 (infinite as a float)", std::numeric_limits<float>::infinity(), 200},
        {"minus infinity", -std::numeric_limits<float>::infinity(), 200},
        {"-1e9", -1e9f, 200},
        {"-0.5", -0.5f, 200},
        {"above a billion", 2e9f, 200},
        {"a billion", 1e9f, 1e9f},
        {"zero", 0, 0},
        {"a plain balance", 4321.5f, 4321.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            auto run = Start();
            // Written straight into the store, past the game's own setter, and read by the next
            // launch as a damaged file would be.
            run->prefs.SetFloat("player_own_coins", c.stored);
        }
        std::vector<std::string> warnings;
        // Keeps only warnings about the coin balance, since other parts may log during the start.
        // The sink writes into a local list, so the previous one is put back as soon as the
        // balance has been read.
        LogSink previous = SetLogSink([&](LogLevel l, std::string_view m) {
            if (l >= LogLevel::Warning && m.find("coin balance") != std::string_view::npos)
                warnings.emplace_back(m);
        });
        auto run = Start();
        const float shown = run->data->CoinBalance();
        SetLogSink(previous);
        EXPECT_FLOAT_EQ(shown, c.shown);
        // A refused balance must warn once. NaN is equal to nothing, not even itself, so its row
        // lands on the side that expects a warning.
        EXPECT_EQ(warnings.size(), c.shown == c.stored ? 0u : 1u);
        // A refused balance goes from 200 to 225. At a billion both sides of the check stay the
        // same number, because floats there are 64 apart and 25 is rounded away.
        run->coins->PlayerWatchRewardVideo();
        EXPECT_FLOAT_EQ(run->data->CoinBalance(), c.shown + 25) << "rewards add again";
    }
}

// Point totals stored at the top of an int once overflowed the next addition.
TEST_F(Progress, HugeStoredPointsAreClampedBeforeAnythingIsAdded) {
    auto run = Start();
    GameData& d = *run->data;
    // The three counters are set to the highest int in the store itself, so even adding 1 to the
    // raw value would overflow.
    run->prefs.SetInt("brilliance_point", std::numeric_limits<int>::max());
    run->prefs.SetInt("playing_Game_Brilliance_Point_Key", std::numeric_limits<int>::max());
    run->prefs.SetInt("player_Hint_time", std::numeric_limits<int>::max());
    d.SetPlayingGameCombos(3);
    d.UpdateBrilliancePointAfterPlayingANewLevel();
    d.OnHintSuccess();
    // Once capped, even two such values add up to 2000000000, which still fits below the int limit
    // of 2147483647.
    EXPECT_EQ(d.BrilliancePoint(), 1'000'000'000);
    EXPECT_EQ(d.HintTimes(), 1'000'000'000);
    // The lower end is held as well: a negative total reads as 0.
    run->prefs.SetInt("brilliance_point", -5);
    EXPECT_EQ(d.BrilliancePoint(), 0);
}

// A period length and start damaged in the store: no overflow, no period of hundreds of years.
TEST_F(Progress, DamagedHalfPriceRecordsMakeNoPeriod) {
    {
        auto run = Start();
        // The start is the smallest 64-bit number, so subtracting it from the present time would
        // overflow, and the length is the highest int, about 68 years in seconds.
        run->prefs.SetString("count_down_for_half_price", "-9223372036854775808");
        run->prefs.SetInt("cound_down_time", std::numeric_limits<int>::max());
    }
    auto run = Start();
    // Has to be 0 at once, before the one-second check has looked at the record.
    EXPECT_EQ(run->data->HalfPriceSecondsLeft(), 0);
    run->Run(clock, 1.5);
    EXPECT_FLOAT_EQ(run->data->HintCostMultiply(), 1);
}

TEST_F(Progress, FinishingTheLastChapterMarksEverythingDone) {
    auto run = Start();
    GameData& d = *run->data;
    d.SetCoinBalance(0);
    // The unlocked level is 1 here, so finishing a chapter pays its 50 coins and nothing is marked
    // as complete.
    run->coins->PlayerFinishChapter();
    EXPECT_FALSE(d.AllLevelsComplete());
    EXPECT_FLOAT_EQ(d.CoinBalance(), 50);
    // The last level of all is the catalogue's last (20 here), not the shipped pack's size.
    d.SetUnlockLevel(19);
    run->coins->PlayerFinishChapter();
    EXPECT_FALSE(run->prefs.HasKey("en_IsAllLevelComplete"));
    d.SetUnlockLevel(d.LastLevelAtAll());
    run->coins->PlayerFinishChapter();
    // This key carries the "en_" prefix even in English, unlike the unlock key and the layout key,
    // which have no prefix there.
    EXPECT_TRUE(run->prefs.HasKey("en_IsAllLevelComplete"));
}

TEST_F(Progress, ProgressAndSaveKeysArePerLanguage) {
    auto run = Start();
    GameData& d = *run->data;
    d.SetLastPlayingLevelOrder(6);
    EXPECT_EQ(run->prefs.GetInt("current_unlock_level"), 6);
    // The key functions are static and still follow the current language, so a key has to be asked
    // for when it is used: a copy taken before a switch names the other language's entry.
    EXPECT_EQ(GameData::SaveLayoutStr(), "CurrentLevelLetterLayout");
    run->language->SetCurrentLanguage(LanguageType::DE);
    // A language without stored progress starts at level 1 again.
    EXPECT_EQ(d.UnlockLevel(), 1);
    d.SetLastPlayingLevelOrder(3);
    EXPECT_EQ(run->prefs.GetInt("de_current_unlock_level"), 3);
    // Playing in German must leave the English entry at 6, so that switching back finds the old
    // progress.
    EXPECT_EQ(run->prefs.GetInt("current_unlock_level"), 6);
    struct Key {
        std::string got, want;
    } keys[] = {
        {GameData::SaveLayoutStr(), "de_CurrentLevelLetterLayout"},
        {GameData::LevelWordHash(), "de_Level_Word_Hash"},
        {GameData::HintWordSaveKey(), "de_save_hint_word"},
        {GameData::ContentWithColorSaveKey(), "de_save_content_color"},
        {GameData::FanWordSaveKey(), "de_save_fan_word"},
        {GameData::RotateSaveKey(), "de_Rotate_State"},
        {GameData::WordColorSaveKey(), "de_Word_Color_Index"},
        {GameData::MatchedWordKey(), "de_matched_level_word"},
        {GameData::BonusWordKey(), "de_bonus_Dictionary_Word"},
        {d.IsAllLevelComplete(), "de_IsAllLevelComplete"},
    };
    for (const auto& k : keys) EXPECT_EQ(k.got, k.want);
}

TEST_F(Progress, ResetsDropTheirKeys) {
    auto run = Start();
    GameData& d = *run->data;
    // Puts a value under the keys first, as a key that was absent from the start would pass the
    // checks for removal.
    auto fill = [&] {
        for (const std::string& k :
             {GameData::MatchedWordKey(), GameData::ContentWithColorSaveKey(), GameData::HintWordSaveKey(),
              GameData::FanWordSaveKey(), GameData::SaveLayoutStr(), GameData::WordColorSaveKey(),
              GameData::BonusWordKey(), GameData::UnmatchedWordKey()})
            run->prefs.SetString(k, "x");
        run->prefs.SetInt(GameData::LevelWordHash(), 5);
        run->prefs.SetInt(GameData::RotateSaveKey(), 1);
    };
    int matchedResets = 0, cleared = 0;
    auto a = d.onMatchedWordReset.Subscribe([&] { ++matchedResets; });
    auto b = d.onSaveKeysCleared.Subscribe([&] { ++cleared; });

    fill();
    d.ResetMatchedWord();
    for (const std::string& k :
         {GameData::MatchedWordKey(), GameData::ContentWithColorSaveKey(), GameData::HintWordSaveKey(),
          GameData::FanWordSaveKey(), GameData::SaveLayoutStr(), GameData::LevelWordHash(),
          GameData::WordColorSaveKey()})
        EXPECT_FALSE(run->prefs.HasKey(k)) << k;
    // The rotation is set to 0 and not removed. The fallback of -1 tells a stored 0 from a missing
    // key.
    EXPECT_EQ(run->prefs.GetInt(GameData::RotateSaveKey(), -1), 0);
    // The bonus words are not part of this reset; ResetDictionaryBonus below is what removes them.
    EXPECT_TRUE(run->prefs.HasKey(GameData::BonusWordKey()));
    EXPECT_EQ(matchedResets, 1);

    // Needed again because the first reset has dropped most of the keys.
    fill();
    d.ClearSaveKey();
    for (const std::string& k :
         {GameData::ContentWithColorSaveKey(), GameData::HintWordSaveKey(), GameData::FanWordSaveKey(),
          GameData::SaveLayoutStr(), GameData::MatchedWordKey()})
        EXPECT_FALSE(run->prefs.HasKey(k)) << k;
    // ClearSaveKey leaves the word hash in place, while ResetMatchedWord above removes it. The two
    // resets are not interchangeable, and each announces itself through its own event.
    EXPECT_TRUE(run->prefs.HasKey(GameData::LevelWordHash()));
    EXPECT_EQ(cleared, 1);

    d.ResetDictionaryBonus();
    EXPECT_FALSE(run->prefs.HasKey(GameData::BonusWordKey()));
}

TEST_F(Progress, SettingSwitchesAnnounceTheirChange) {
    auto run = Start();
    GameSetting settings(run->prefs);
    std::vector<std::pair<std::string, bool>> seen;
    auto sub =
        settings.SettingChange.Subscribe([&](std::string name, bool on) { seen.emplace_back(name, on); });
    settings.SetSoundOn(false);
    // Music is on by default, so this call changes nothing and is announced all the same;
    // listeners must cope with a repeated value.
    settings.SetMusicOn(true);
    settings.SetNotificaitonOn(false);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                        {"Sound", false}, {"Music", true}, {"Notification", false}}));
    // Off is stored as 0, and the fallback of -1 would show that nothing had been written.
    EXPECT_EQ(run->prefs.GetInt("tarnwick_sound_setting", -1), 0);
}

TEST_F(Progress, FirstLaunchDateAndInstalledDays) {
    auto run = Start();
    // One hour ahead of UTC, so midnight becomes 1:00 AM: the date is stored in local time.
    clock.SetUtcOffsetSeconds(3600);
    // Creating the object is what writes the first-launch date, so the clock has to be set before
    // it.
    GUIStatisticalData stats(run->prefs, clock);
    EXPECT_EQ(run->prefs.GetString("hajimemashite"), "1/1/2026 1:00:00 AM");
    clock.AdvanceSeconds(2.5 * 86400);
    // A later object must find the stored date and leave it alone, or the count of days would
    // start again at each launch.
    GUIStatisticalData later(run->prefs, clock);
    EXPECT_EQ(run->prefs.GetString("hajimemashite"), "1/1/2026 1:00:00 AM");
    // Only full days count: 2.5 days give 2.
    EXPECT_EQ(later.InstalledDays(), 2);
}

}  // namespace
}  // namespace wl
