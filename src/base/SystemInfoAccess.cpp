#include "base/SystemInfoAccess.h"

namespace wl {

SystemInfoAccess::SystemInfoAccess(int screenWidth, int screenHeight) {
    PublishInstance();
    // Desktops have no old-handset tier: the performance flag keeps its default.
    isVerticalScreen = IsVerticalScreen(screenWidth, screenHeight);
}

bool SystemInfoAccess::IsVerticalScreen(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return false;
    return static_cast<float>(screenHeight) / static_cast<float>(screenWidth) - 1.7777778f > -0.01f;
}

}  // namespace wl
