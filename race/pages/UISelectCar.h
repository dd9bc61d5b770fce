// UISelectCar: the car choice page the main page opens (template "UIPrefab/UISelectCar", Fixed
// layer, scale pop, no background). A snapping carousel holds one entry per car of the car
// table, locked cars in black; the centre entry is enlarged and its car's name, level and
// handling are shown, with the in-use or the locked tip. The select button makes the centre car
// the one races use. The rules are CarChoice's; the page binds the widgets.
#pragma once

#include <vector>

#include "race/modes/CarChoice.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class UICenterOnChild;
class selectCarItem;

class UISelectCar : public UIPage {
public:
    static constexpr const char* kPageName = "UISelectCar";
    static constexpr float kCenterScale = 1.5f;

    UISelectCar();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Hide() override;

    void OnCenterStart();
    void RefreshCurrentCar();
    void OnSelectClick();
    void OnCloseClick();

    eng::Ref<eng::Text> m_LevelText, m_ControlText, numTxt;
    eng::Ref<eng::GameObject> curCarTips, lockCarTips, none2, parent, centerGo;
    eng::Ref<eng::Button> selectBtn;
    eng::Ref<UICenterOnChild> centerOnChild;
    std::vector<eng::Ref<selectCarItem>> items;
    int curCarId = 1;
    bool isInit = false;
    CarChoice choice;

private:
    // Lays the carousel entries side by side, one viewport third each, and sizes the content.
    void LayOut();
};
