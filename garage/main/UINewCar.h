// UINewCar: the popup that presents a new top car (template "UIPrefab/UINewCar", PopUp layer,
// scale pop, fading background, its own currency bar). The main page opens it when a merge
// reaches a top car above car 1. A video pays the car's share_diamond diamonds, which fly to the
// page's diamond counter; the flight's end closes the page. The get button only closes it. The
// rules are NewCarOffer's; the page binds the widgets.
#pragma once

#include "foundation/Context.h"
#include "garage/main/NewCarOffer.h"
#include "garage/model/LateSubscription.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class UINewCar : public UIPage {
public:
    static constexpr const char* kPageName = "UINewCar";
    static UINewCar* Instance() { return InstanceOf<UINewCar>::Get(); }

    UINewCar();
    ~UINewCar() override;
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;

    void OnClickVideo();
    void OnVideoResult(bool success);
    void OnClickGet();
    void OnClickClose();

    eng::Ref<eng::Button> m_CloseBtn, m_GetButton, m_VideoButton;
    eng::Ref<eng::Text> m_TitleTxt, m_operationTxt, m_NumTxt, m_nameTxt;
    eng::Ref<eng::Image> m_Icon;
    int diamond = 0;
    bool IsActived = false;
    NewCarOffer offer;
    // The listener of the diamond flight's end (tests read it).
    LateSubscription m_moneyEffectDone;

private:
    void SetButtons();
    void Leave();
};
