// GuideHooks: the tutorial's step hooks that the start-up, the garage and the race call. The
// tutorial fills them when it offers a step; each is empty until then, and callers check a hook
// before calling it. Held by the game context.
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

    ObjectHook First;        // step 1: the race button
    ObjectHook Thrid;        // step 3: the one-key-buy button
    PressHook Second;        // step 2: the tutorial race, told when to press and release
    ListHook Fourth;         // step 4: the matching pair
    VoidHook EndThridGuide;  // end of the merge step
    ListHook TrashGuide;     // the trash hint's targets

    // Entry points of the tutorial: the trash hint's set-up and the overlay's close.
    VoidHook initTrashGuide;
    VoidHook closeGuidePage;

    // Sets the trash hint's hook.
    void InitTrashGuide() {
        if (initTrashGuide) initTrashGuide();
    }
    // Clears the trash hint.
    void EndTrashGuide() { TrashGuide = nullptr; }
    // Closes the tutorial overlay page.
    void CloseGuidePage() {
        if (closeGuidePage) closeGuidePage();
    }

    static GuideHooks& Get() { return Context::Of<GuideHooks>(); }
};
