/*
 * Finds a page's maker by name and builds the page only if the page manager does not hold it yet.
 */
#include "garage/model/GaragePages.h"

#include "ui/UIPageMgr.h"

bool GaragePages::Show(const std::string& name, std::any data) {
    auto it = Of().m_makers.find(name);
    if (it == Of().m_makers.end() || !it->second) return false;
    std::unique_ptr<UIPage> fresh;
    if (!UIPageMgr::Find(name)) fresh = it->second();
    return UIPageMgr::ShowPage(name, std::move(fresh), std::move(data)) != nullptr;
}
