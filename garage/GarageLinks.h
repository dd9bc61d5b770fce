// GarageLinks: the garage's calls into features that arrive later (the pages it opens, the race
// starts, the banner ad, the car models). Each is an entry point another feature fills; until
// then it does nothing except note the call (log line and a list tests can read), and the
// answers are the neutral ones (no race running, no car-model bonus).
#pragma once

#include <any>
#include <string>
#include <vector>

class GarageLinks {
public:
    struct PageCall {
        std::string page;
        std::any data;
    };

    // Opens a page of a later feature ("UIShop", "UIOfflineMoney", ...).
    static void OpenPage(const std::string& page, std::any data = {});
    // The banner ad of the ad road.
    static void ShowBanner();
    // The three race starts and whether a race runs.
    static void StartNormal();
    static void StartEndless();
    static void StartAINormal();
    static bool IsRacePlaying() { return s_racePlaying; }
    // Car models: summed bonus of a kind (1 offline, 2 online), unlock checks, scene model.
    static float GetAttBonus(int type);
    static bool HasAnyModel() { return false; }
    static void CheckUnlock(const std::string& condition, int value);
    static void ShowSceneModel() {}
    // Analytics and ad-mediation events of later features (name and value).
    static void Event(const std::string& name, int value);
    static void PlaySceneTapAnim() {}

    // Calls noted so far (tests).
    static const std::vector<PageCall>& Pages() { return s_pages; }
    static const std::vector<std::string>& Calls() { return s_calls; }
    static int CountPage(const std::string& page);
    // Test switch: pretend a race runs.
    static void SetRacePlaying(bool on) { s_racePlaying = on; }
    static void ResetForTests();

private:
    static void Note(const std::string& call);
    static inline std::vector<PageCall> s_pages;
    static inline std::vector<std::string> s_calls;
    static inline bool s_racePlaying = false;
};
