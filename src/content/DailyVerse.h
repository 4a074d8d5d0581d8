#pragma once
// The verse of the day: which passage a calendar day plays, the seed its grid is laid out from,
// and the player's record of the days done (the streak, the longest streak, a month's calendar).
// The day is the local calendar date, so everyone reading the same Bible meets the same passage
// in the same grid on the same date, whatever their progress or seed.
#include <compare>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class Clock;
class PrefStore;

struct CivilDate {
    int year = 1970, month = 1, day = 1;
    auto operator<=>(const CivilDate&) const = default;
};

// Days since 1970-01-01 of the proleptic Gregorian calendar, and back.
int64_t DayNumber(const CivilDate& date);
CivilDate DateOfDayNumber(int64_t dayNumber);
// "2027-01-03", and its strict reading (a real date, four digits, two, two).
std::string IsoDate(const CivilDate& date);
std::optional<CivilDate> ParseIsoDate(std::string_view text);
int DaysInMonth(int year, int month);
// The local calendar date now, and its day number.
CivilDate LocalToday(Clock& clock);
int64_t LocalDayNumber(Clock& clock);

// The 1-based order of the level a day plays in a pack of `packSize` levels (0 for an empty
// pack): the day number modulo the pack's size, as the house banner's verse has always drawn it.
int DailyLevelOrder(int64_t dayNumber, int packSize);
// The seed a day's grid is laid out from: made of the date alone.
uint64_t DailySeed(const CivilDate& date);

// The days the player finished the day's verse, kept as ISO dates under one key of their own.
class DailyVerseRecord {
  public:
    static constexpr const char* kDaysKey = "daily_verse_days";

    explicit DailyVerseRecord(PrefStore& prefs) : prefs_(prefs) {}

    bool DoneOn(int64_t day) const;
    // Marks the day done; true when it was not done before (the day's reward is owed).
    bool MarkDone(int64_t day);
    // Days in a row up to the latest day done, while that day is today or yesterday; 0 once a
    // day has been missed. A clock set back before the latest day done keeps the streak.
    int CurrentStreak(int64_t today) const;
    int LongestStreak() const;
    // The days of a month done (1..31, rising).
    std::vector<int> DaysDoneIn(int year, int month) const;

  private:
    std::set<int64_t> Days() const;
    PrefStore& prefs_;
};

}  // namespace wl
