// UIFight: the invisible race page. While it shows, a press anywhere on the
// screen is the drift button: the touch tool, which reads raw touches and so
// works while the UI takes no input, sends presses and releases to the player
// car. The race closes the page when it stops.
#pragma once

#include "ui/UIPage.h"

namespace eng {
class Image;
}

class UIFight : public UIPage {
public:
    static constexpr const char* kPageName = "UIFight";

    UIFight();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Hide() override;
};
