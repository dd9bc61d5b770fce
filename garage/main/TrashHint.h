// TrashHint: the tutorial step that teaches selling a car, as the main page runs it. While the
// step is not completed a touch hook on the touch tool ends a running hint and records the touch
// (the idle garage decides when the next hint is due); a due hint points the tutorial at the
// candidate slot and the bin; the first sale completes the step for good.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

class GunItem;
class IdleGarage;
class TouchTool;
class TrashButton;

class TrashHint {
public:
    TrashHint(IdleGarage& idle, const TrashButton& trash) : m_idle(idle), m_trash(trash) {}
    ~TrashHint() { RemoveTouchHook(); }
    TrashHint(const TrashHint&) = delete;
    TrashHint& operator=(const TrashHint&) = delete;

    // Installs the touch hook unless the step is completed ("ResetTrashGuide", the page's show).
    void InstallIfPending();
    void RemoveTouchHook();
    // A hint is due on `candidate`: the tutorial's hint starts on the slot and the bin.
    void Start(GunItem* candidate);
    // "EndTrashGuide" and every touch: the running hint ends and the next one waits.
    void End();
    // A car was sold: a running hint closes and the step is completed.
    void Sold();
    // The page hides: the tutorial overlay of a running hint closes.
    void CloseOverlay();

    // The hint's targets: the candidate slot's root object and the bin.
    std::vector<eng::Ref<eng::GameObject>> TrashObjList;

private:
    IdleGarage& m_idle;
    const TrashButton& m_trash;
    bool m_touchHook = false;
    eng::Ref<TouchTool> m_touchTool;
};
