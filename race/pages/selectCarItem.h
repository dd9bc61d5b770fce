// selectCarItem: one entry of the car choice carousel: the car's small picture, tinted black with
// the lock mark while the car is above the player's highest unlocked car, untinted otherwise. The
// entry object is named after the car's id.
#pragma once

#include "data/GarageRecords.h"
#include "engine/core/Component.h"

namespace eng {
class Image;
}  // namespace eng

class selectCarItem : public eng::Component {
public:
    CarCfg data;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::GameObject> lockGo;
    bool isLock = false;

    void Init(const CarCfg& car);
    void Refresh();
};
