// UIProgress: the progress strip over a race: the percent of the track done
// (after the finish it counts up to 100), or the metres driven in endless races
// with the new-record text once the best distance is passed; and, on stage and
// match levels inside the adaptive speed's range, the current and highest
// adaptive speed. The texts come from RaceProgress, ticked every 0.1 s. The
// page closes itself on its first tick after the race stopped, so its timer
// never runs on into the next race.
#pragma once

#include "race/modes/RaceProgress.h"
#include "ui/UIPage.h"

namespace eng {
class Text;
}

class UIProgress : public UIPage {
public:
    static constexpr const char* kPageName = "UIProgress";
    static constexpr const char* kTimerKey = "ProgressKey";
    static constexpr float kTickSeconds = 0.1f;

    UIProgress();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Hide() override;

    void OnProgressTick();

    eng::Ref<eng::Text> m_ProgressText, m_CurText, m_maxText, m_newRecordText;
    RaceProgress progress;
};
