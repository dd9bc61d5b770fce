// UIGuideMatchFight: the hint before the first match race, on what the speed-up and slow-down
// pads do. Its button closes it; closing marks the hint as seen (it is not opened again) and
// lets the race go on to its countdown.
#pragma once

#include "ui/UIPage.h"

class UIGuideMatchFight : public UIPage {
public:
    static constexpr const char* kPageName = "UIGuideMatchFight";

    UIGuideMatchFight();
    void OnLoaded(eng::GameObject* go) override;
    void Hide() override;
};
