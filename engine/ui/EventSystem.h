// The switch for all UI input: while any EventSystem component exists, pointer and text input
// reach the widgets only while one of them is active and enabled (the game turns input off by
// deactivating the event system's object). Without one, input always flows.
#pragma once

#include "engine/core/Component.h"

namespace eng {

class EventSystem : public Component {
public:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    bool m_counted = false;
    bool m_active = false;
};

}  // namespace eng
