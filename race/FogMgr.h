// FogMgr: the scene's linear fog (a lazy singleton created at game-scene start). The fog rules
// arrive with the weather feature.
#pragma once

class FogMgr {
public:
    static FogMgr& Instance();
    static void ResetForTests();
};
