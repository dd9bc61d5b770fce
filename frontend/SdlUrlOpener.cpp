/*
 * Lets only an address accepted by plat::IsOpenableUrl reach SDL_OpenURL; a refusal by either one
 * is logged and returned as false.
 */
#include "frontend/SdlUrlOpener.h"

#include <SDL2/SDL.h>

#include "engine/log/Log.h"

namespace eng::frontend {

bool SdlUrlOpener::Open(const std::string& url) {
    if (!plat::IsOpenableUrl(url)) {
        Log::Warn("url opener: not an https address, not opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warn(std::string("url opener: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng::frontend
