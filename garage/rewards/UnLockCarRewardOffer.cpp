// The new car reward page's rules (see UnLockCarRewardOffer.h).
#include "garage/rewards/UnLockCarRewardOffer.h"

#include "data/PlayerDataHolder.h"
#include "garage/model/EarningsMgr.h"

void UnLockCarRewardOffer::Show() {
    const CarCfg top = EarningsMgr::Car(PlayerDataHolder::Get().iMaxLockedCarId());
    // With diamond 0 and share_diamond 3 the reward is 3, offered by video only; with both 0 the
    // reward is 0.
    reward = top.diamond >= 1 ? top.diamond : top.share_diamond;
    getShown = top.diamond > 0;
    videoShown = top.share_diamond > 0;
    m_paid = false;
}

int UnLockCarRewardOffer::TakeGet() {
    if (m_paid) return 0;
    m_paid = true;
    return reward;
}

int UnLockCarRewardOffer::OnVideoResult(bool success) {
    if (!success) return 0;
    // Going through TakeGet makes both buttons share one paid mark.
    return TakeGet();
}
