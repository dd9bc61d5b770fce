// GuideLift: the widgets the tutorial overlay has lifted above its darkening, with where each
// came from. Lifting moves a widget under the overlay's own parent at the same world position
// (it stays where it was on screen, is drawn above the darkening and still takes taps); putting
// back returns every widget to its former parent, at its current world position and at its
// former place among its siblings, in the reverse order of lifting so that widgets of one parent
// find their old order again.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"

class GuideLift {
public:
    // Lifts `target` under `under`; a missing target, one already under `under` or `under`
    // itself missing is left alone (false).
    bool Lift(eng::GameObject* target, eng::GameObject* under);
    // Every lifted widget back; a widget whose former parent is gone stays where it is.
    void PutBack();

    bool Empty() const { return m_lifted.empty(); }
    std::size_t Count() const { return m_lifted.size(); }
    // The former parent of a lifted widget, or null when it is not lifted here.
    eng::GameObject* FormerParent(const eng::GameObject* target) const;

private:
    struct Entry {
        eng::Ref<eng::GameObject> target;
        eng::Ref<eng::GameObject> parent;
        int siblingIndex = 0;
    };
    std::vector<Entry> m_lifted;  // in lifting order
};
