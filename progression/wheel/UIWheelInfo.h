// UIWheelInfo: the wheel's odds (layout "UIPrefab/UIWheelInfo", Fixed layer, scale pop, background
// fade). When it loads it copies the hidden row template "Content/items/item1" once per sector,
// each with a SpinInfoItem that shows the prize's text and its odds (WheelRules::OddsText).
#pragma once

#include "engine/core/Component.h"
#include "ui/UIPage.h"

namespace eng {
class Text;
}

// One odds row: the prize's text and its odds.
class SpinInfoItem : public eng::Component {
public:
    eng::Ref<eng::Text> txt1, txt2;
};

class UIWheelInfo : public UIPage {
public:
    static constexpr const char* kPageName = "UIWheelInfo";
    static constexpr float kRowHeight = 96;

    UIWheelInfo();
    void OnLoaded(eng::GameObject* go) override;

    std::vector<eng::Ref<SpinInfoItem>> rows;
};
