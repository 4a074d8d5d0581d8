/*
 * Codes booleans, dates and tick counts for the preference store and reads them back. Dates pass
 * through FormatGeneralDate and ParseGeneralDate as text, while Ticks and FromTicks convert
 * between calendar fields and a single number that can be subtracted. Both directions must stay in
 * step, since stored values outlive a run.
 */
#include "content/GUIPrefs.h"

#include <charconv>
#include <cstdio>

#include "platform/Clock.h"

namespace wl {

namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// DaysFromCivil counts from 1970, so year 1 is negative there; the negation gives 719162 days.
const int64_t kDaysBeforeEpoch = -DaysFromCivil(1, 1, 1);  // 0001-01-01 .. 1970-01-01

// Reads a number off the front of `s` and moves past it; on failure `s` stays where it was. A
// minus sign is accepted, so callers must check the range.
bool ReadInt(std::string_view& s, int& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    if (r.ec != std::errc() || r.ptr == s.data()) return false;
    s.remove_prefix(static_cast<std::size_t>(r.ptr - s.data()));
    return true;
}
bool Expect(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}
}  // namespace

void GUIPrefs::SetString(PrefStore& p, std::string_view key, std::string_view value) {
    p.SetString(key, value);
}
std::string GUIPrefs::GetString(PrefStore& p, std::string_view key, std::string_view fallback) {
    return p.GetString(key, fallback);
}
void GUIPrefs::SetInt(PrefStore& p, std::string_view key, int value) {
    p.SetInt(key, value);
}
int GUIPrefs::GetInt(PrefStore& p, std::string_view key, int fallback) {
    return p.GetInt(key, fallback);
}
void GUIPrefs::SetBool(PrefStore& p, std::string_view key, bool value) {
    p.SetInt(key, value ? 1 : 0);
}
bool GUIPrefs::GetBool(PrefStore& p, std::string_view key, bool fallback) {
    return p.GetInt(key, fallback ? 1 : 0) == 1;
}
bool GUIPrefs::HasKey(PrefStore& p, std::string_view key) {
    return p.HasKey(key);
}

// The text holds whole seconds, so milliseconds are lost on the way through the store.
void GUIPrefs::SetDate(PrefStore& p, std::string_view key, const LocalDateTime& value) {
    p.SetString(key, FormatGeneralDate(value));
}

LocalDateTime GUIPrefs::GetDate(PrefStore& p, std::string_view key, const LocalDateTime& fallback) {
    std::string text = p.GetString(key);
    if (text.empty()) return fallback;
    auto parsed = ParseGeneralDate(text);
    return parsed ? *parsed : fallback;
}

std::string GUIPrefs::FormatGeneralDate(const LocalDateTime& t) {
    // Hours 0 and 12 both show as 12, told apart by AM and PM; 13 shows as 1.
    int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", t.month, t.day, t.year, hour12, t.minute,
                  t.second, t.hour < 12 ? "AM" : "PM");
    return buf;
}

std::optional<LocalDateTime> GUIPrefs::ParseGeneralDate(std::string_view s) {
    LocalDateTime t;
    int hour = 0;
    // Each step consumes its part from the front of `s`, so the order of the tests is the format
    // itself. What remains must then be exactly the AM or PM mark.
    if (!ReadInt(s, t.month) || !Expect(s, '/') || !ReadInt(s, t.day) || !Expect(s, '/') ||
        !ReadInt(s, t.year) || !Expect(s, ' ') || !ReadInt(s, hour) || !Expect(s, ':') ||
        !ReadInt(s, t.minute) || !Expect(s, ':') || !ReadInt(s, t.second) || !Expect(s, ' '))
        return std::nullopt;
    if (s != "AM" && s != "PM") return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.year < 1 || hour < 1 || hour > 12 ||
        t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    // 12 counts as 0 before the half day is added: 12 AM gives 0, 12 PM gives 12 and 4 PM gives
    // 16.
    t.hour = hour % 12 + (s == "PM" ? 12 : 0);
    // The day of the week follows from the date (1970-01-01 was a Thursday).
    int64_t days = DaysFromCivil(t.year, t.month, t.day);
    // Sunday is 0, so day 0 gives 11 % 7 = 4, Thursday. Using 11 rather than 4 keeps the sum
    // positive for dates before 1970, where the remainder can be as low as -6: day -1 gives 10 % 7
    // = 3, Wednesday.
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);
    return t;
}

// Midnight of 0001-01-01 is 0, and a millisecond is 10,000 ticks.
int64_t GUIPrefs::Ticks(const LocalDateTime& t) {
    int64_t days = DaysFromCivil(t.year, t.month, t.day) + kDaysBeforeEpoch;
    int64_t seconds = t.hour * 3600 + t.minute * 60 + t.second;
    return days * kTicksPerDay + seconds * kTicksPerSecond + int64_t{t.millisecond} * 10'000;
}

// Reverses Ticks, dropping anything finer than a millisecond. It expects a count of zero or more,
// because division truncates towards zero and a negative remainder would give negative times.
LocalDateTime GUIPrefs::FromTicks(int64_t ticks) {
    LocalDateTime t;
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    CivilFromDays(days - kDaysBeforeEpoch, t.year, t.month, t.day);
    // Each unit is divided out, then reduced by the next larger one: 57906 seconds into the day
    // give hour 16, minute 965 % 60 = 5 and second 6.
    t.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
    t.minute = static_cast<int>(rest / (60 * kTicksPerSecond) % 60);
    t.second = static_cast<int>(rest / kTicksPerSecond % 60);
    t.millisecond = static_cast<int>(rest / 10'000 % 1000);
    t.dayOfWeek = static_cast<int>(((days - kDaysBeforeEpoch) % 7 + 11) % 7);
    return t;
}

}  // namespace wl
