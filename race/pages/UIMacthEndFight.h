// UIMacthEndFight: the match end page, opened by the player car with true (first over the line)
// or false. A win shows the reward car boxes (their car, count and rank), advances the match
// level at once, and offers the reward button and a video that pays a multiple of the boxes; a
// loss offers only the way back to the main page. Either button closes the page and opens the
// main page. The reward is MatchEndReward's, the buttons' guard StageEndReward's, and their
// switching, the video road and the way back EndPageButtons'; the page binds the widgets.
#pragma once

#include "race/modes/MatchEndReward.h"
#include "race/modes/StageEndReward.h"
#include "race/pages/EndPageButtons.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class UIMacthEndFight : public UIPage {
public:
    static constexpr const char* kPageName = "UIMacthEndFight";
    static constexpr int kMatchBonusType = 5;
    // Interstitials after the reward button from this match level on; after a loss only when a
    // draw of 0..99 reaches kLostAdDraw.
    static constexpr int kAdMinLevel = 3;
    static constexpr int kLostAdDraw = 81;

    UIMacthEndFight();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;

    void OnRewardClick();
    void OnVideoClick();
    void OnVideoResult(bool success);
    void OnVideoEnded();

    eng::Ref<eng::Text> m_LevelText, m_TitleText, m_CarNumText, m_CarLevelText, m_CarNameText, m_DescText,
        m_RewardText, m_DoubleText, m_RankText;
    eng::Ref<eng::Image> m_CarImage;
    eng::Ref<eng::Button> m_RewardBtn, m_DoubleBtn;
    eng::Ref<eng::GameObject> m_CarGroupTrans, m_AssistantImageObj;
    int m_CarNum = 0;
    StageEndReward reward;
    EndPageButtons buttons;

private:
    bool Won() const;
    void SetButtons();
    void ShowCar(const MatchEndReward::Reward& r);
    // Closes this page and opens the main page.
    void BackToMain();
};
