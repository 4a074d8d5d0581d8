#include "platform/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace wl {

namespace {
// SDL's subsystems and the font library count their users; the image and sound libraries do
// not, so they are shut down only with the last SdlSystem.
int liveSystems = 0;
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
}  // namespace

SdlSystem::SdlSystem(bool headless) : headless_(headless) {
    if (headless) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Touch screens send both touch and synthesised mouse events; we want the touches only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    ++liveSystems;
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        LogError(std::string("sdl: cannot start video: ") + SDL_GetError());
        return;
    }
    video_ = true;
    ttf_ = TTF_Init() == 0;
    if (!ttf_) LogError(std::string("sdl: cannot start the font library: ") + TTF_GetError());
    img_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!img_) LogError(std::string("sdl: cannot start the image library: ") + IMG_GetError());
    ok_ = ttf_ && img_;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("sdl: no sound (") + SDL_GetError() + ")");
    } else {
        audio_ = true;
        mixFlags_ = Mix_Init(MIX_INIT_OGG);
        if ((mixFlags_ & MIX_INIT_OGG) == 0) LogWarning("sdl: OGG sound files cannot be played");
    }
}

SdlSystem::~SdlSystem() {
    const bool last = --liveSystems == 0;
    if (mixFlags_ && last) Mix_Quit();
    if (img_ && last) IMG_Quit();
    if (ttf_) TTF_Quit();
    if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (video_) SDL_QuitSubSystem(kSubsystems);
    if (last) SDL_Quit();
}

}  // namespace wl
