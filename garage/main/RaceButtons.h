// RaceButtons: the main page's three race entries and their texts: the stage button's level, the
// match button's level or its locked group, and the endless button's tickets and best distance
// or its locked group with the stage that unlocks it; the taps on the three buttons (a race
// that starts closes the main page), and the bus keys that change them. What is open comes from
// HomeProgress.
#pragma once

#include "engine/core/GameObject.h"

class SubscriptionSet;

namespace eng {
class Text;
}

class RaceButtons {
public:
    // Finds the widgets and writes the fixed titles.
    void Bind(eng::GameObject* root);
    // "Level" with the stage level on the stage button.
    void ShowStageLevel();
    // "Level" with the match level on the match button.
    void ShowMatchLevel();
    // The locked or open state of the match and endless buttons with their texts.
    void Refresh();
    // "NoRecord", or the best endless distance.
    void ShowEndlessRecord();
    // Listens to the stage and match level, the tickets and the best distance.
    void Listen(SubscriptionSet& s);

    // The stage race; the main page closes once a race runs.
    static void ClickFight();
    // Locked: the tip with the unlocking stage; no ticket: the ticket page; else the race (the
    // main page closes and the server hears of the run).
    static void ClickEndless();
    // Locked: the tip with the unlocking stage; else the race, and the main page closes.
    static void ClickMatch();

private:
    // Closes the main page once a race runs.
    static void CloseForRace();

    eng::Ref<eng::Text> m_fightLevelText;
    eng::Ref<eng::GameObject> m_endlessContent, m_endlessDis, m_matchContent, m_matchDis;
    eng::Ref<eng::Text> m_endlessNum, m_endlessRecord, m_endlessUnlock, m_matchLevelText;
};
