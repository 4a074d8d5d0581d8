#include "platform/Clock.h"

namespace wl {

namespace {

constexpr int64_t kMsPerDay = 86400000;

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm), so no libc time
// zone state enters the calendar arithmetic.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

LocalDateTime UtcFromUnixMs(int64_t unixMs) {
    const int64_t days = FloorDiv(unixMs, kMsPerDay);
    int64_t msOfDay = unixMs - days * kMsPerDay;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(msOfDay / 3600000);
    msOfDay %= 3600000;
    t.minute = static_cast<int>(msOfDay / 60000);
    msOfDay %= 60000;
    t.second = static_cast<int>(msOfDay / 1000);
    t.millisecond = static_cast<int>(msOfDay % 1000);
    // 1970-01-01 was a Thursday.
    int64_t dow = (days + 4) % 7;
    t.dayOfWeek = static_cast<int>(dow < 0 ? dow + 7 : dow);
    return t;
}

int64_t UnixMsFromUtc(const LocalDateTime& utc) {
    // Fields out of their range carry over linearly (hour 24 is the next day's midnight).
    int64_t m0 = utc.month - 1;
    int64_t y = utc.year + FloorDiv(m0, 12);
    int64_t m = m0 - FloorDiv(m0, 12) * 12 + 1;
    int64_t days = DaysFromCivil(y, m, 1) + (utc.day - 1);
    return days * kMsPerDay + int64_t{utc.hour} * 3600000 + int64_t{utc.minute} * 60000 +
           int64_t{utc.second} * 1000 + utc.millisecond;
}

LocalDateTime Clock::ToLocal(int64_t unixMs) {
    return UtcFromUnixMs(unixMs + UtcOffsetSeconds(unixMs) * 1000);
}

int64_t Clock::FromLocal(const LocalDateTime& local) {
    const int64_t asUtc = UnixMsFromUtc(local);
    // The offset depends on the moment we are looking for; two rounds settle it, also across a
    // daylight-saving change. A local time inside the gap of a change has no moment of its own
    // and lands one step of the offset away.
    int64_t guess = asUtc - UtcOffsetSeconds(asUtc) * 1000;
    guess = asUtc - UtcOffsetSeconds(guess) * 1000;
    return guess;
}

}  // namespace wl
