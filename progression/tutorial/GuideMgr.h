// GuideMgr: the tutorial's four steps for a new player (tap the race button, steer through the
// first race, buy a car, combine two equal cars) and the dustbin hint of a finished player. It
// offers each step through the hooks of GuideHooks, which the main page, the garage and the race
// call at their moment; a handler records the step in the player state (`iGuideId`), sends the
// step's analytics and shows the overlay UIGuide with the step's widgets lifted. The hooks are
// rebuilt from the player's step after every load (InitGuide), so a game restarted at step 3 or 4
// resumes there. One per game context; main thread only.
#pragma once

#include <vector>

#include "foundation/Context.h"
#include "progression/tutorial/GuideData.h"

namespace eng {
class GameObject;
}

class GuideMgr {
public:
    static GuideMgr& Inst() { return Context::Of<GuideMgr>(); }

    // Fills the entry points of GuideHooks (the trash hint's set-up, the overlay's close and
    // its on/off-screen switch) and the player state's after-load call, which starts the
    // tutorial at the loaded step. Called when the game is wired.
    static void Wire();

    // The step hooks for `step`: 1 all six, 2 all but First, 3 and 4 Thrid, Fourth, EndThridGuide
    // and SkipAllGuide; any other step clears them and completes the tutorial (its completion
    // events are sent again at every start of a player who finished it).
    void InitGuide(GuideStep step);
    // The dustbin hint: its hook set, or cleared with the overlay closed.
    void InitTrashGuide();
    void EndTrashGuide();

    // The handlers of the hooks.
    void ShowClickGameGuide(eng::GameObject* raceButton);
    void ShowTurnGuide(bool isDown);
    void ShowBuyCarGuide(eng::GameObject* buyButton);
    void ShowDragCarGuide(const std::vector<eng::GameObject*>& pair);
    void CompleteGuide();
    void SkipAllGuides();
    void ShowTrashGuide(const std::vector<eng::GameObject*>& targets);

    // The record shown last (one record, reused for every step).
    const GuideData& CurData() const { return _curData; }

private:
    // Shows the overlay with the current record (a refresh when it already shows).
    void ShowOverlay();
    static void CloseOverlay();
    static void ClearStepHooks();

    GuideData _curData;
};
