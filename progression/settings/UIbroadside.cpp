// The side menu (see UIbroadside.h).
#include "progression/settings/UIbroadside.h"

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/model/GarageLinks.h"
#include "progression/settings/SideMenuRules.h"
#include "services/AdSdks.h"
#include "services/ServerMgr.h"

namespace {

// Both overloads accept null, so a part the template lacks is skipped.
void Show(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void Show(eng::Button* button, bool on) {
    if (button) button->GetGameObject().SetActive(on);
}

}  // namespace

UIbroadside::UIbroadside() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIbroadside";
}

// The message handlers hold this page's address, so the subscriptions are cleared and the tweens
// killed before the members go.
UIbroadside::~UIbroadside() {
    m_subscriptions.Clear();
    if (tween) tween.Kill();
    if (tweenAlpha) tweenAlpha.Kill();
    InstanceOf<UIbroadside>::Clear(this);
}

eng::RectTransform* UIbroadside::Content() const {
    return m_ContentTrans ? eng::RectTransform::Of(m_ContentTrans.Get()) : nullptr;
}

void UIbroadside::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    InstanceOf<UIbroadside>::Set(this);
    // bg is both the fading backdrop and a button that toggles the menu, so it stays off while the
    // menu is closed.
    if (eng::GameObject* bg = FindChild("bg", true)) {
        m_BgImage = bg->GetComponent<eng::Image>();
        bg->SetActive(false);
    }
    m_ContentTrans = FindChild("Content", true);
    BindButton("Content/ShowBtn", [this](const std::string&) { OnToggleClick(); });
    BindButton("bg", [this](const std::string&) { OnToggleClick(); });
    const std::string group = "Content/group_v/";
    m_LoginBtn = BindButton(group + "LoginBtn", [this](const std::string&) { OpenEntry("UISignIn"); });
    m_TaskBtn = BindButton(group + "TaskBtn", [this](const std::string&) { OpenEntry("UITask"); });
    m_SettingsBtn =
        BindButton(group + "SettingsBtn", [this](const std::string&) { OpenEntry("UISettings"); });
    m_TimeBtn = BindButton(group + "TimeBtn", [this](const std::string&) { OpenEntry("UITimeItem"); });
    m_RecycleBtn = BindButton(group + "recycleBtn", [this](const std::string&) { OpenEntry("UIFeedback"); });
    m_NewGameBtn = BindButton(group + "PebblixBtn", [this](const std::string&) { OnPebblixClick(); });
    GameTool::SetLocalText(FindWidget<eng::Text>(group + "SettingsBtn/time"), "Settings");
    GameTool::SetLocalText(FindWidget<eng::Text>(group + "LoginBtn/time"), "Login");
    GameTool::SetLocalText(FindWidget<eng::Text>(group + "TaskBtn/time"), "Task");
    GameTool::SetLocalText(FindWidget<eng::Text>(group + "TimeBtn/time"), "Time_Warp");
    GameTool::SetLocalText(FindWidget<eng::Text>(group + "recycleBtn/time"), "recycleTitle");
    m_SignInRedPoint = FindChild(group + "LoginBtn/loginRedPoint", true);
    m_TaskRedPoint = FindChild(group + "TaskBtn/taskRedPoint", true);
    m_TotalRedPoint = FindChild("Content/RedPoint", true);
    // Decided once, when the page loads: stage 10 changes nothing, stage 11 turns the button on.
    if (SideMenuRules::ShowCrossPromotion(SideMenuFacts::Current())) Show(m_NewGameBtn.Get(), true);
}

void UIbroadside::Refresh() {
    UIPage::Refresh();
    // A show always starts closed, whatever a slide in progress was doing.
    if (tween) tween.Kill();
    if (tweenAlpha) tweenAlpha.Kill();
    isOpen = false;
    // Cleared by hand because the fade that would have run finish has been killed; a flag left
    // true would make OnToggleClick ignore every tap.
    isTweening = false;
    RefreshLoginRedPoint();
    RefreshTaskRedPoint();
    Show(m_RecycleBtn.Get(), SideMenuRules::ShowRecycle(SideMenuFacts::Current()));
    RefreshTotalRedPoint();
    if (eng::RectTransform* content = Content()) content->SetAnchoredPosition(closePos);
    if (m_BgImage) {
        m_BgImage->SetAlpha(0.0f);
        m_BgImage->GetGameObject().SetActive(false);
    }
}

void UIbroadside::Active() {
    UIPage::Active();
    // Cleared first so that a repeated Active does not leave a message with two handlers.
    m_subscriptions.Clear();
    m_subscriptions.Listen(MessageKeys::RefreshTaskRedPoint, [this] {
        RefreshTaskRedPoint();
        ServerMgr::GetInstance().SyncTaskInfoList();
    });
    m_subscriptions.Listen(MessageKeys::RefreshLoginRedPoint, [this] { RefreshLoginRedPoint(); });
    m_subscriptions.Listen(MessageKeys::RefreshSignState, [this] { RefreshLoginRedPoint(); });
    m_subscriptions.Listen(MessageKeys::GetFeedBackReward, [this] { OnGetFeedBackReward(); });
}

