// The new car popup's rules (see NewCarOffer.h).
#include "garage/main/NewCarOffer.h"

#include "data/PlayerDataHolder.h"
#include "foundation/CommonTool.h"
#include "garage/model/EarningsMgr.h"

// Keeps one popup showing's reward and its two flags; Show resets both, and the tap and video
// answers then move them one way only.
void NewCarOffer::Show() {
    topCarId = PlayerDataHolder::Get().iMaxLockedCarId();
    top = EarningsMgr::Car(topCarId);
    diamond = top.share_diamond;
    m_paid = false;
    m_leaving = false;
}

int NewCarOffer::OnVideoResult(bool success) {
    // A second success, or one arriving after the player left, yields 0, so one show pays at most
    // once.
    if (!success || m_paid || m_leaving) return 0;
    m_paid = true;
    return diamond;
}

bool NewCarOffer::TapGet() {
    if (m_leaving) return false;
    m_leaving = true;
    return true;
}

std::string NewCarOffer::NameText(const CarCfg& car) {
    return "Lv." + std::to_string(car.ID) + " " + CommonTool::GetLocalText(car.name);
}
