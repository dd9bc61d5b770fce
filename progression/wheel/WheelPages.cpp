// The prize wheel's pages by name (see WheelPages.h).
#include "progression/wheel/WheelPages.h"

#include "garage/model/GaragePages.h"
#include "progression/wheel/UIWheelInfo.h"
#include "progression/wheel/UIWheelsurf.h"
#include "progression/wheel/UiSpinreward.h"

void WireWheelPages() {
    GaragePages::Register<UIWheelsurf>();
    GaragePages::Register<UiSpinreward>();
    GaragePages::Register<UIWheelInfo>();
}
