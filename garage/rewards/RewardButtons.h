// RewardButtons: the buttons of a reward popup around its one-action guard (RewardClaim). The
// buttons are on exactly while the guard is open: off while a video runs and once something was
// paid. A video request goes through the ad road (RewardRoad::Video) and the page gets the
// answer; the request's end signal opens the guard again. A diamond purchase is checked before
// anything is spent ("DiamondUnEnoug" when the diamonds are too few).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "garage/rewards/RewardClaim.h"
#include "garage/rewards/RewardRoad.h"

namespace eng {
class Button;
}  // namespace eng

class RewardButtons {
public:
    RewardClaim claim;

    void Add(eng::Button* button);
    // A new showing (buttons on) and its end.
    void Open();
    void Close();
    // The buttons on exactly while the guard is open.
    void Show();

    // Asks for a video when the guard is open (false otherwise); `answer` gets its result.
    bool AskVideo(const AdTexts& ad, std::weak_ptr<char> life, std::function<void(bool)> answer);
    // The video's answer: true when it pays now.
    bool Answer(bool success);
    // The request ended without an answer: open again.
    void Ended();
    // Spends `cost` diamonds when the guard is open and they are there (the tip when not);
    // `takeClaim`: the purchase ends the showing's actions.
    bool Spend(int cost, bool takeClaim);

private:
    std::vector<eng::Ref<eng::Button>> m_buttons;
};
