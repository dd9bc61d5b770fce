// UISignIn: the seven-day sign-in page (template "UIPrefab/UISignIn", Fixed layer, scale pop,
// fading background, its own currency bar), opened by the side menu through the page link by its
// name. Once a day the player signs against the game server: the sign button pays the offered
// day's `reward`, the double button pays its `multiple_reward` after a rewarded video. A sign
// needs the network ("NotNetwork"), a login reply ("SignInDefeated") and a reply of the server's
// "SIGN" request that contains "success"; an error, any other reply or a video abandoned gives the
// buttons back with "SignInDefeated". The rules of the days are SignInCycle's; the page binds the
// widgets, the requests and the payment. The close button stays off until the money fly ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/ProgressionRecords.h"
#include "foundation/MessageMgr.h"
#include "garage/model/LateSubscription.h"
#include "progression/signin/SignInCycle.h"
#include "progression/signin/SignInItem.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
}

class UISignIn : public UIPage {
public:
    static constexpr const char* kPageName = "UISignIn";

    // Registers the page for the garage's page link, where the side menu opens it by its name
    // (GarageLinks::OpenPage("UISignIn")).
    static void Wire();

    UISignIn();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Hide() override;

    // The state refresh (every show and after every sign).
    void RefreshState();
    void OnSignInClick();
    void OnDoubleClick();
    // The "SIGN" request's answers.
    void OnSignReply(const std::string& reply);
    void OnSignError(const std::string& error);
    void OnVideoResult(bool success);
    void OnVideoEnded();

    bool canSignIn = false;
    std::vector<eng::Ref<SignInItem>> items;
    std::vector<DaysLoginCfg> datas;
    std::optional<DaysLoginCfg> curDayData;
    eng::Ref<eng::Button> signInButton, doubleButton, CloseBtn;
    eng::Ref<eng::GameObject> m_ReceivedText, m_ReceivedText1;
    bool isDoubleReward = false;
    // A request or a video is out: the sign and double buttons take no taps.
    bool isPending = false;

private:
    // What a pending sign waits for.
    enum class Waiting { Nothing, Video, Reply };

    // Network, login and table checks before a sign; false (with the tip or log) when it cannot go.
    bool CanAsk() const;
    void SendSign();
    void Grant();
    // The pending sign ended without a grant: the buttons take taps again, with the tip.
    void GiveButtonsBack(bool tip);
    void SetSignButtonsClickable(bool on);
    void ShowSignButtons(bool signButtons);

    Waiting m_waiting = Waiting::Nothing;
    Subscription m_signState;  // "RefreshSignState", for the whole run once loaded
    LateSubscription m_moneyEffectDone;
};
