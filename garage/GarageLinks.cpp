// The garage's entry points into later features: noted and logged, nothing else.
#include "garage/GarageLinks.h"

#include "engine/log/Log.h"

// The list grows with each noted call until ResetForTests empties it.
void GarageLinks::Note(const std::string& call) {
    s_calls.push_back(call);
    eng::Log::Info("garage link (not available yet): " + call);
}

void GarageLinks::OpenPage(const std::string& page, std::any data) {
    // The data goes into the page list; the call list gets the page name alone.
    s_pages.push_back({page, std::move(data)});
    Note("OpenPage " + page);
}

void GarageLinks::ShowBanner() {
    Note("ShowBanner");
}
void GarageLinks::StartNormal() {
    Note("StartNormal");
}
void GarageLinks::StartEndless() {
    Note("StartEndless");
}
void GarageLinks::StartAINormal() {
    Note("StartAINormal");
}
float GarageLinks::GetAttBonus(int /*type*/) {
    // 0 leaves a sum of bonuses unchanged.
    return 0.0f;
}
void GarageLinks::CheckUnlock(const std::string& condition, int value) {
    Note("CheckUnlock " + condition + " " + std::to_string(value));
}

void GarageLinks::Event(const std::string& name, int value) {
    Note("Event " + name + " " + std::to_string(value));
}

// Counts exact name matches among the OpenPage calls; other noted calls do not count.
int GarageLinks::CountPage(const std::string& page) {
    int n = 0;
    for (const auto& c : s_pages)
        if (c.page == page) ++n;
    return n;
}

// The lists and the race switch are static, so they carry over from one test to the next unless
// cleared here.
void GarageLinks::ResetForTests() {
    s_pages.clear();
    s_calls.clear();
    s_racePlaying = false;
}
