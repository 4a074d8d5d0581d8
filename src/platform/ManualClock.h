#pragma once
// A wall clock that only moves when told to, in a zone with a settable UTC offset.
#include <cmath>
#include <cstdint>

#include "platform/Clock.h"

namespace wl {

class ManualClock : public Clock {
  public:
    // Starts at `unixMs` (default 2024-01-01 12:00:00 UTC) with the given zone offset.
    explicit ManualClock(int64_t unixMs = 1704110400000, int64_t utcOffsetSeconds = 0)
        : now_(unixMs), offset_(utcOffsetSeconds) {}

    int64_t NowUnixMs() override { return now_; }
    int64_t UtcOffsetSeconds(int64_t) override { return offset_; }

    void SetNowUnixMs(int64_t unixMs) { now_ = unixMs; }
    // Sets "now" from a local calendar time in this clock's zone.
    void SetLocalNow(const LocalDateTime& local) { now_ = FromLocal(local); }
    void SetUtcOffsetSeconds(int64_t seconds) { offset_ = seconds; }
    void AdvanceMs(int64_t ms) { now_ += ms; }
    void AdvanceSeconds(double seconds) { now_ += std::llround(seconds * 1000.0); }

  private:
    int64_t now_;
    int64_t offset_;
};

}  // namespace wl
