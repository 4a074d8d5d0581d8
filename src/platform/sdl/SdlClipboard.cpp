/*
 * Puts text on the clipboard through SDL, up to its first zero byte, logging and returning false
 * on failure.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/Log.h"

namespace wl {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        LogWarning(std::string("cannot put the text on the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace wl
