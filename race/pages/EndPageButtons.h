// EndPageButtons: what the race's reward pages share around their buttons: switching them on and
// off with the reward's guard (StageEndReward), the rewarded-video road with its analytics events
// (request, send at the video's load start, show on a reward), and the way back to the main page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class Button;
}

class EndPageButtons {
public:
    // Where a video is asked for, as the ad events name it.
    struct AdPlace {
        const char* position;
        const char* reason;
        int level;
    };
    static constexpr const char* kAdType = "激励视频";
    static constexpr const char* kAdPosition = "关卡结算";

    // The buttons switched together (null ones are skipped).
    void Use(std::vector<eng::Ref<eng::Button>> buttons) { m_buttons = std::move(buttons); }
    void Set(bool on) const;

    // The ad request event, then a rewarded video for the page whose life token is `life`:
    // `result` gets the answer, the load start sends the ad send event and `ended` runs when the
    // request ends without a reward. Nothing runs once the page is gone.
    static void AskVideo(std::weak_ptr<char> life, const AdPlace& place, std::function<void(bool)> result,
                         std::function<void()> ended = {});
    static void SendAdShow(const AdPlace& place);
    // Closes the page and opens the main page.
    static void CloseToMain(const std::string& page);

private:
    std::vector<eng::Ref<eng::Button>> m_buttons;
};
