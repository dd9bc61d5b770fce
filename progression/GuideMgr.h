// GuideMgr: the tutorial's step hooks that the garage and the main page call. Each hook is empty
// until the tutorial feature offers its step; callers check a hook before calling it. The trash
// hint's start and end are entry points the tutorial feature fills (they do nothing yet).
#pragma once

#include <functional>
#include <vector>

namespace eng {
class GameObject;
}

class GuideMgr {
public:
    using ObjectHook = std::function<void(eng::GameObject*)>;
    using ListHook = std::function<void(const std::vector<eng::GameObject*>&)>;
    using VoidHook = std::function<void()>;

    static inline ObjectHook First;        // step 1: the race button
    static inline ObjectHook Thrid;        // step 3: the one-key-buy button
    static inline ListHook Fourth;         // step 4: the matching pair
    static inline VoidHook EndThridGuide;  // end of the merge step
    static inline ListHook TrashGuide;     // the trash hint's targets

    // Sets the trash hint's hook (entry point of the tutorial feature).
    static void InitTrashGuide() {}
    // Clears the trash hint and closes the overlay.
    static void EndTrashGuide() { TrashGuide = nullptr; }
    // Closes the tutorial overlay page (entry point of the tutorial feature).
    static void CloseGuidePage() {}

    static void ResetForTests() {
        First = nullptr;
        Thrid = nullptr;
        Fourth = nullptr;
        EndThridGuide = nullptr;
        TrashGuide = nullptr;
    }
};
