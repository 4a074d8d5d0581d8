// The verse of the day's calendar: which level a date plays, the seed its grid comes from, the
// local date under time zones either side of midnight, and the record of days done (streaks).
#include <gtest/gtest.h>

#include <set>

#include "base/LanguageService.h"
#include "content/DailyVerse.h"
#include "content/LevelData.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/MemoryPrefStore.h"
#include "services/VerseOfTheDay.h"

namespace wl {
namespace {

// Level orders run from 1 to this count, so day numbers are reduced modulo it and raised by one.
constexpr int kPack = 1680;

TEST(DailyVerseDate, DayNumbersRunWithoutAGapOverYearEndsAndLeapDays) {
    struct Case {
        CivilDate date;
        // Days are counted from 1970-01-01 as 0, with negative numbers before it. 2100 is no leap
        // year, so 28 February and 1 March are 47540 and 47541, while 2000 has its 29 February.
        int64_t dayNumber;
    };
    // Neighbouring rows are neighbouring days unless the number says otherwise.
    const Case cases[] = {
        {{1970, 1, 1}, 0},      {{2026, 12, 31}, 20818}, {{2027, 1, 1}, 20819}, {{2027, 1, 3}, 20821},
        {{2028, 2, 28}, 21242}, {{2028, 2, 29}, 21243},  {{2028, 3, 1}, 21244}, {{2100, 2, 28}, 47540},
        {{2100, 3, 1}, 47541},  {{2000, 2, 29}, 11016},  {{1969, 12, 31}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IsoDate(c.date));
        EXPECT_EQ(DayNumber(c.date), c.dayNumber);
        // The way back must work for the negative day as well, where a division that rounds toward
        // zero would land in the wrong year or month.
        EXPECT_EQ(DateOfDayNumber(c.dayNumber), c.date);
        EXPECT_EQ(ParseIsoDate(IsoDate(c.date)), c.date);
    }
    // Every day of four years (one of them leap) goes there and back.
    for (int64_t d = DayNumber({2027, 1, 1}); d < DayNumber({2031, 1, 1}); ++d)
        ASSERT_EQ(DayNumber(DateOfDayNumber(d)), d);
}

TEST(DailyVerseDate, TheDrawFollowsTheDayNumberAndTheSeedTheDateAlone) {
    struct Case {
        CivilDate date;
        int order;
    };
    // For example, day 20818 is 12 rounds of 1680 with 658 left over, so level 659 is played.
    const Case cases[] = {
        {{2026, 12, 31}, 20818 % kPack + 1}, {{2027, 1, 1}, 20819 % kPack + 1},
        {{2028, 2, 28}, 21242 % kPack + 1},  {{2028, 2, 29}, 21243 % kPack + 1},
        {{2028, 3, 1}, 21244 % kPack + 1},
    };
    // A set drops duplicates, so it reaches the number of rows just when no two dates share a
    // seed.
    std::set<uint64_t> seeds;
    for (const Case& c : cases) {
        SCOPED_TRACE(IsoDate(c.date));
        EXPECT_EQ(DailyLevelOrder(DayNumber(c.date), kPack), c.order);
        seeds.insert(DailySeed(c.date));
    }
    EXPECT_EQ(seeds.size(), std::size(cases)) << "every day has a seed of its own";
    // The pack wraps round, and a pack of nothing plays nothing.
    EXPECT_EQ(DailyLevelOrder(kPack - 1, kPack), kPack);
    EXPECT_EQ(DailyLevelOrder(kPack, kPack), 1);
    // In C++ -1 % 1680 is -1, and adding one would give 0, which is no level. The day before day 0
    // must wrap to the last level instead.
    EXPECT_EQ(DailyLevelOrder(-1, kPack), kPack);
    // A count of zero has to be caught before the remainder is taken, since dividing by zero is
    // undefined.
    EXPECT_EQ(DailyLevelOrder(12, 0), 0);
}

TEST(DailyVerseDate, TheLocalDateDecidesEitherSideOfMidnight) {
    // 2027-01-03 23:30 UTC, seen from zones on both sides of the date line's day.
    const int64_t utc = DayNumber({2027, 1, 3}) * 86'400'000LL + (23 * 60 + 30) * 60'000LL;
    struct Case {
        int64_t offsetSeconds;
        const char* local;
    };
    // An offset of 1800 seconds lands exactly on 00:00, which already belongs to the new day. With
    // -12 hours the local time is 11:30 on the 3rd, and with +14 hours it is 13:30 on the 4th.
    const Case cases[] = {
        {0, "2027-01-03"},         {3600, "2027-01-04"},       {-5 * 3600, "2027-01-03"},
        {14 * 3600, "2027-01-04"}, {-12 * 3600, "2027-01-03"}, {1800, "2027-01-04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetSeconds);
        // The two arguments differ in unit: the time is in milliseconds of UTC, the offset in
        // seconds.
        ManualClock clock(utc, c.offsetSeconds);
        EXPECT_EQ(IsoDate(LocalToday(clock)), c.local);
        EXPECT_EQ(LocalDayNumber(clock), DayNumber(*ParseIsoDate(c.local)));
    }
    // A minute before and after local midnight in one zone: two days, two levels.
    ManualClock before(DayNumber({2027, 1, 4}) * 86'400'000LL - 60'000 + 3 * 3600'000LL, -3 * 3600);
    // At three hours behind UTC, local midnight falls at 03:00 UTC. That is why three hours are
    // added to the time while the offset is negative.
    ManualClock after(DayNumber({2027, 1, 4}) * 86'400'000LL + 60'000 + 3 * 3600'000LL, -3 * 3600);
    EXPECT_EQ(IsoDate(LocalToday(before)), "2027-01-03");
    EXPECT_EQ(IsoDate(LocalToday(after)), "2027-01-04");
}

TEST(DailyVerseDate, TheHouseBannerShowsTheDaysLevel) {
    MemoryFiles files;
    MemoryPrefStore prefs;
    LanguageService language(files, prefs);
    LevelData levels(files, language);
    levels.BuildFromText(
        "Psalm 23:1#The LORD is my SHEPHERD.#LORD;SHEPHERD\n"
        "Psalm 119:105#Thy word is a LAMP.#WORD;LAMP\n"
        "John 3:16#For God so LOVED the WORLD.#LOVED;WORLD\n");
    // With three levels the dates reach all of them: days 20821, 20822 and 21243 leave 1, 2 and 0
    // modulo 3, giving orders 2, 3 and 1.
    for (const CivilDate d : {CivilDate{2027, 1, 3}, CivilDate{2027, 1, 4}, CivilDate{2028, 2, 29}}) {
        ManualClock clock(DayNumber(d) * 86'400'000LL + 12 * 3600'000LL);
        const int order = DailyLevelOrder(DayNumber(d), levels.Count());
        EXPECT_EQ(VerseOfTheDay(levels, clock).reference, levels.LevelAt(order)->LevelName) << IsoDate(d);
    }
}

TEST(DailyVerseDate, OnlyRealDatesAreRead) {
    // "-027-01-03" has the right length and dashes in the right places, and a number parser that
    // accepts a sign would read its year. Length and parsing alone therefore do not refuse it.
    for (const char* bad : {"2027-02-29", "2028-02-30", "2027-13-01", "2027-00-10", "27-01-03", "2027-1-3",
                            "", "2027-01-03x", "abcd-ef-gh", "2027/01/03", "-027-01-03"})
        EXPECT_FALSE(ParseIsoDate(bad)) << bad;
    EXPECT_TRUE(ParseIsoDate("2028-02-29"));
}

class DailyStreak : public ::testing::Test {
  protected:
    int64_t Day(int year, int month, int day) { return DayNumber({year, month, day}); }
    // Ignores what MarkDone returns, so it suits setting up days; tests that care about the result
    // call MarkDone themselves.
    void Done(std::initializer_list<CivilDate> days) {
        for (const CivilDate& d : days) record.MarkDone(DayNumber(d));
    }
    // Declared before the record, which is constructed from it and writes its days into it.
    MemoryPrefStore prefs;
    DailyVerseRecord record{prefs};
};

TEST_F(DailyStreak, DaysInARowEndWhenADayIsMissed) {
    struct Case {
        const char* what;
        std::vector<CivilDate> done;
        CivilDate today;
        // The current run may end today or yesterday, while the longest one does not depend on
        // today. With days 1 to 3 and 5 to 6 done, that gives 2 and 3 on the 6th.
        int current, longest;
    };
    const Case cases[] = {
        {"nothing done", {}, {2027, 1, 3}, 0, 0},
        {"today only", {{2027, 1, 3}}, {2027, 1, 3}, 1, 1},
        {"until yesterday: today can still keep it", {{2027, 1, 1}, {2027, 1, 2}}, {2027, 1, 3}, 2, 2},
        {"a missed day ends it", {{2027, 1, 1}, {2027, 1, 2}}, {2027, 1, 4}, 0, 2},
        {"over the year end", {{2026, 12, 30}, {2026, 12, 31}, {2027, 1, 1}}, {2027, 1, 1}, 3, 3},
        {"over a leap day", {{2028, 2, 28}, {2028, 2, 29}, {2028, 3, 1}}, {2028, 3, 1}, 3, 3},
        {"a gap splits the runs",
         {{2027, 1, 1}, {2027, 1, 2}, {2027, 1, 3}, {2027, 1, 5}, {2027, 1, 6}},
         {2027, 1, 6},
         2,
         3},
        {"a clock set back keeps it", {{2027, 1, 4}, {2027, 1, 5}}, {2027, 1, 2}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same record object serves every row, so this relies on it following the store: with
        // the key gone it must start again from no days.
        prefs.DeleteKey(DailyVerseRecord::kDaysKey);
        for (const CivilDate& d : c.done) EXPECT_TRUE(record.MarkDone(DayNumber(d)));
        EXPECT_EQ(record.CurrentStreak(DayNumber(c.today)), c.current);
        EXPECT_EQ(record.LongestStreak(), c.longest);
    }
}

TEST_F(DailyStreak, ADayIsDoneOnceAndTheCalendarShowsItsMonth) {
    EXPECT_TRUE(record.MarkDone(Day(2027, 1, 3)));
    EXPECT_FALSE(record.MarkDone(Day(2027, 1, 3))) << "the same day twice owes nothing more";
    // The days are added out of order, with the earliest last, so the sorted text expected at the
    // end shows that MarkDone puts a day in its place.
    Done({{2027, 1, 31}, {2027, 2, 1}, {2026, 12, 31}});
    EXPECT_TRUE(record.DoneOn(Day(2027, 1, 3)));
    EXPECT_FALSE(record.DoneOn(Day(2027, 1, 4)));
    EXPECT_EQ(record.DaysDoneIn(2027, 1), (std::vector<int>{3, 31}));
    EXPECT_EQ(record.DaysDoneIn(2027, 2), (std::vector<int>{1}));
    EXPECT_EQ(record.DaysDoneIn(2027, 3), (std::vector<int>{}));
    EXPECT_EQ(prefs.GetString(DailyVerseRecord::kDaysKey), "2026-12-31,2027-01-03,2027-01-31,2027-02-01");
}

TEST_F(DailyStreak, ADamagedRecordKeepsItsReadableDaysAndSaysSo) {
    std::vector<std::string> lines;
    LogSink previous = SetLogSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    // Three pieces are unreadable: a word, an empty piece and a 30 February. The days left over
    // are the 1st to the 3rd, which still make a streak of 3.
    prefs.SetString(DailyVerseRecord::kDaysKey, "2027-01-01,garbage,2027-01-02,,2027-02-30,2027-01-03");
    EXPECT_EQ(record.CurrentStreak(Day(2027, 1, 3)), 3);
    // Put back before the checks, because a failing ASSERT leaves the function at once and the
    // sink refers to the local list of lines.
    SetLogSink(previous);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("damaged"), std::string::npos);
    // The next day done rewrites the record clean.
    EXPECT_TRUE(record.MarkDone(Day(2027, 1, 4)));
    EXPECT_EQ(prefs.GetString(DailyVerseRecord::kDaysKey), "2027-01-01,2027-01-02,2027-01-03,2027-01-04");
}

}  // namespace
}  // namespace wl
