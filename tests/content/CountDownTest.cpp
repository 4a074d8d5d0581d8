#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "content/GUICountDown.h"
#include "content/GUIPrefs.h"
#include "engine/FrameClock.h"
#include "engine/Timers.h"
#include "platform/ManualClock.h"
#include "platform/testing/MemoryPrefStore.h"

// The wall-clock count-down under the half-price period: a start moment kept in the store that
// survives a restart, one tick a second, and starts that replace a running tick instead of
// ticking beside it.

namespace wl {
namespace {

using Shown = std::pair<int64_t, int64_t>;

struct CountDownRun {
    MemoryPrefStore prefs;
    ManualClock clock;
    FrameClock frame;
    Timers timers{frame};
    // Works in steps of 0.05 s, moving frame time and wall time together before the timers tick.
    // The 1e-9 absorbs rounding in the summed steps: Run(0.2) makes exactly four steps, not
    // sometimes five.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            frame.Advance(0.05);
            clock.AdvanceMs(50);
            timers.Tick();
        }
    }
    // Ticks are units of 100 ns, so one second is 10,000,000 of them. The multiplication is done
    // in 64 bits because 215 seconds would already overflow a 32-bit int.
    void StoreStartSecondsAgo(const char* key, int seconds) {
        prefs.SetString(key,
                        std::to_string(GUIPrefs::Ticks(clock.LocalNow()) - int64_t{seconds} * 10'000'000));
    }
};

// The callbacks capture this, so a Recorder must stay where it was constructed. The counters are
// declared before the subscriptions and are therefore ready when those are made.
struct Recorder {
    std::vector<Shown> updates;
    int finished = 0;
    Subscription a, b;
    explicit Recorder(GUICountDown& c)
        : a(c.UpdateAction.Subscribe([this](int64_t m, int64_t s) {
              updates.push_back({m, s});
          })),
          b(c.FinishCountDownAction.Subscribe([this] { ++finished; })) {}
};

TEST(GUICountDown, EveryWayOfStartingLeavesOneTick) {
    // Setting the length starts the count-down and so does StartCountDown; GetSetGo does both,
    // and a period may be started again while it runs.
    struct Case {
        const char* name;
        void (*start)(GUICountDown&);
    };
    const Case cases[] = {
        {"GetSetGo", [](GUICountDown& c) { c.GetSetGo("start", 3); }},
        {"length set, then started",
         [](GUICountDown& c) {
             c.GetSetGo("start", 10);
             c.SetTimeToGo(3);
             c.StartCountDown();
         }},
        {"GetSetGo twice",
         [](GUICountDown& c) {
             c.GetSetGo("start", 3);
             c.GetSetGo("start", 3);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CountDownRun run;
        GUICountDown countDown(run.prefs, run.clock, run.timers);
        Recorder seen(countDown);
        k.start(countDown);
        run.Run(2.5);
        // Ticks fall at 0.1, 1.1 and 2.1 s. A second timer left beside the first would push the
        // count above three.
        EXPECT_EQ(seen.updates.size(), 3u) << "one tick a second, the first after 0.1 s";
        run.Run(3.0);
        // The tick at 3.1 s shows 00:00 and the one at 4.1 s ends the period, both well inside the
        // 5.5 s run so far.
        EXPECT_EQ(seen.finished, 1) << "the period ends once";
        EXPECT_FALSE(countDown.running());
        ASSERT_FALSE(seen.updates.empty());
        EXPECT_EQ(seen.updates.back(), (Shown{0, 0}));
    }
}

TEST(GUICountDown, AStoredStartSurvivesARestart) {
    CountDownRun run;
    run.StoreStartSecondsAgo("start", 30);
    GUICountDown countDown(run.prefs, run.clock, run.timers);
    Recorder seen(countDown);
    countDown.GetSetGo("start", 120);
    run.Run(0.2);
    ASSERT_EQ(seen.updates.size(), 1u);
    // 120 s less the 30 s already gone leaves 90 s, shown as 1:30.
    EXPECT_EQ(seen.updates.back(), (Shown{1, 30}));
    // 120 s after the start the last update shows 00:00; a second later it is over.
    run.clock.AdvanceSeconds(89);
    // Only the wall clock jumped by 89 s, so no ticks are made up. The next tick, at frame time
    // 1.1 s, finds 120.1 s elapsed.
    run.Run(1.0);
    EXPECT_EQ(seen.updates.back(), (Shown{0, 0}));
    EXPECT_EQ(seen.finished, 0);
    run.Run(1.0);
    EXPECT_EQ(seen.finished, 1);
}

TEST(GUICountDown, ShowsMinutesWithinTheHour) {
    CountDownRun run;
    GUICountDown countDown(run.prefs, run.clock, run.timers);
    Recorder seen(countDown);
    countDown.GetSetGo("start", 5400);
    run.Run(0.2);
    ASSERT_EQ(seen.updates.size(), 1u);
    // 5400 s is 90 minutes. The whole hour is dropped from the display and 30:00 remains, while
    // timeSpan keeps the full length.
    EXPECT_EQ(seen.updates.back(), (Shown{30, 0}));
    EXPECT_EQ(countDown.timeSpan, 5400);
}

TEST(GUICountDown, AnUnreadableStoredStartIsReplacedByNow) {
    // The texts cover a word, digits with a letter behind them and a number too large for 64 bits.
    // None may be used in part, such as 12 from "12x".
    for (const char* stored : {"", "soon", "12x", "99999999999999999999999"}) {
        SCOPED_TRACE(stored);
        CountDownRun run;
        if (*stored) run.prefs.SetString("start", stored);
        GUICountDown countDown(run.prefs, run.clock, run.timers);
        Recorder seen(countDown);
        countDown.GetSetGo("start", 60);
        // The manual clock has not moved since GetSetGo, so the rewritten start can be compared
        // exactly.
        EXPECT_EQ(run.prefs.GetString("start"), std::to_string(GUIPrefs::Ticks(run.clock.LocalNow())));
        run.Run(0.2);
        EXPECT_EQ(seen.updates.back(), (Shown{1, 0}));
    }
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// Starts no calendar has: the smallest 64-bit number once overflowed the elapsed time (and then
// granted a period), a start in the future ran for longer than its length.
TEST(GUICountDown, AnImpossibleStoredStartIsClampedNotOverflowed) {
    struct Case {
        const char* what;
        std::string stored;
        bool finishes;  // at the first tick
    };
    CountDownRun probe;
    const int64_t now = GUIPrefs::Ticks(probe.clock.LocalNow());
    const Case cases[] = {
        {"the smallest 64-bit number", "-9223372036854775808", true},
        {"before year one", "-1", true},
        {"a thousand years ahead", std::to_string(now + 10'000'000LL * 3600 * 24 * 365 * 1000), false},
        {"the largest 64-bit number", "9223372036854775807", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountDownRun run;
        run.prefs.SetString("start", c.stored);
        GUICountDown countDown(run.prefs, run.clock, run.timers);
        Recorder seen(countDown);
        countDown.GetSetGo("start", 60);
        run.Run(0.2);
        EXPECT_EQ(seen.finished, c.finishes ? 1 : 0);
        // A start ahead of now counts from now: the period is its own length, no longer.
        if (!c.finishes) {
            ASSERT_FALSE(seen.updates.empty());
            EXPECT_EQ(seen.updates.back(), (Shown{1, 0}));
        }
    }
}

}  // namespace
}  // namespace wl
