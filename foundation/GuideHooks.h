// GuideHooks: the tutorial's step hooks that the start-up, the garage and the race call. The
// tutorial fills them when it offers a step and clears them when the step is over; each is
// empty until then, and callers check a hook before calling it. Held by the game context.
#pragma once

#include <functional>
#include <vector>

#include "foundation/Context.h"

namespace eng {
class GameObject;
}

struct GuideHooks {
    using ObjectHook = std::function<void(eng::GameObject*)>;
    using ListHook = std::function<void(const std::vector<eng::GameObject*>&)>;
    using VoidHook = std::function<void()>;
    using PressHook = std::function<void(bool isDown)>;
    using BoolHook = std::function<void(bool)>;

    ObjectHook First;        // step 1: the race button
    PressHook Second;        // step 2: the tutorial race, told when to press and release
    ObjectHook Thrid;        // step 3: the one-key-buy button
    ListHook Fourth;         // step 4: the matching pair
    VoidHook EndThridGuide;  // end of the merge step
    VoidHook SkipAllGuide;   // the debug panel's skip of the whole tutorial
    ListHook TrashGuide;     // the trash hint's targets

    // Entry points of the tutorial: the trash hint's set-up, the overlay's close and its
    // on/off-screen switch (the overlay stays shown while it is off screen).
    VoidHook initTrashGuide;
    VoidHook closeGuidePage;
    BoolHook setVisible;

    // Sets the trash hint's hook.
    void InitTrashGuide() {
        if (initTrashGuide) initTrashGuide();
    }
    // Ends the trash hint: its hook is cleared and the overlay closes.
    void EndTrashGuide() {
        TrashGuide = nullptr;
        CloseGuidePage();
    }
    // Closes the tutorial overlay page.
    void CloseGuidePage() {
        if (closeGuidePage) closeGuidePage();
    }
    // Puts the tutorial overlay on screen or moves it off (when it was ever loaded).
    void SetVisible(bool visible) {
        if (setVisible) setVisible(visible);
    }

    static GuideHooks& Get() { return Context::Of<GuideHooks>(); }
};
