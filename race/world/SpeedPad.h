// SpeedPad: what a race car reads from a speed pad group when it drives into one of the group's
// trigger children: the speed change (negative slows), its rise and fall time and its hold time.
// The pickup group component implements it.
#pragma once

#include "engine/core/Component.h"

class SpeedPad : public eng::Component {
public:
    virtual float AddSpeed() const = 0;
    virtual float AddTime() const = 0;
    virtual float KeepTime() const = 0;
};
