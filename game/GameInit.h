// GameInit: the root component of the game scene "Scene01". It closes the loading page, starts the
// managers that live for the rest of the run, opens the main page, drives the main page's tick,
// counts the player-state timers down every frame (announcing each that runs out on the message
// bus), and records the off-line time and saves when the application loses focus, pauses or quits.
#pragma once
#include "engine/core/Component.h"
#include "foundation/Context.h"

class GameInit : public eng::Component {
public:
    static GameInit* g_Init() { return InstanceOf<GameInit>::Get(); }
    bool isTest = false;

    void OnCreated() override;
    void OnStart() override;
    void Update() override;
    void OnDestroyed() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // One frame of the player-state countdowns (scaled seconds).
    static void CountDownTimers(float dt);

private:
    void InitManagers();
    static void RecordOffLineAndSave();

    // Scaled seconds the countdowns ran since the last pause (frames go on in a minimised
    // window); -1 while not paused. The spin catch-up of the resume leaves them out.
    double m_countedSincePause = -1;
};
