// The player level on the main page (see LevelPanel.h).
#include "garage/main/LevelPanel.h"

#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/main/MainPageWidgets.h"
#include "garage/model/HomeProgress.h"

using namespace MainPageWidgets;

// Copies level state from HomeProgress into the widgets at each refresh, so the panel keeps no
// level value of its own. Bind has to run before the refreshes, as it stores the widgets they
// write to; a widget the layout lacks stays null and its update is skipped.
void LevelPanel::Bind(eng::GameObject* root) {
    m_expSlider = Find<eng::Slider>(root, "leftTopNode/img_LvExp_res_bg/Slider");
    m_levelText = Find<eng::Text>(root, "leftTopNode/img_LvExp_res_bg/Level");
    m_maxText = Child(root, "leftTopNode/img_LvExp_res_bg/maxText");
    GameTool::SetLocalText(Find<eng::Text>(root, "leftTopNode/img_LvExp_res_bg/maxText"), "LevelMax");
    m_carModelBtn = Child(root, "rightTopNode/DFBBtn");
    GameTool::SetLocalText(Find<eng::Text>(root, "rightTopNode/DFBBtn/name"), "driftContestTitle");
    m_spinBtn = Child(root, "rightTopNode/SpinBtn");
    GameTool::SetLocalText(Find<eng::Text>(root, "rightTopNode/SpinBtn/time"), "freespin_title");
    m_memberBtn = Child(root, "rightTopNode/MemberBtn");
    SetActive(m_memberBtn, false);
}

// One LevelBar value feeds the mark, the bar and the number, so the three agree with each other.
// The car-model button is decided again here, so a caller that refreshes only the experience needs
// no ShowUnlocks for it.
void LevelPanel::ShowExp() {
    const HomeProgress::LevelBar bar = HomeProgress::Level();
    SetActive(m_maxText, bar.atMax);
    if (m_expSlider) m_expSlider->SetValue(bar.fill);
    ShowCarModelButton();
    if (m_levelText) m_levelText->SetText(std::to_string(bar.level));
}

void LevelPanel::ShowUnlocks() {
    SetActive(m_spinBtn, HomeProgress::SpinButtonShown());
    SetActive(m_memberBtn, false);
    ShowCarModelButton();
}

void LevelPanel::ShowCarModelButton() {
    SetActive(m_carModelBtn, HomeProgress::CarModelButtonShown());
}
