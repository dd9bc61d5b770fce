// The reward popups' wiring (see UIRewardPages.h).
#include "garage/UIRewardPages.h"

#include "engine/core/ComponentRegistry.h"
#include "garage/GaragePages.h"
#include "garage/UIFreeBonus.h"
#include "garage/UIFreeBox.h"
#include "garage/UIFreeMoney.h"
#include "garage/UIFreeUp.h"
#include "garage/UIOfflineMoney.h"
#include "garage/UIScreenHint.h"
#include "garage/UISpeed.h"
#include "garage/UITimeItem.h"
#include "garage/UITimeItemListView.h"

// Makes the reward popups known to the rest of the game: the list view component goes into the
// component registry first, then eight page classes are handed to GaragePages.
void WireRewardPages() {
    // Registered under a string literal, so renaming the class alone does not change this name.
    eng::ComponentRegistry::Instance().Add<UITimeItemListView>("UITimeItemListView");
    GaragePages::Register<UIOfflineMoney>();
    GaragePages::Register<UISpeed>();
    GaragePages::Register<UIFreeBonus>();
    GaragePages::Register<UIFreeBox>();
    GaragePages::Register<UIScreenHint>();
    GaragePages::Register<UIFreeUp>();
    GaragePages::Register<UIFreeMoney>();
    GaragePages::Register<UITimeItem>();
}
