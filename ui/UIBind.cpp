// Installs the page template loader.
#include "ui/UIBind.h"

#include "engine/res/Resources.h"
#include "ui/UIPageMgr.h"

// Keeps the installed flag in the page manager's state, next to the loader it guards.
bool& UIBind::isBind() {
    return UIPageMgr::S().isBind;
}

void UIBind::Bind() {
    // A loader installed earlier with the flag set stays in place.
    if (isBind()) return;
    isBind() = true;
    UIPageMgr::delegateSyncLoadUI() = [](const std::string& path) {
        return eng::Resources::LoadTemplate(path);
    };
}
