/*
 * Builds a page only when UIPageMgr does not know its name, then hands it over with the data to be
 * shown; closing goes straight to the manager.
 */
#include "race/world/RacePages.h"

#include "engine/log/Log.h"
#include "ui/UIPageMgr.h"

bool RacePages::Show(const std::string& name, std::any data) {
    std::unique_ptr<UIPage> fresh;
    if (!UIPageMgr::Find(name)) {
        auto it = Of().m_makers.find(name);
        // An empty maker counts as none, since calling an empty std::function throws.
        if (it == Of().m_makers.end() || !it->second) {
            eng::Log::Error("[Race] no page " + name);
            return false;
        }
        fresh = it->second();
    }
    return UIPageMgr::ShowPage(name, std::move(fresh), std::move(data)) != nullptr;
}

void RacePages::Close(const std::string& name) {
    UIPageMgr::ClosePage(name);
}
