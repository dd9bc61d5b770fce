// RewardRoad: the roads the garage's reward popups share. A rewarded video: the analytics
// request event, the ad road's video with the send event when it starts loading, the page's
// answer on the reward or a failure, and its end signal when the request ends without either;
// the show event of a paid video (China region only). And the coin flight from the middle of the
// screen to the main page's coin counter.
#pragma once

#include <functional>
#include <memory>
#include <string>

struct AdTexts {
    std::string type = "激励视频";
    std::string position;
    std::string reason;
    int reasonId = 0;
};

class RewardRoad {
public:
    // Asks for a rewarded video. `result` gets the answer, `ended` runs when the request ended
    // without one; neither runs once `life` has expired.
    static void Video(const AdTexts& texts, std::weak_ptr<char> life, std::function<void(bool)> result,
                      std::function<void()> ended);
    // The show event of a rewarded video, sent in the China region only; true when sent.
    static bool SendShowInChina(const AdTexts& texts);
    // Coins fly to the main page's coin counter (the screen centre when there is none).
    static void FlyCoins();
};
