#pragma once
// Wall-clock time in the local time zone. Frame time is the engine's, not this.
#include <cstdint>

namespace wl {

struct LocalDateTime {
    int year = 1, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 0;  // 0 = Sunday
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t NowUnixMs() = 0;  // UTC milliseconds since 1970-01-01
    // Offset of the local zone from UTC at the given moment, in seconds.
    virtual int64_t UtcOffsetSeconds(int64_t unixMs) = 0;
    LocalDateTime LocalNow() { return ToLocal(NowUnixMs()); }
    LocalDateTime ToLocal(int64_t unixMs);
    // Local calendar time back to a UTC moment (with this clock's zone).
    int64_t FromLocal(const LocalDateTime& local);
};

// Calendar helpers without any time zone.
// Days since 1970-01-01 of a proleptic Gregorian date, and back (no time zone enters them).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d);
void CivilFromDays(int64_t days, int& year, int& month, int& day);
LocalDateTime UtcFromUnixMs(int64_t unixMs);
int64_t UnixMsFromUtc(const LocalDateTime& utc);

}  // namespace wl
