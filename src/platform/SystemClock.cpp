/*
 * Answers from the system clock and the C library's time zone rules, keeping no state between
 * calls.
 */
#include "platform/SystemClock.h"

#include <chrono>
#include <ctime>

namespace wl {

int64_t SystemClock::NowUnixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::UtcOffsetSeconds(int64_t unixMs) {
    // Rounds down before 1970 too: -1 ms gives second -1, not 0.
    std::time_t seconds = static_cast<std::time_t>(unixMs >= 0 ? unixMs / 1000 : (unixMs - 999) / 1000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

}  // namespace wl
