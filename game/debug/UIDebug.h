// UIDebug: the debug button page of a debug start-up (template "UIPrefab/UIDebug", Mask layer).
// Its one button "btnSpeed (1)" opens the cheat panel UIDebugContent. Only the start-up with the
// debug switch on opens it; nothing else in the game does.
#pragma once

#include "ui/UIPage.h"

class UIDebug : public UIPage {
public:
    static constexpr const char* kPageName = "UIDebug";

    UIDebug();
    void OnLoaded(eng::GameObject* go) override;
};
