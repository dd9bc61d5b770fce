// The main page's red points (see RedPoints.h).
#include "garage/main/RedPoints.h"

#include "data/PlayerDataHolder.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/MessageMgr.h"
#include "garage/main/MainPageWidgets.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/IdleGarage.h"

using namespace MainPageWidgets;

// Switches the main page's marks on and off by asking IdleGarage and the player data anew at each
// refresh. Bind stores the mark objects first. The shop's two marks depend on each other through
// the red point's active state, so their order matters, while the contest and spin marks stand
// alone.
void RedPoints::Bind(eng::GameObject* root) {
    GameTool::SetLocalText(Find<eng::Text>(root, "bottomNode/btns/btnShop/ShopText"), "Shop");
    m_shopRedPoint = Child(root, "bottomNode/btns/btnShop/spinRedPoint/spinRedPoint");
    GameTool::SetLocalText(Find<eng::Text>(root, "bottomNode/btns/btnShop/spinRedPoint/spinRedPoint/text"),
                           "mianfei");
    m_shopDot = Child(root, "bottomNode/btns/btnShop/dot");
    m_contestRedPoint = Child(root, "rightTopNode/DFBBtn/DFBRedPoint");
    m_spinRedPoint = Child(root, "rightTopNode/SpinBtn/spinRedPoint/spinRedPoint");
    GameTool::SetLocalText(Find<eng::Text>(root, "rightTopNode/SpinBtn/spinRedPoint/spinRedPoint/text"),
                           "mianfei");
}

void RedPoints::ShowShop() {
    const bool on = IdleGarage::ShopRedPoint();
    SetActive(m_shopRedPoint, on);
    // Switching the red point on puts the dot out, so the two never show together; with the red
    // point off, the dot is left to ShowDiscount.
    if (on) SetActive(m_shopDot, false);
}

void RedPoints::ShowDiscount() {
    // Reads the red point's own active flag, so ShowShop has to run first; a missing red point
    // counts as off.
    SetActive(m_shopDot, IdleGarage::DiscountDot(m_shopRedPoint && m_shopRedPoint->ActiveSelf()));
}

void RedPoints::ShowContest(bool on) {
    SetActive(m_contestRedPoint, on);
}

void RedPoints::ShowSpin() {
    SetActive(m_spinRedPoint, PlayerDataHolder::Get().SpinRewardNum > 0);
}

void RedPoints::ShowAll(bool contest) {
    ShowSpin();
    ShowShop();
    ShowDiscount();
    ShowContest(contest);
}

// The handlers keep a pointer to this object and a reference to idle, so both must outlive the
// subscriptions.
void RedPoints::Listen(SubscriptionSet& s, IdleGarage& idle) {
    using K = MessageKeys;
    s.Listen(K::RefreshShopRedPoint, [this] { ShowShop(); });
    s.Listen(K::RefreshSpinRedPoint, [this] { ShowSpin(); });
    s.Listen(K::SpinTimeComplete, [this] {
        // Recovery comes first, so that ShowSpin reads the spin count as it stands afterwards.
        IdleGarage::RecoverSpin();
        ShowSpin();
    });
    s.Listen(K::RefreshAdCoinText, [this, &idle] {
        ShowContest(idle.ContestRedPoint());
        GarageLinks::CheckUnlock("AdCoin", PlayerDataHolder::Get().iAdCoin);
    });
    s.Listen(K::RefreshJoinState, [this, &idle] { ShowContest(idle.ContestRedPoint()); });
}
