#pragma once
// Answers device questions once at start-up: whether the screen is at least about as tall as
// 16:9 (grid sizing and the play layout depend on it) and whether the device is fast enough for
// animated backgrounds.
#include "base/SingleInstance.h"

namespace wl {

class SystemInfoAccess : public SingleInstance<SystemInfoAccess> {
  public:
    // Computes isVerticalScreen from the screen (or window) size in pixels.
    SystemInfoAccess(int screenWidth, int screenHeight);
    // height / width - 1.7777778 > -0.01; false for a degenerate size.
    static bool IsVerticalScreen(int screenWidth, int screenHeight);

    static inline bool isDeviceHighPerformance = true;
    static inline bool isVerticalScreen = false;
};

}  // namespace wl
