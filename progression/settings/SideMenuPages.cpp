/*
 * Wires the side menu into the garage's links; a close request for a page not found or not showing
 * is ignored.
 */
#include "progression/settings/SideMenuPages.h"

#include "garage/model/GarageLinks.h"
#include "garage/model/GaragePages.h"
#include "progression/settings/UIbroadside.h"
#include "ui/UIPageMgr.h"

void WireSideMenu() {
    GaragePages::Register<UIbroadside>();
    GarageLinks::Links().closePage = [](const std::string& page) {
        if (UIPage* p = UIPageMgr::Find(page); p && p->IsShowing()) UIPageMgr::ClosePage(p);
    };
}
