// WebActivityMgr: the partner contest's state as the game server reports it at login: the
// server's activity switch and whether the player has taken part. (The contest's web view
// comes with the web-activity pages.)
#pragma once

class WebActivityMgr {
public:
    static WebActivityMgr& GetInstance();
    static void ResetForTests();

    bool IsOpen = false;  // the server's activity switch (login reply "event" = 1)
    int join_state = 0;   // 1 once the player has taken part
};
