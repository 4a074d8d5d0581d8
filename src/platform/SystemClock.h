#pragma once
// The operating system's wall clock and local time zone.
#include "platform/Clock.h"

namespace wl {

class SystemClock : public Clock {
  public:
    int64_t NowUnixMs() override;
    int64_t UtcOffsetSeconds(int64_t unixMs) override;
};

}  // namespace wl
