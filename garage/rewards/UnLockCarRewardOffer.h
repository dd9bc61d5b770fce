// UnLockCarRewardOffer: the rules of the new car reward page that no feature opens, without its
// widgets. At every show it reads the top car: the reward is its `diamond` when at least 1, else
// its `share_diamond`; the get button is offered when `diamond` is above 0, the video and close
// buttons when `share_diamond` is. Either way pays the reward once per show.
#pragma once

class UnLockCarRewardOffer {
public:
    void Show();
    // The get button: the diamonds to pay (0 once paid).
    int TakeGet();
    // The video's answer: the diamonds to pay (0 on failure or once paid).
    int OnVideoResult(bool success);

    int reward = 0;
    bool getShown = false;
    bool videoShown = false;

private:
    bool m_paid = false;
};
