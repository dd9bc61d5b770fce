// UIScreenHint: the reward toast (layout "UIPrefab/UIScreenHint", Fixed layer, no show
// animation of the page itself). Its page data is one text, "<icon>,<language key>": the icon
// is the sprite "UIAtlas/Common/<icon>", the line the localized key. It plays its pop-in
// animation "UI_ShouYi" and closes itself 3 s after it was shown, on a timer key of its own so
// that the money-fly's "DelayHide" and the toast never cut each other's wait short.
#pragma once

#include <string>
#include <utility>

#include "ui/UIPage.h"

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng

class UIScreenHint : public UIPage {
public:
    static constexpr const char* kPageName = "UIScreenHint";
    static constexpr const char* kTimerKey = "UIScreenHintDelayHide";
    static constexpr float kShowSeconds = 3.0f;
    static constexpr const char* kAnimation = "UI_ShouYi";

    UIScreenHint();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;

    // The sprite name and the language key of page data "<icon>,<key>" (split at the first ',';
    // without one the whole text is the icon and the key is empty).
    static std::pair<std::string, std::string> Split(const std::string& data);

    eng::Ref<eng::Text> m_Text;
    eng::Ref<eng::Image> m_Image;
    eng::Ref<eng::Animator> m_Animator;
};
