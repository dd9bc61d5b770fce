// The reward popups' wiring (see UIRewardPages.h).
#include "garage/UIRewardPages.h"

#include "garage/GaragePages.h"
#include "garage/UIFreeBonus.h"
#include "garage/UIFreeBox.h"
#include "garage/UIFreeMoney.h"
#include "garage/UIFreeUp.h"
#include "garage/UIOfflineMoney.h"
#include "garage/UIScreenHint.h"
#include "garage/UISpeed.h"

void WireRewardPages() {
    GaragePages::Register<UIOfflineMoney>();
    GaragePages::Register<UISpeed>();
    GaragePages::Register<UIFreeBonus>();
    GaragePages::Register<UIFreeBox>();
    GaragePages::Register<UIScreenHint>();
    GaragePages::Register<UIFreeUp>();
    GaragePages::Register<UIFreeMoney>();
}
