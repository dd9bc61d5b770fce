// The money-fly front.
#include "ui/MoneyFlyHelper.h"

#include <memory>

#include "foundation/Singleton.h"
#include "ui/UIMoneyEffect.h"
#include "ui/UIPageMgr.h"

// Forwards flight requests to the money effect page through the page manager, with one instance
// per game context.
MoneyFlyHelper& MoneyFlyHelper::Instance() {
    return Context::Of<MoneyFlyHelper>();
}

void MoneyFlyHelper::ResetForTests() {
    Singleton<MoneyFlyHelper>::Reset();
}

void MoneyFlyHelper::Play(float x, float y, CurrencyType type) {
    // The last request is kept here, while the page receives its own copy inside the std::any.
    m_DataList = MoneyFlyData{{x, y}, type};
    UIPageMgr::ShowPage<UIMoneyEffect>(std::any(m_DataList));
}

void MoneyFlyHelper::CloseMoneyFly() {
    UIPageMgr::ClosePage<UIMoneyEffect>();
}
