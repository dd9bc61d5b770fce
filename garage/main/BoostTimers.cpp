// The main page's boost signs (see BoostTimers.h).
#include "garage/main/BoostTimers.h"

#include <cmath>

#include "data/PlayerDataHolder.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/MessageMgr.h"
#include "foundation/SoundMgr.h"
#include "foundation/TimerMgr.h"
#include "garage/main/MainPageWidgets.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/IdleGarage.h"
#include "ui/EventTriggerListener.h"

using namespace MainPageWidgets;

// Drives the main page's boost signs from stored player data, bus messages and one repeating
// timer. Bind comes first, because the other methods draw only on the widgets it finds and skip
// those that are absent. A speed-up is counted down by OnSecond, which reads the time left on each
// tick and ends the timer itself through StopSpeedUp. The tap handler and the timer callback
// capture this, so neither may fire after the object is gone.
void BoostTimers::Bind(eng::GameObject* root) {
    m_speedLabel = Find<eng::Text>(root, "bottomNode/btns/btnSpeed/ShopText");
    if (m_speedLabel) m_speedLabel->SetText("X2");
    m_freeCars = Child(root, "leftExpandNode/FreeCars");
    m_goldEffect = Child(root, "GoldEffect");
    if (m_freeCars)
        EventTriggerListener::Get(m_freeCars.Get())->onClick = [this](eng::GameObject*) {
            SoundMgr::Instance().Play(SoundType::umenucl01);
            PlayerDataHolder::Get().FreeBonusTime = 0;
            ShowAirDrop(false);
            GarageLinks::OpenPage("UIFreeBonus");
        };
    SetActive(m_freeCars, false);
    SetActive(m_goldEffect, false);
}

// These handlers capture this as well, so the subscriptions must not outlive the object.
void BoostTimers::Listen(SubscriptionSet& s) {
    s.Listen(MessageKeys::FreeBonusTime, [this] {
        ShowAirDrop(true);
        IdleGarage::AirDropOffered();
    });
    s.Listen(MessageKeys::ShowFreeBonusTime, [this] {
        ShowAirDrop(false);
        IdleGarage::AirDropCooldown();
    });
}

void BoostTimers::StartSpeedUp() {
    TimerMgr* t = TimerMgr::Instance();
    if (!t) return;
    if (t->IsRunning(kSpeedUpTimer) || m_speedTimerPending) return;  // running or waiting to start
    // The flag takes the result of the add: a refused add leaves it false, and a later call can
    // try again.
    m_speedTimerPending = t->AddTimerRepeat(kSpeedUpTimer, 1.0f, [this] { OnSecond(); });
}

void BoostTimers::StopSpeedUp() {
    // Destroys the timer by name whoever added it, while Stop acts only when the flag is set.
    if (TimerMgr* t = TimerMgr::Instance()) t->Destroy(kSpeedUpTimer);
    m_speedTimerPending = false;
    if (m_speedLabel) m_speedLabel->SetText("X2");
}

void BoostTimers::ShowFiveFold() {
    SetActive(m_goldEffect, PlayerDataHolder::Get().Money5Time > 0);
}

void BoostTimers::ShowAirDrop(bool on) {
    SetActive(m_freeCars, on);
}

void BoostTimers::Stop() {
    // The destructor ends here too; without the flag a "speedUp" timer started elsewhere is left
    // running.
    if (!m_speedTimerPending) return;
    m_speedTimerPending = false;
    if (TimerMgr* t = TimerMgr::Instance()) t->Destroy(kSpeedUpTimer);
}

void BoostTimers::OnSecond() {
    const float left = PlayerDataHolder::Get().SpeedUpTime();
    if (left > 0) {
        // Rounding up keeps the label from reading zero while time remains: 0.3 s left shows as 1
        // second.
        if (m_speedLabel) m_speedLabel->SetText(CommonTool::FormatMinSec(int(std::ceil(left))));
        return;
    }
    StopSpeedUp();
}