// Messages sent while the page is hidden are missed; Refresh works the red points out again for
// the next show.
void UIbroadside::Hide() {
    UIPage::Hide();
    m_subscriptions.Clear();
}

void UIbroadside::OnToggleClick() {
    if (isTweening) return;
    SetOpen(!isOpen);
}

// isOpen changes at once, while isTweening stays true until finish runs. The slide goes between
// the two fixed positions, closePos to openPos or back, not from wherever the content is.
void UIbroadside::SetOpen(bool open) {
    isOpen = open;
    isTweening = true;
    const glm::vec2 from = open ? closePos : openPos;
    const glm::vec2 to = open ? openPos : closePos;
    // OpenEntry does not test isTweening and may call this during a slide, so the older slide and
    // fade are stopped before new ones start.
    if (tween) tween.Kill();
    if (eng::RectTransform* content = Content()) {
        eng::Ref<eng::RectTransform> ref(content);
        tween = eng::Tween::Vector2(from, to, kSlideSeconds,
                                    [ref](glm::vec2 p) {
                                        if (ref) ref->SetAnchoredPosition(p);
                                    })
                    .SetEase(eng::Ease::InOutSine)
                    .SetTarget(content);
    }
    if (tweenAlpha) tweenAlpha.Kill();
    // Hangs on the end of the fade, not of the slide: it keeps bg on only if the menu is open,
    // then lets toggles through again.
    auto finish = [this, life = Life()] {
        if (life.expired()) return;
        if (m_BgImage) m_BgImage->GetGameObject().SetActive(isOpen);
        isTweening = false;
    };
    if (m_BgImage) {
        // Switched on for both directions: a closing fade from kOpenAlpha to 0 has to stay visible
        // until finish turns bg off.
        m_BgImage->GetGameObject().SetActive(true);
        eng::Ref<eng::Image> bg = m_BgImage;
        tweenAlpha = eng::Tween::Float(open ? 0.0f : kOpenAlpha, open ? kOpenAlpha : 0.0f, kFadeSeconds,
                                       [bg](float a) {
                                           if (bg) bg->SetAlpha(a);
                                       })
                         .SetEase(eng::Ease::Linear)
                         .SetTarget(m_BgImage.Get())
                         .OnComplete(finish);
    } else {
        // With no backdrop there is no fade to wait for, so the lock is released at once.
        finish();
    }
    // Worked out at each opening and closing, not in Refresh. With a time warp level of 5, player
    // level 4 hides the button and level 5 shows it.
    Show(m_TimeBtn.Get(), SideMenuRules::ShowTimeWarp(SideMenuFacts::Current()));
}

void UIbroadside::OpenEntry(const std::string& page) {
    GarageLinks::OpenPage(page);
    if (isOpen) SetOpen(false);
}

// Needs both an address and an opener; lacking either, the tap only leaves a warning in the log.
void UIbroadside::OnPebblixClick() {
    const AdSdks& sdks = AdSdks::Get();
    if (sdks.crossPromotionUrl.empty() || !sdks.urlOpener) {
        eng::Log::Warn("side menu: no store address or URL opener; the link opens nothing");
        return;
    }
    sdks.urlOpener->Open(sdks.crossPromotionUrl);
}

void UIbroadside::RefreshTaskRedPoint() {
    const SideMenuFacts f = SideMenuFacts::Current();
    isTaskRedShow = SideMenuRules::TaskRedPoint(f);
    Show(m_TaskRedPoint.Get(), isTaskRedShow);
    RefreshTotalRedPoint();
}

// isLoginRedShow says only that today is not signed; the visible point also needs the network and
// a login reply. Offline on an unsigned day the flag is true and the point hidden.
void UIbroadside::RefreshLoginRedPoint() {
    const SideMenuFacts f = SideMenuFacts::Current();
    isLoginRedShow = SideMenuRules::LoginRedShow(f);
    Show(m_SignInRedPoint.Get(), SideMenuRules::SignInRedPoint(f));
    RefreshTotalRedPoint();
}

// Takes fresh facts rather than the two stored flags, so it does not matter which single point was
// refreshed first.
void UIbroadside::RefreshTotalRedPoint() {
    Show(m_TotalRedPoint.Get(), SideMenuRules::TotalRedPoint(SideMenuFacts::Current()));
}

// The tokens are read again here: at 0 the recycle button goes, and the total point stays lit only
// for a sign-in or a task.
void UIbroadside::OnGetFeedBackReward() {
    Show(m_RecycleBtn.Get(), SideMenuRules::ShowRecycle(SideMenuFacts::Current()));
    RefreshTotalRedPoint();
}
