// LateSubscription: a popup's listener that leaves the bus one frame after the popup hides (a
// message sent in the frame of the hide still reaches it). A show in between keeps the listener
// it makes then: the delayed removal only takes the listener of the hide that asked for it.
#pragma once

#include <memory>

#include "foundation/MessageMgr.h"

class LateSubscription {
public:
    // Replaces the current listener (one still waiting to leave goes at its time).
    void Set(Subscription s) { m_current = std::make_shared<Subscription>(std::move(s)); }
    // The current listener leaves the bus at the end of the next frame (at once without a
    // routine host).
    void DropNextFrame();
    // Whether a listener is on the bus now.
    bool Active() const { return m_current && m_current->Active(); }
    void Reset() { m_current.reset(); }

private:
    std::shared_ptr<Subscription> m_current;
};
