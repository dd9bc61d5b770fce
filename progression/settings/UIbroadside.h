// UIbroadside: the side menu of the main screen (template "UIPrefab/UIbroadside", Fixed layer,
// no show animation), shown with the main page and closed when it hides. Its "Content" slides
// out from the left edge on the tab "Content/ShowBtn" (or a tap on the darkened "bg") and back;
// taps are ignored until the background's fade has ended. Entries: sign-in and settings (pages of
// their own features, opened by name), tasks, time warp, token recycle and the cross-promotion
// link, opened through the platform's URL opener. Red points on the sign-in and task entries and
// a total on the tab follow SideMenuRules; each show starts closed.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/tween/Tween.h"
#include "foundation/Context.h"
#include "foundation/MessageMgr.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Image;
class RectTransform;
}  // namespace eng

class UIbroadside : public UIPage {
public:
    static constexpr const char* kPageName = "UIbroadside";
    static constexpr float kSlideSeconds = 0.12f;
    static constexpr float kFadeSeconds = 0.28f;
    static constexpr float kOpenAlpha = 0.5f;
    static UIbroadside* Inst() { return InstanceOf<UIbroadside>::Get(); }

    UIbroadside();
    ~UIbroadside() override;
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;

    void OnToggleClick();
    void SetOpen(bool open);
    void OnPebblixClick();
    void RefreshTaskRedPoint();
    void RefreshLoginRedPoint();
    void RefreshTotalRedPoint();
    void OnGetFeedBackReward();

    glm::vec2 closePos{-47.0f, 0.0f};
    glm::vec2 openPos{114.0f, 0.0f};
    eng::Ref<eng::Image> m_BgImage;
    eng::Ref<eng::Button> m_LoginBtn, m_TaskBtn, m_SettingsBtn, m_NewGameBtn, m_TimeBtn, m_RecycleBtn;
    eng::Ref<eng::GameObject> m_SignInRedPoint, m_TaskRedPoint, m_TotalRedPoint;
    bool isLoginRedShow = false;
    bool isTaskRedShow = false;
    bool isOpen = false;
    bool isTweening = false;
    eng::Tween tween, tweenAlpha;

private:
    eng::RectTransform* Content() const;
    // Shows a page of the menu's entries, then slides the menu shut.
    void OpenEntry(const std::string& page);
    SubscriptionSet m_subscriptions;
};
