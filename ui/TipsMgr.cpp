// The tip front.
#include "ui/TipsMgr.h"

#include <any>
#include <memory>

#include "foundation/Singleton.h"
#include "ui/UIPageMgr.h"
#include "ui/UITips.h"

// Passes a tip's key and arguments to the tips page unless the play flag is set.
TipsMgr& TipsMgr::Instance() {
    return Context::Of<TipsMgr>();
}

void TipsMgr::ResetForTests() {
    Singleton<TipsMgr>::Reset();
}

void TipsMgr::ShowTips(const std::string& key, std::vector<TextValue> args) {
    // A dropped request leaves the data of the previous tip untouched.
    if (IsPlayTween) return;
    list = TipsData{key, std::move(args)};
    UIPageMgr::ShowPage<UITips>(std::any(list));
}
