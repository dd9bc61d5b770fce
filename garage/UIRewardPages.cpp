// The reward popups' wiring (see UIRewardPages.h).
#include "garage/UIRewardPages.h"

#include "garage/GaragePages.h"
#include "garage/UIFreeMoney.h"
#include "garage/UIOfflineMoney.h"
#include "garage/UIScreenHint.h"
#include "garage/UISpeed.h"

void WireRewardPages() {
    GaragePages::Register<UIOfflineMoney>();
    GaragePages::Register<UISpeed>();
    GaragePages::Register<UIScreenHint>();
    GaragePages::Register<UIFreeMoney>();
}
