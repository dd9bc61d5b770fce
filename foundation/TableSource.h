// TableSource: what the foundation's helpers read from the game's tables (the texts of a
// language key, the sound, effect and road-texture lists the loading chain preloads) and from
// the player's settings (sound on). The game data fills it (ConfigMgr::ServeFoundation) when the
// game is wired; an empty entry reads as nothing (no text, empty lists, sound on).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Context.h"
#include "foundation/GameEnums.h"

struct TableSource {
    // The text of `key` in `language` (the first row's for an unknown key).
    std::function<std::string(std::string_view key, LanguageType language)> text;
    std::function<std::vector<std::pair<SoundType, std::string>>()> sounds;
    std::function<std::vector<std::string>()> effects;
    std::function<std::vector<std::string>()> roadTextures;
    std::function<bool()> soundOn;

    static TableSource& Get() { return Context::Of<TableSource>(); }
};
