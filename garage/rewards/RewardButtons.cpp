/*
 * Every change of the claim's phase made here is followed by Show, except in Close, so the buttons
 * mirror the guard.
 */
#include "garage/rewards/RewardButtons.h"

#include "data/PlayerDataHolder.h"
#include "engine/ui/Button.h"
#include "ui/TipsMgr.h"

void RewardButtons::Add(eng::Button* button) {
    if (button) m_buttons.emplace_back(button);
}

void RewardButtons::Open() {
    claim.Open();
    Show();
}

void RewardButtons::Close() {
    claim.Close();
}

void RewardButtons::Show() {
    for (const auto& b : m_buttons)
        if (b) b->SetInteractable(claim.IsOpen());
}

bool RewardButtons::AskVideo(const AdTexts& ad, std::weak_ptr<char> life, std::function<void(bool)> answer) {
    if (!claim.AskVideo()) return false;
    Show();
    // The end callback captures this unchecked, so life must expire no later than this object
    // does.
    RewardRoad::Video(ad, life, std::move(answer), [this] { Ended(); });
    return true;
}

bool RewardButtons::Answer(bool success) {
    const bool paid = claim.OnVideoResult(success);
    Show();
    return paid;
}

void RewardButtons::Ended() {
    claim.OnVideoEnded();
    Show();
}

bool RewardButtons::Spend(int cost, bool takeClaim) {
    if (!claim.IsOpen()) return false;
    PlayerData& p = PlayerDataHolder::Get();
    if (!p.HasDiamond(cost)) {
        TipsMgr::Instance().ShowTips("DiamondUnEnoug");
        return false;
    }
    // With takeClaim false the guard stays open and the player can spend again in the same
    // showing. The claim comes after the diamond check, so a refused purchase leaves the buttons
    // usable.
    if (takeClaim) claim.Claim();
    p.ConsumeDiamond(cost);
    Show();
    return true;
}
