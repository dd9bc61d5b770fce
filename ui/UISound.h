// The click sound of page buttons ("umenucl01"), played through the game's sound manager.
#pragma once

namespace UISound {
inline constexpr const char* kClickSound = "umenucl01";
void PlayClick();
}  // namespace UISound
