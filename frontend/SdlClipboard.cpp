/*
 * Passes text to SDL's clipboard after testing that SDL's video part is running, and turns either
 * failure into a logged warning and false.
 */
#include "frontend/SdlClipboard.h"

#include <SDL2/SDL.h>

#include "engine/log/Log.h"

namespace eng::frontend {

bool SdlClipboard::CopyText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Warn("clipboard: there is no window to copy through");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warn(std::string("clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng::frontend
