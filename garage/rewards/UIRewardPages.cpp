// The reward popups' wiring (see UIRewardPages.h).
#include "garage/rewards/UIRewardPages.h"

#include "engine/core/ComponentRegistry.h"
#include "garage/model/GaragePages.h"
#include "garage/rewards/UIFeedback.h"
#include "garage/rewards/UIFreeBonus.h"
#include "garage/rewards/UIFreeBox.h"
#include "garage/rewards/UIFreeMoney.h"
#include "garage/rewards/UIFreeUp.h"
#include "garage/rewards/UIOfflineMoney.h"
#include "garage/rewards/UIScreenHint.h"
#include "garage/rewards/UISpeed.h"
#include "garage/rewards/UITimeItem.h"
#include "garage/rewards/UITimeItemListView.h"

// Makes the reward popups available by name in one pass: the list view goes into the engine's
// component registry, and the nine pages go into GaragePages. It must run before one of them is
// opened by name.
void WireRewardPages() {
    eng::ComponentRegistry::Instance().Add<UITimeItemListView>("UITimeItemListView");
    GaragePages::Register<UIOfflineMoney>();
    GaragePages::Register<UISpeed>();
    GaragePages::Register<UIFreeBonus>();
    GaragePages::Register<UIFreeBox>();
    // UIFreeBox opens this page from its Hide by the text "UIScreenHint", so it is needed even
    // though it is a toast and not an offer.
    GaragePages::Register<UIScreenHint>();
    GaragePages::Register<UIFreeUp>();
    GaragePages::Register<UIFreeMoney>();
    GaragePages::Register<UITimeItem>();
    GaragePages::Register<UIFeedback>();
}
