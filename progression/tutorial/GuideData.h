// GuideData: what the tutorial overlay shows for one step, handed to UIGuide as its page data:
// the step, which turn text the race step shows, and the widgets to lift above the darkening.
// GuideStep: the tutorial's steps, the values of the player state's `iGuideId` (steps 5 to 7 are
// used by no feature; `Trash` is the dustbin hint).
#pragma once

#include <vector>

#include "data/PlayerRecords.h"
#include "engine/core/GameObject.h"

using GuideStep = GuideId;

struct GuideData {
    GuideStep guideId = GuideStep::None;
    // The race step's text: true "TrunRight" (press), false "TrunLeft" (release).
    bool isDown = false;
    // Lifted above the overlay's darkening in this order; they stay usable, nothing else is.
    std::vector<eng::Ref<eng::GameObject>> otherUIMoveUp;
};
