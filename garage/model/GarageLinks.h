// GarageLinks: the garage's calls into features above it (the pages they own, the race starts,
// the car models). Each is a callback slot that `game/` or the later feature
// fills when the game is wired; a slot left empty does nothing except note the call (log line
// and a list tests can read), and the answers are the neutral ones (no race running, no
// car-model bonus). The slots live in the game context.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

class GarageLinks {
public:
    struct PageCall {
        std::string page;
        std::any data;
    };

    // The slots, filled from above.
    struct Slots {
        // True when it opened the page; a page it does not know is noted as with an empty slot.
        std::function<bool(const std::string&, std::any&)> openPage;
        // Closes a page of a later feature by name (one that goes with the main page).
        std::function<void(const std::string&)> closePage;
        std::function<void()> startNormal;
        std::function<void()> startEndless;
        std::function<void()> startAINormal;
        std::function<bool()> isRacePlaying;
        std::function<float(int)> getAttBonus;
        std::function<bool()> hasAnyModel;
        std::function<void(const std::string&, int)> checkUnlock;
        std::function<void()> showSceneModel;
        std::function<void()> playSceneTapAnim;
        std::function<void()> showModelCameras;
        std::function<void()> hideModelCameras;
    };
    static Slots& Links();

    // Opens a page: one of the garage's own (GaragePages) or of a later feature through its slot.
    static void OpenPage(const std::string& page, std::any data = {});
    // Closes a page by name through its slot (an empty slot notes the call).
    static void ClosePage(const std::string& page);
    // The three race starts and whether a race runs.
    static void StartNormal();
    static void StartEndless();
    static void StartAINormal();
    static bool IsRacePlaying();
    // Car models: summed bonus of a kind (1 offline, 2 online), unlock checks, scene model.
    static float GetAttBonus(int type);
    static bool HasAnyModel();
    static void CheckUnlock(const std::string& condition, int value);
    static void ShowSceneModel();
    static void PlaySceneTapAnim();
    // The cameras that draw the model in use into the main page's picture, on while it shows.
    static void ShowModelCameras();
    static void HideModelCameras();

    // Every page asked for so far, and the other calls noted while their slot was empty (tests);
    // the unlock checks are listed whether their slot is filled or not.
    static const std::vector<PageCall>& Pages();
    static const std::vector<std::string>& Calls();
    static int CountPage(const std::string& page);
    // Test switch: pretend a race runs (whatever the race slot answers).
    static void SetRacePlaying(bool on);
    static void ResetForTests();

private:
    static void Note(const std::string& call);
};
