/*
 * Turns play events into counters held in the preference store, with no copy in the object, so the
 * getters read the stored values afresh. A recording call opens a batch, passes the local day
 * number to MarkDayPlayed, then adds to its own counter. MarkDayPlayed acts on the first event of
 * a new day and otherwise returns early, so the streak moves at most once a day. Stored text and
 * numbers are checked or clamped before they are built on, since they may be damaged.
 */
#include "content/PlayerStatistics.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>

#include "platform/Log.h"

namespace wl {

namespace {

constexpr const char* kDaysPlayed = "stats_DaysPlayed";
constexpr const char* kLastDay = "stats_LastDayPlayed";  // local day number, as a string (64 bits)
constexpr const char* kStreak = "stats_CurrentStreak";
constexpr const char* kLongest = "stats_LongestStreak";
constexpr const char* kWords = "stats_WordsFound";
constexpr const char* kBonus = "stats_BonusWordsFound";
constexpr const char* kLevels = "stats_LevelsCompleted";
constexpr const char* kHints = "stats_HintsUsed";
constexpr const char* kSeconds = "stats_SecondsPlayed";
// "day;count" records joined with ",", the last 30 days only.
constexpr const char* kWordsByDay = "stats_WordsByDay";

// The whole text must be a number in range: "12x", "" and " 12" all fail. After a failure `out`
// may be unset or, for "12x", already 12, so test the result before using it.
bool ParseI64(std::string_view s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Splits "100;3,101;5" into {100: 3, 101: 5}. The map keeps the days in ascending order, and if a
// day occurs twice the later record wins.
std::map<int64_t, int> ParseDays(const std::string& text) {
    std::map<int64_t, int> days;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string_view rec(text.data() + start, end - start);
        start = end + 1;
        size_t semi = rec.find(';');
        int64_t day, count;
        if (semi == std::string_view::npos || !ParseI64(rec.substr(0, semi), day) ||
            !ParseI64(rec.substr(semi + 1), count) || count < 0) {
            LogWarning("PlayerStatistics: skipping a damaged day record of the words chart");
            continue;
        }
        days[day] = static_cast<int>(std::min<int64_t>(count, INT_MAX));
    }
    return days;
}

}  // namespace

// Local midnight is converted as if it were UTC, so neighbouring calendar dates differ by exactly
// 1 even when a clock change makes the day 23 or 25 hours long. Any time on 2 January 1970 gives
// 1.
int64_t PlayerStatistics::DayNumber(int64_t unixMs) {
    LocalDateTime local = clock_.ToLocal(unixMs);
    LocalDateTime midnight;
    midnight.year = local.year;
    midnight.month = local.month;
    midnight.day = local.day;
    return UnixMsFromUtc(midnight) / 86'400'000LL;
}

void PlayerStatistics::MarkDayPlayed(int64_t today) {
    int64_t last = 0;
    bool known = ParseI64(prefs_.GetString(kLastDay), last);
    if (known && last == today) return;
    if (known && last > today) {
        // The clock went back (travel, a changed date): count nothing twice, lose nothing.
        return;
    }
    // Reached once per new day. A missing or unreadable last day also lands here and starts the
    // streak at 1.
    PrefBatch batch(prefs_);
    // Stored counts may be anything: added to in 64 bits and kept within an int.
    const int streak =
        known && last == today - 1
            ? static_cast<int>(std::clamp<int64_t>(int64_t{prefs_.GetInt(kStreak)} + 1, 1, INT_MAX))
            : 1;
    prefs_.SetInt(kStreak, streak);
    prefs_.SetInt(kLongest, std::max(streak, prefs_.GetInt(kLongest)));
    Add(kDaysPlayed, 1);
    // Storing today is what makes later events of the same day return early above.
    prefs_.SetString(kLastDay, std::to_string(today));
}

void PlayerStatistics::Add(const char* key, int amount) {
    // Widened before adding, so a counter at INT_MAX stays there instead of overflowing; a stored
    // -5 plus 1 becomes 0.
    int64_t sum = int64_t{prefs_.GetInt(key)} + amount;
    prefs_.SetInt(key, static_cast<int>(std::clamp<int64_t>(sum, 0, INT_MAX)));
}

void PlayerStatistics::RecordWordFound() {
    int64_t today = DayNumber(clock_.NowUnixMs());
    PrefBatch batch(prefs_);
    MarkDayPlayed(today);
    Add(kWords, 1);
    auto days = ParseDays(prefs_.GetString(kWordsByDay));
    days[today] += 1;
    std::string text;
    for (const auto& [day, count] : days) {
        // With today = 100 this keeps days 71 to 100, which bounds the stored text to 30 records.
        if (day <= today - kChartDays || day > today) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(day) + ';' + std::to_string(count);
    }
    prefs_.SetString(kWordsByDay, text);
}

void PlayerStatistics::RecordBonusWordFound() {
    PrefBatch batch(prefs_);
    MarkDayPlayed(DayNumber(clock_.NowUnixMs()));
    Add(kBonus, 1);
}

void PlayerStatistics::RecordLevelCompleted() {
    PrefBatch batch(prefs_);
    MarkDayPlayed(DayNumber(clock_.NowUnixMs()));
    Add(kLevels, 1);
}

void PlayerStatistics::RecordHintUsed() {
    PrefBatch batch(prefs_);
    MarkDayPlayed(DayNumber(clock_.NowUnixMs()));
    Add(kHints, 1);
}

void PlayerStatistics::AddPlayTime(int seconds) {
    // Returns before the day is marked, so an empty session does not count as a day played.
    if (seconds <= 0) return;
    PrefBatch batch(prefs_);
    MarkDayPlayed(DayNumber(clock_.NowUnixMs()));
    Add(kSeconds, seconds);
}

int PlayerStatistics::DaysPlayed() {
    return prefs_.GetInt(kDaysPlayed);
}

int PlayerStatistics::CurrentStreak() {
    int64_t last = 0;
    if (!ParseI64(prefs_.GetString(kLastDay), last)) return 0;
    int64_t today = DayNumber(clock_.NowUnixMs());
    // A missed day leaves the stored streak untouched; it is only hidden here until MarkDayPlayed
    // restarts it. With last = 100 and a streak of 5, days 100 and 101 give 5 and day 102 gives 0.
    return last == today || last == today - 1 ? prefs_.GetInt(kStreak) : 0;
}

int PlayerStatistics::LongestStreak() {
    return prefs_.GetInt(kLongest);
}
int PlayerStatistics::WordsFound() {
    return prefs_.GetInt(kWords);
}
int PlayerStatistics::BonusWordsFound() {
    return prefs_.GetInt(kBonus);
}
int PlayerStatistics::LevelsCompleted() {
    return prefs_.GetInt(kLevels);
}
int PlayerStatistics::HintsUsed() {
    return prefs_.GetInt(kHints);
}
int PlayerStatistics::SecondsPlayed() {
    return prefs_.GetInt(kSeconds);
}

std::vector<int> PlayerStatistics::WordsPerDay() {
    int64_t today = DayNumber(clock_.NowUnixMs());
    std::vector<int> out(kChartDays, 0);
    for (const auto& [day, count] : ParseDays(prefs_.GetString(kWordsByDay))) {
        int64_t age = today - day;
        // Today has age 0 and goes to index 29, age 29 goes to index 0; days without a record stay
        // 0.
        if (age >= 0 && age < kChartDays) out[kChartDays - 1 - age] = count;
    }
    return out;
}

}  // namespace wl
