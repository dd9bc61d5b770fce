// Installs the page template loader.
#include "ui/UIBind.h"

#include "engine/res/Resources.h"
#include "ui/UIPageMgr.h"

void UIBind::Bind() {
    if (isBind) return;
    isBind = true;
    UIPageMgr::delegateSyncLoadUI = [](const std::string& path) {
        return eng::Resources::LoadTemplate(path);
    };
}
