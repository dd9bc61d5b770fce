// The money-fly front.
#include "ui/MoneyFlyHelper.h"

#include <memory>

#include "ui/UIMoneyEffect.h"
#include "ui/UIPageMgr.h"

namespace {
std::unique_ptr<MoneyFlyHelper> g_helper;
}

MoneyFlyHelper& MoneyFlyHelper::Instance() {
    if (!g_helper) g_helper = std::make_unique<MoneyFlyHelper>();
    return *g_helper;
}

void MoneyFlyHelper::ResetForTests() {
    g_helper.reset();
}

void MoneyFlyHelper::Play(float x, float y, CurrencyType type) {
    m_DataList = MoneyFlyData{{x, y}, type};
    UIPageMgr::ShowPage<UIMoneyEffect>(std::any(m_DataList));
}

void MoneyFlyHelper::CloseMoneyFly() {
    UIPageMgr::ClosePage<UIMoneyEffect>();
}
