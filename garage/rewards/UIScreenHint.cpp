// The reward toast (see UIScreenHint.h).
#include "garage/rewards/UIScreenHint.h"

#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/TimerMgr.h"
#include "ui/UIPageMgr.h"

// Shows an icon and a line of text for a few seconds and then closes itself. Refresh splits the
// page data and fills the widgets, while Active starts the closing timer and the animation.
UIScreenHint::UIScreenHint() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIScreenHint";
}

void UIScreenHint::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_Text = FindWidget<eng::Text>("Text");
    m_Image = FindWidget<eng::Image>("UI");
    m_Animator = go ? go->GetComponent<eng::Animator>() : nullptr;
}

// "box,gift" gives {"box", "gift"}, "a,b,c" gives {"a", "b,c"}, and "box" gives {"box", ""}.
std::pair<std::string, std::string> UIScreenHint::Split(const std::string& data) {
    const size_t comma = data.find(',');
    if (comma == std::string::npos) return {data, ""};
    return {data.substr(0, comma), data.substr(comma + 1)};
}

void UIScreenHint::Refresh() {
    const std::string* data = std::any_cast<std::string>(&m_data);
    if (!data) {
        eng::Log::Warn("[UIScreenHint] shown without its \"icon,key\" text");
        // Returns before touching the widgets, so they keep whatever they showed before.
        return;
    }
    const auto [icon, key] = Split(*data);
    if (m_Image) m_Image->SetSprite("UIAtlas/Common/" + icon);
    GameTool::SetLocalText(m_Text.Get(), key);
}

void UIScreenHint::Active() {
    UIPage::Active();
    // The timer can fire after the page object is gone, so the callback holds only the life token
    // and does nothing once that has expired.
    if (TimerMgr* timers = TimerMgr::Instance())
        timers->AddTimer(kTimerKey, kShowSeconds, [life = Life()] {
            if (!life.expired()) UIPageMgr::ClosePage<UIScreenHint>();
        });
    if (m_Animator) m_Animator->Play(kAnimation);
}
