// UITips: the tip popup. Each show writes the localized text, slides "bg" up from 230 to 357 in
// 0.3 s, waits a second ("DelayHideTips") and closes.
#pragma once
#include "engine/tween/Tween.h"
#include "ui/UIPage.h"

namespace eng {
class Text;
}

class UITips : public UIPage {
public:
    static constexpr const char* kPageName = "UITips";
    static constexpr const char* kDelayHideKey = "DelayHideTips";

    UITips();
    ~UITips() override;
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;

    eng::Ref<eng::Text> m_ContentText;
    eng::Ref<eng::GameObject> m_BgGameTrans;
    eng::Tween m_FinishTween;
};
