/*
 * Maps calendar dates to day numbers, picks a day's level and grid seed from them, and keeps the
 * record of days done as comma-separated ISO dates in the preference store. The record's queries
 * all go through Days, which parses the stored text afresh on each call, so there is no cached
 * copy to keep in step. Day numbers make neighbouring dates differ by exactly one, which is what
 * the streak and month arithmetic relies on.
 */
#include "content/DailyVerse.h"

#include <algorithm>
#include <cstdio>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace wl {

// Howard Hinnant's days-from-civil: exact over the whole Gregorian range, no loops.
int64_t DayNumber(const CivilDate& date) {
    return DaysFromCivil(date.year, date.month, date.day);
}

CivilDate DateOfDayNumber(int64_t dayNumber) {
    CivilDate date{};
    CivilFromDays(dayNumber, date.year, date.month, date.day);
    return date;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Century years are leap only when divisible by 400: February has 28 days in 1900 and 29 in
    // 2000.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string IsoDate(const CivilDate& date) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buf;
}

std::optional<CivilDate> ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Takes digits only, so a sign or a space inside a field fails the whole date.
    auto number = [&](size_t at, size_t len, int& out) {
        out = 0;
        for (size_t i = at; i < at + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    CivilDate d;
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day)) return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month)) return std::nullopt;
    return d;
}

CivilDate LocalToday(Clock& clock) {
    const LocalDateTime now = clock.LocalNow();
    return {now.year, now.month, now.day};
}

int64_t LocalDayNumber(Clock& clock) {
    return DayNumber(LocalToday(clock));
}

int DailyLevelOrder(int64_t dayNumber, int packSize) {
    if (packSize <= 0) return 0;
    // The second modulo keeps days before 1970 in range: with 1680 levels, day -1 gives -1, then
    // 1679, then order 1680.
    return static_cast<int>((dayNumber % packSize + packSize) % packSize) + 1;
}

uint64_t DailySeed(const CivilDate& date) {
    // SplitMix64 of the date written as one number: neighbouring days get unrelated seeds.
    uint64_t z = static_cast<uint64_t>(date.year) * 10000u + static_cast<uint64_t>(date.month) * 100u +
                 static_cast<uint64_t>(date.day) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::set<int64_t> DailyVerseRecord::Days() const {
    // The set sorts the days and merges repeated dates, which the streak loops depend on.
    std::set<int64_t> days;
    const std::string text = prefs_.GetString(kDaysKey, "");
    size_t start = 0;
    bool damaged = false;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (auto date = ParseIsoDate(std::string_view(text).substr(start, end - start)))
            days.insert(DayNumber(*date));
        else
            damaged = true;
        start = end + 1;
    }
    if (damaged) LogWarning("daily verse: skipping damaged dates in the record of days done");
    return days;
}

bool DailyVerseRecord::DoneOn(int64_t day) const {
    return Days().count(day) > 0;
}

// Rewrites the whole list in rising order, which also drops any damaged dates Days skipped. A day
// already present returns early and writes nothing.
bool DailyVerseRecord::MarkDone(int64_t day) {
    std::set<int64_t> days = Days();
    if (!days.insert(day).second) return false;
    std::string text;
    for (int64_t d : days) {
        if (!text.empty()) text += ',';
        text += IsoDate(DateOfDayNumber(d));
    }
    prefs_.SetString(kDaysKey, text);
    return true;
}

int DailyVerseRecord::CurrentStreak(int64_t today) const {
    const std::set<int64_t> days = Days();
    if (days.empty()) return 0;
    const int64_t latest = *days.rbegin();
    if (latest < today - 1) return 0;
    int run = 0;
    // Walks back from the latest day while each one is exactly a day earlier: days 10, 11, 13 and
    // 14 with today 15 give 14 and 13, then 11 is not 12, so the streak is 2.
    for (auto it = days.rbegin(); it != days.rend() && *it == latest - run; ++it) ++run;
    return run;
}

int DailyVerseRecord::LongestStreak() const {
    int best = 0, run = 0;
    int64_t previous = 0;
    for (int64_t d : Days()) {
        // A gap restarts the run at 1: days 3, 4, 5 and 9 give runs 1, 2, 3 and 1, so the best is
        // 3.
        run = run > 0 && d == previous + 1 ? run + 1 : 1;
        previous = d;
        best = std::max(best, run);
    }
    return best;
}

std::vector<int> DailyVerseRecord::DaysDoneIn(int year, int month) const {
    std::vector<int> out;
    const int64_t first = DayNumber({year, month, 1});
    // For a month outside 1 to 12 the length is 0, so `last` falls before `first` and the list
    // stays empty.
    const int64_t last = first + DaysInMonth(year, month) - 1;
    for (int64_t d : Days())
        if (d >= first && d <= last) out.push_back(static_cast<int>(d - first + 1));
    return out;
}

}  // namespace wl
