// HomeProgress: the player's progress as the main page shows it, without widgets: which race
// modes are open and whether an endless race can start, the experience bar, the side buttons
// that open with the player level, and the milestones (player level, shown car) that the ad
// mediation is told of. Everything is read from the player state and the "conf" settings.
#pragma once

class HomeProgress {
public:
    // What a tap on the endless race button leads to.
    enum class EndlessEntry { Locked, NoTicket, Open };
    // The experience bar: the level number, the "LevelMax" mark and the fill in [0, 1].
    struct LevelBar {
        int level = 1;
        bool atMax = false;
        float fill = 0;
    };

    // The stage after which the endless and the match races open ("endlessOpen", "matchOpen").
    static int EndlessOpenStage();
    static int MatchOpenStage();
    static bool EndlessLocked();
    static bool MatchLocked();
    static EndlessEntry Endless();

    static LevelBar Level();
    // The car-model button: from "open_carModel_level" on, or once any model is unlocked.
    static bool CarModelButtonShown();
    // The prize wheel button: from "open_spin_level" on.
    static bool SpinButtonShown();
    // Levels 15, 18, 21 and every level above 21.
    static bool ReportsPlayerLevel(int level);
    // Car ids 12, 18, 24 and 30.
    static bool ReportsCarLevel(int carId);
};
