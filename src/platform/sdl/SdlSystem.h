#pragma once
// Starts SDL and its image, font and sound libraries for the life of the object (several may
// live at once; the libraries stop with the last). Headless runs use SDL's dummy video and
// audio drivers, so no display or sound card is needed. A window run needs a display session
// (X11 or Wayland) unless SDL_VIDEODRIVER names a driver; without one nothing starts and
// NoDisplay() says why. The sound device is SdlAudio's. `windowClass` names the windows to the
// desktop (X11's WM_CLASS, Wayland's app id), so it can match them to the desktop entry whose
// StartupWMClass it is; empty leaves SDL's own (the program's name).
#include <string>

namespace wl {

class SdlSystem {
  public:
    explicit SdlSystem(bool headless, const std::string& windowClass = "");
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    bool Ok() const { return ok_; }  // video, fonts and images are ready
    // Why a window run has no display to open a window on ("neither DISPLAY nor ... is set");
    // empty when it has one, or when headless.
    const std::string& NoDisplay() const { return noDisplay_; }
    bool Headless() const { return headless_; }

  private:
    bool ok_ = false;
    bool video_ = false;
    bool headless_ = false;
    bool ttf_ = false;
    bool img_ = false;
    int mixFlags_ = 0;
    std::string noDisplay_;
};

}  // namespace wl
