// The small enumerations that the foundation's helpers and the game data share: the text
// language and the kinds of sound.
#pragma once

// Text language. The saved `curLanguage` holds Chinese or English; the running game also
// chooses French or Russian.
enum class LanguageType { Chinese = 0, English = 1, French = 2, Russian = 3 };

enum class SoundType {
    BuyCar = 1,
    Car01 = 2,
    Car02 = 3,
    Drift01 = 4,
    Lose01 = 5,
    Merge = 6,
    Start01 = 7,
    umenucl01 = 8,
    Victory01 = 9,
    GetAward = 10,
    level_up = 11,
};
