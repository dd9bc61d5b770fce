// The tip front.
#include "ui/TipsMgr.h"

#include <any>
#include <memory>

#include "ui/UIPageMgr.h"
#include "ui/UITips.h"

namespace {
std::unique_ptr<TipsMgr> g_tips;
}

TipsMgr& TipsMgr::Instance() {
    if (!g_tips) g_tips = std::make_unique<TipsMgr>();
    return *g_tips;
}

void TipsMgr::ResetForTests() {
    g_tips.reset();
}

void TipsMgr::ShowTips(const std::string& key, std::vector<TextValue> args) {
    if (IsPlayTween) return;
    list = TipsData{key, std::move(args)};
    UIPageMgr::ShowPage<UITips>(std::any(list));
}
