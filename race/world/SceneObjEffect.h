// SceneObjEffect: a collect effect of the pickup pools. It hides itself once its delay has run
// down; a hidden one (or one without delay) is free for the next collect.
#pragma once

#include "engine/core/Component.h"

class SceneObjEffect : public eng::Component {
public:
    float m_fDelayTime = 0;

    bool IsFree() const;
    void Update() override;
};
