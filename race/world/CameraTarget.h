// CameraTarget: a scene component the race camera can follow (the race car derives from it). The
// camera follows its object's position and swings to its finish pose once the car has crossed
// the finish line.
#pragma once
#include "engine/core/Component.h"

class CameraTarget : public eng::Component {
public:
    // The car has crossed the finish line.
    virtual bool isFinish() const = 0;
};
