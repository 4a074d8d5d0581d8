#include "platform/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace wl {

namespace {
// SDL's subsystems and the font library count their users; the image and sound libraries do
// not, so they are shut down only with the last SdlSystem.
int liveSystems = 0;
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

std::string EnvValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string CannotOpen(const std::string& display, const std::string& wayland) {
    std::string which = display.empty() ? "" : "DISPLAY=" + display;
    if (!wayland.empty()) which += (which.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + wayland);
    return "the display cannot be opened (" + which + ")";
}
}  // namespace

SdlSystem::SdlSystem(bool headless, const std::string& windowClass) : headless_(headless) {
    ++liveSystems;
    if (headless) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Left to itself SDL falls back to drivers that show nothing (offscreen, dummy) and a window
    // game would run unseen. Unless the user picked a driver, only those of a display session
    // that is there are tried; libwayland also complains on stderr when asked to find one.
    const std::string display = EnvValue("DISPLAY"), wayland = EnvValue("WAYLAND_DISPLAY");
    const bool userDriver = !EnvValue("SDL_VIDEODRIVER").empty();
    if (!headless && !userDriver) {
        if (display.empty() && wayland.empty()) {
            noDisplay_ = "neither DISPLAY nor WAYLAND_DISPLAY is set";
            return;
        }
        // A relative WAYLAND_DISPLAY is a socket in XDG_RUNTIME_DIR; without that folder it
        // cannot be reached (and libwayland would print a line of its own).
        const bool waylandReachable =
            !wayland.empty() && (wayland[0] == '/' || !EnvValue("XDG_RUNTIME_DIR").empty());
        std::string drivers = display.empty() ? "" : "x11";
        if (waylandReachable) drivers += drivers.empty() ? "wayland" : ",wayland";
        if (drivers.empty()) {
            noDisplay_ = CannotOpen(display, wayland);
            return;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // Touch screens send both touch and synthesised mouse events; we want the touches only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SDL 2 reads the class from these when its video starts. They are taken away again after,
    // so the programs the game starts (xdg-open, gdbus) do not inherit them; one the user set
    // is left alone.
    std::vector<const char*> classSet;
    if (!windowClass.empty() && !headless) {
        for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
            if (std::getenv(name)) continue;
            ::setenv(name, windowClass.c_str(), 1);
            classSet.push_back(name);
        }
    }
    const int started = SDL_InitSubSystem(kSubsystems);
    for (const char* name : classSet) ::unsetenv(name);
    if (started != 0) {
        if (!headless && !userDriver) {
            noDisplay_ = CannotOpen(display, wayland);
            return;
        }
        LogError(std::string("sdl: cannot start video: ") + SDL_GetError());
        return;
    }
    video_ = true;
    ttf_ = TTF_Init() == 0;
    if (!ttf_) LogError(std::string("sdl: cannot start the font library: ") + TTF_GetError());
    img_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!img_) LogError(std::string("sdl: cannot start the image library: ") + IMG_GetError());
    ok_ = ttf_ && img_;
    // The decoders need no sound device; SdlAudio opens the device and says when there is none.
    mixFlags_ = Mix_Init(MIX_INIT_OGG);
    if ((mixFlags_ & MIX_INIT_OGG) == 0) LogWarning("sdl: OGG sound files cannot be played");
}

SdlSystem::~SdlSystem() {
    const bool last = --liveSystems == 0;
    if (mixFlags_ && last) Mix_Quit();
    if (img_ && last) IMG_Quit();
    if (ttf_) TTF_Quit();
    if (video_) SDL_QuitSubSystem(kSubsystems);
    if (last) SDL_Quit();
}

}  // namespace wl
