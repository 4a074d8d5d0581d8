/*
 * Compares the conversions between Unix milliseconds and calendar fields with known dates and with
 * the C library, then checks the clocks that build on them. A clock adds its zone offset to a UTC
 * moment to get local time, and FromLocal has to undo that exactly. Most tests fix the moment and
 * the offset themselves; the last one reads the real time and changes the process-wide TZ
 * variable, which it puts back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/Clock.h"
#include "platform/ManualClock.h"
#include "platform/SystemClock.h"

namespace wl {
namespace {

struct DateCase {
    int64_t unixMs;
    LocalDateTime utc;
};

TEST(Calendar, KnownMoments) {
    // The eighth value is the weekday with Sunday as 0, so 1970-01-01, a Thursday, has 4. Moment
    // -1 needs division that rounds down; rounding toward zero would leave it in 1970. 2000 is a
    // leap year and 2100 is not.
    const DateCase cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, 0, 4}},
        {-1, {1969, 12, 31, 23, 59, 59, 999, 3}},
        {951782400000, {2000, 2, 29, 0, 0, 0, 0, 2}},
        {1704110400123, {2024, 1, 1, 12, 0, 0, 123, 1}},
        {4107542400000, {2100, 3, 1, 0, 0, 0, 0, 1}},
        {-11676096000000, {1600, 1, 1, 0, 0, 0, 0, 6}},
        {253402300799999, {9999, 12, 31, 23, 59, 59, 999, 5}},
    };
    for (const DateCase& c : cases) {
        LocalDateTime t = UtcFromUnixMs(c.unixMs);
        EXPECT_EQ(t.year, c.utc.year) << c.unixMs;
        EXPECT_EQ(t.month, c.utc.month) << c.unixMs;
        EXPECT_EQ(t.day, c.utc.day) << c.unixMs;
        EXPECT_EQ(t.hour, c.utc.hour) << c.unixMs;
        EXPECT_EQ(t.minute, c.utc.minute) << c.unixMs;
        EXPECT_EQ(t.second, c.utc.second) << c.unixMs;
        EXPECT_EQ(t.millisecond, c.utc.millisecond) << c.unixMs;
        EXPECT_EQ(t.dayOfWeek, c.utc.dayOfWeek) << c.unixMs;
        EXPECT_EQ(UnixMsFromUtc(c.utc), c.unixMs);
    }
}

TEST(Calendar, AgreesWithTheCLibraryOverTwoCenturies) {
    // Every 7 hours and 13 minutes from 1901 to 2099 (every hour of day and weekday comes round).
    for (int64_t s = -2177452800; s < 4102444800; s += 7 * 3600 + 13 * 60 + 17) {
        std::time_t secs = static_cast<std::time_t>(s);
        std::tm ref{};
        ASSERT_TRUE(gmtime_r(&secs, &ref));
        // The extra 250 ms must not change the second, also before 1970: -1000 + 250 = -750 ms
        // still belongs to second 59.
        LocalDateTime t = UtcFromUnixMs(s * 1000 + 250);
        // ASSERT stops at the first mismatch, where EXPECT could report some 240,000 samples.
        ASSERT_EQ(t.year, ref.tm_year + 1900) << s;
        ASSERT_EQ(t.month, ref.tm_mon + 1) << s;
        ASSERT_EQ(t.day, ref.tm_mday) << s;
        ASSERT_EQ(t.hour, ref.tm_hour) << s;
        ASSERT_EQ(t.minute, ref.tm_min) << s;
        ASSERT_EQ(t.second, ref.tm_sec) << s;
        ASSERT_EQ(t.dayOfWeek, ref.tm_wday) << s;
        ASSERT_EQ(UnixMsFromUtc(t), s * 1000 + 250);
    }
}

TEST(Calendar, OutOfRangeFieldsCarryOver) {
    LocalDateTime t{2023, 12, 31, 24, 0, 0, 0};
    EXPECT_EQ(UnixMsFromUtc(t), UnixMsFromUtc({2024, 1, 1, 0, 0, 0, 0}));
    LocalDateTime month13{2023, 13, 1, 0, 0, 0, 0};
    EXPECT_EQ(UnixMsFromUtc(month13), UnixMsFromUtc({2024, 1, 1, 0, 0, 0, 0}));
    LocalDateTime day0{2024, 3, 0, 0, 0, 0, 0};
    EXPECT_EQ(UnixMsFromUtc(day0), UnixMsFromUtc({2024, 2, 29, 0, 0, 0, 0}));
}

TEST(Clock, LocalTimeFollowsTheZone) {
    struct Case {
        int64_t offset;
        int day, hour, minute;
    };
    // 2024-01-01 23:50 UTC seen from several zones.
    const int64_t moment = UnixMsFromUtc({2024, 1, 1, 23, 50, 0, 0});
    // 19800 s is 5 h 30 min: 23:50 plus 5:30 is 29:20, so day 2 at 05:20.
    const Case cases[] = {{0, 1, 23, 50}, {19800, 2, 5, 20}, {-8 * 3600, 1, 15, 50}, {14 * 3600, 2, 13, 50}};
    for (const Case& c : cases) {
        ManualClock clock(moment, c.offset);
        LocalDateTime local = clock.LocalNow();
        EXPECT_EQ(local.day, c.day) << c.offset;
        EXPECT_EQ(local.hour, c.hour) << c.offset;
        EXPECT_EQ(local.minute, c.minute) << c.offset;
        EXPECT_EQ(clock.FromLocal(local), moment) << c.offset;
    }
}

// A zone that moves its clocks forward at 2024-03-10 10:00 UTC, from -8 h to -7 h.
class SpringForwardClock : public Clock {
  public:
    int64_t NowUnixMs() override { return now; }
    int64_t UtcOffsetSeconds(int64_t unixMs) override {
        return unixMs < UnixMsFromUtc({2024, 3, 10, 10, 0, 0, 0}) ? -8 * 3600 : -7 * 3600;
    }
    int64_t now = 0;
};

TEST(Clock, LocalTimesRoundTripAcrossAZoneChange) {
    SpringForwardClock clock;
    // Local time runs from 22:00 to 01:45, then jumps to 03:00. Looked up as if it were UTC, local
    // 03:00 still gets -8 h and lands on 11:00 UTC, an hour late, so FromLocal must use the offset
    // in force at the moment it returns.
    for (int64_t m = UnixMsFromUtc({2024, 3, 10, 6, 0, 0, 0}); m < UnixMsFromUtc({2024, 3, 10, 14, 0, 0, 0});
         m += 15 * 60 * 1000) {
        EXPECT_EQ(clock.FromLocal(clock.ToLocal(m)), m);
    }
}

TEST(ManualClock, MovesOnlyWhenTold) {
    ManualClock clock;
    const int64_t start = clock.NowUnixMs();
    EXPECT_EQ(clock.NowUnixMs(), start);
    clock.AdvanceSeconds(1.5);
    EXPECT_EQ(clock.NowUnixMs(), start + 1500);
    clock.SetLocalNow({2024, 6, 1, 8, 0, 0, 0});
    // The moment stays and the local reading moves: 08:00 at offset 0 becomes 09:00. Setting the
    // offset first would leave 8.
    clock.SetUtcOffsetSeconds(3600);
    EXPECT_EQ(clock.LocalNow().hour, 9);
}

TEST(SystemClock, OffsetComesFromTheTimeZone) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may overwrite the text getenv pointed to; afterwards old only tells
    // whether TZ was set.
    std::string saved = old ? old : "";
    ::setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    ::tzset();
    SystemClock clock;
    EXPECT_EQ(clock.UtcOffsetSeconds(UnixMsFromUtc({2024, 1, 15, 12, 0, 0, 0})), -5 * 3600);
    EXPECT_EQ(clock.UtcOffsetSeconds(UnixMsFromUtc({2024, 7, 15, 12, 0, 0, 0})), -4 * 3600);
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    const int64_t before = static_cast<int64_t>(std::time(nullptr)) * 1000;
    const int64_t now = clock.NowUnixMs();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 5000);
}

}  // namespace
}  // namespace wl
