// UIGetTicket: the endless ticket page the main page opens when the player has no ticket
// (template "UIPrefab/UIGetTicket", Fixed layer, no show animation, fading background). It sells
// one ticket for the conf price in diamonds or for a rewarded video; a ticket added (or bought at
// the cap) closes the page, and the race needs another tap on the Endless button. The rules are
// TicketShop's; the page binds the widgets.
#pragma once

#include "race/modes/TicketShop.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class UIGetTicket : public UIPage {
public:
    static constexpr const char* kPageName = "UIGetTicket";

    UIGetTicket();
    void OnLoaded(eng::GameObject* go) override;

    void OnDiamondBuyClick();
    void OnVideoClick();
    void OnVideoResult(bool success);
    // One ticket below the cap, "RefreshEndlessNum", and the page closes.
    void AddTicket();
    void OnCloseClick();

    int consumeDiamondNum = 0;
    eng::Ref<eng::Button> m_CloseBtn, m_DiamondBtn, m_VideoBtn;
    eng::Ref<eng::Text> m_DiamondText;
    TicketShop shop;
};
