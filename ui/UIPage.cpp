// Show, hide and widget binding of the pages.
#include "ui/UIPage.h"

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/UIBind.h"
#include "ui/UICurrency.h"
#include "ui/UIPageMgr.h"
#include "ui/UIRoot.h"
#include "ui/UISound.h"

// Takes a page from its template to the screen and back. ShowSync builds and attaches the scene
// object on the first show, then runs Active and Refresh and registers the page with UIPageMgr on
// every show. Hide ends at once or plays a scale-out, and both ways lead to FinishHide, which
// deactivates the object and drops the page's data. Between the start and the end of a scale-out
// m_hiding is set; button taps, HideAreaContains and CancelHide depend on it.
const char* ToString(UIPageType t) {
    switch (t) {
        case UIPageType::Normal:
            return "Normal";
        case UIPageType::Fixed:
            return "Fixed";
        case UIPageType::PopUp:
            return "PopUp";
        case UIPageType::Mask:
            return "Mask";
        case UIPageType::None:
            return "None";
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    return "None";
}

const char* ToString(UIShowMode m) {
    return m == UIShowMode::DoScale ? "DoScale" : "DoNothing";
}

const char* ToString(UIColliderMode m) {
    switch (m) {
        case UIColliderMode::None:
            return "None";
        case UIColliderMode::Normal:
            return "Normal";
        case UIColliderMode::WithBg:
            return "WithBg";
    }
    return "None";
}

UIPage::UIPage(UIPageType t, UIShowMode m, UIColliderMode c) : type(t), mode(m), collider(c) {
    UIBind::Bind();
}

UIPage::~UIPage() {
    for (eng::Tween* tw : {&tweenShowColor, &tweenHideColor, &tweenShowScale, &tweenShowScale1,
                           &tweenHideScale, &tweenHideScale1})
        if (*tw) tw->Kill();
}

std::string UIPage::ToString() const {
    // The leading :: is needed: inside the class, the member ToString hides the free functions of
    // that name.
    return ">Name:" + name + ",ID:" + std::to_string(id) + ",Type:" + ::ToString(type) +
           ",ShowMode:" + ::ToString(mode) + ",Collider:" + ::ToString(collider);
}

void UIPage::OnLoaded(eng::GameObject* /*go*/) {
    // Runs on the first load only, so topmode must be set before the page is first shown; a later
    // change adds no bar.
    if (topmode != UITopMode::AddTop || !gameObject) return;
    auto tpl = UIPageMgr::LoadTemplate("UIPrefab/UICurrency");
    if (!tpl) {
        eng::Log::LError("[UI] missing template UIPrefab/UICurrency");
        return;
    }
    eng::GameObject* bar = eng::Resources::Instantiate(*tpl, gameObject.Get());
    if (bar) uiCurrency = bar->GetComponentInChildren<UICurrency>(true);
}

eng::GameObject* UIPage::FindChild(const std::string& path, bool warn) const {
    if (!gameObject) return nullptr;
    eng::GameObject* child = gameObject->Find(path);
    if (!child && warn) eng::Log::LWarn("[UI] " + name + " has no child " + path);
    return child;
}

eng::Button* UIPage::BindButton(const std::string& path, std::function<void(const std::string&)> onClick) {
    eng::GameObject* child = FindChild(path, true);
    if (!child) return nullptr;
    auto* btn = child->GetComponent<eng::Button>();
    if (!btn) return nullptr;
    std::string childName = child->Name();
    // The listener owns copies of the name and the callback plus a weak life token. If the button
    // outlives the page, the token has expired and `this` is never touched.
    btn->onClick.AddListener([this, life = Life(), childName, onClick = std::move(onClick)]() {
        if (life.expired()) return;
        // A page on its way out takes no taps: a second tap on a closing popup must not act twice.
        if (m_hiding) return;
        if (onClick) onClick(childName);
        if (childName != "btnOneKeyBuy") UISound::PlayClick();
    });
    return btn;
}

UICurrency* UIPage::GetCurrency() const {
    return uiCurrency.Get();
}

bool UIPage::IsShowing() const {
    // Both signs stay set during a scale-out, so a closing page still counts as showing until
    // FinishHide runs.
    return (gameObject && gameObject->ActiveSelf()) || isActived;
}

eng::GameObject* UIPage::AnimatedPart() const {
    if (m_ContentTrans) return m_ContentTrans.Get();
    return gameObject.Get();
}

bool UIPage::ShowSync() {
    // A page that already has its object skips this block, so the template is instantiated and
    // OnLoaded called only on the first successful load.
    if (!gameObject && !uiPath.empty()) {
        auto tpl = UIPageMgr::LoadTemplate(uiPath);
        eng::GameObject* go = tpl ? eng::Resources::Instantiate(*tpl, nullptr) : nullptr;
        if (!go) {
            eng::Log::LError("[UI] could not load the page template " + uiPath);
            return false;
        }
        // Attaching comes first because it sets gameObject, which OnLoaded and the widget lookups
        // read.
        AttachToRoot(go);
        OnLoaded(go);
        isAsyncUI = false;
        // "bg" and "Content" are looked up after OnLoaded, so an override can't use bgImg or
        // m_ContentTrans yet, but before Active, which animates them.
        if (eng::GameObject* bg = go->Find("bg")) bgImg = bg->GetComponent<eng::Image>();
        if (eng::GameObject* content = go->Find("Content")) m_ContentTrans = content;
    }
    Active();
    Refresh();
    UIPageMgr::PushPageNode(this);
    return true;
}

void UIPage::AttachToRoot(eng::GameObject* go) {
    UIRoot* root = UIRoot::Instance();
    if (!root || !go) return;
    gameObject = go;
    auto* rect = eng::RectTransform::Of(go);
    // The layout is read before the change of parent and written back after it, so the page keeps
    // its template's position, size and scale under the new layer.
    glm::vec3 localPos = go->GetTransform().LocalPosition();
    glm::vec2 anchored = rect ? rect->AnchoredPosition() : glm::vec2(localPos);
    glm::vec2 size = rect ? rect->SizeDelta() : glm::vec2(0.0f);
    glm::vec3 scale = go->GetTransform().LocalScale();
    eng::GameObject* layer = nullptr;
    switch (type) {
        case UIPageType::Normal:
            layer = root->normalRoot.Get();
            break;
        case UIPageType::Fixed:
            layer = root->fixedRoot.Get();
            break;
        case UIPageType::PopUp:
            layer = root->popupRoot.Get();
            break;
        case UIPageType::Mask:
            layer = root->maskRoot.Get();
            break;
        case UIPageType::None:
            break;
    }
    if (layer) go->SetParent(layer, false);
    if (rect) {
        rect->SetAnchoredPosition(anchored);
        rect->SetSizeDelta(size);
    } else {
        go->GetTransform().SetLocalPosition(localPos);
    }
    go->GetTransform().SetLocalScale(scale);
}

void UIPage::Active() {
    if (!gameObject) return;
    // Puts the page last among its siblings, so the page shown latest comes after the others on
    // its layer.
    gameObject->SetAsLastSibling();
    gameObject->SetActive(true);
    isActived = true;
    m_hiding = false;
    eng::GameObject* part = AnimatedPart();
    if (alphaBackground == UIAlphaMode::DoAlpha && bgImg) {
        if (tweenShowColor) tweenShowColor.Kill();
        eng::Ref<eng::Image> img = bgImg;
        // Set at once, so the background doesn't appear at its old alpha before the tween's first
        // step.
        img->SetAlpha(0);
        tweenShowColor = eng::Tween::Float(0, 1, 0.28f,
                                           [img](float a) {
                                               if (img) img->SetAlpha(a);
                                           })
                             .SetEase(eng::Ease::Linear)
                             .SetTarget(img.Get());
    }
    if (mode == UIShowMode::DoScale && part) {
        if (tweenShowScale) tweenShowScale.Kill();
        if (tweenShowScale1) tweenShowScale1.Kill();
        // The pop overshoots and settles: from 0 to 1.15 in 0.12 s, then back to 1 in 0.16 s.
        // Together that is 0.28 s, the same as the background fade.
        part->GetTransform().SetLocalScale({0, 0, 0});
        // The sequence handle is kept in the first slot, so stopping it stops both steps.
        eng::Tween up =
            eng::Tween::LocalScale(part, {1.15f, 1.15f, 1.0f}, 0.12f).SetEase(eng::Ease::InOutSine);
        tweenShowScale1 = eng::Tween::LocalScale(part, {1, 1, 1}, 0.16f).SetEase(eng::Ease::InOutSine);
        tweenShowScale = eng::Tween::NewSequence().Append(up).Append(tweenShowScale1).SetTarget(part);
    }
    if (uiCurrency) uiCurrency->Active();
}

void UIPage::FinishHide() {
    if (uiCurrency) uiCurrency->Hide();
    if (gameObject) gameObject->SetActive(false);
    isActived = false;
    m_hiding = false;
    // Dropped at the end of the hide and not at its start, so the data can still be read during
    // the scale-out, and the next show doesn't inherit it.
    m_data.reset();
}

void UIPage::Hide() {
    eng::GameObject* part = AnimatedPart();
    if (alphaBackground == UIAlphaMode::DoAlpha && bgImg) {
        if (tweenHideColor) tweenHideColor.Kill();
        eng::Ref<eng::Image> img = bgImg;
        tweenHideColor = eng::Tween::Float(1, 0, 0.25f,
                                           [img](float a) {
                                               if (img) img->SetAlpha(a);
                                           })
                             .SetEase(eng::Ease::Linear)
                             .SetTarget(img.Get());
    }
    // Here the page is already inactive when Hide returns. With a scale-out it stays active for
    // another 0.25 s (0.08 s up, 0.17 s down), so a caller must not take the return of Hide as the
    // end of the hide.
    if (mode != UIShowMode::DoScale || !part) {
        FinishHide();
        return;
    }
    if (tweenHideScale) tweenHideScale.Kill();
    if (tweenHideScale1) tweenHideScale1.Kill();
    // The show pop must not fight the hide.
    if (tweenShowScale) tweenShowScale.Kill();
    if (tweenShowScale1) tweenShowScale1.Kill();
    m_hiding = true;
    // Must come before the area is measured. Without a "Content" child the page object itself
    // scales, and a hide that interrupts the show pop at 0.4 would record an area shrunk to that
    // scale.
    part->GetTransform().SetLocalScale({1, 1, 1});
    // The area the page covers before it shrinks: taps there stay with the page until it is gone.
    eng::UiSystem* ui = eng::UiSystem::Current();
    // Without a UI system or a rect for the page the area counts as unknown, and HideAreaContains
    // then answers false.
    m_hideAreaKnown = ui && gameObject && ui->ScreenRectOf(gameObject.Get(), m_hideArea);
    eng::Tween up = eng::Tween::LocalScale(part, {1.15f, 1.15f, 1.0f}, 0.08f).SetEase(eng::Ease::InSine);
    tweenHideScale1 = eng::Tween::LocalScale(part, {0, 0, 1}, 0.17f).SetEase(eng::Ease::InOutSine);
    tweenHideScale = eng::Tween::NewSequence()
                         .Append(up)
                         .Append(tweenHideScale1)
                         .AppendCallback([this, life = Life()]() {
                             if (!life.expired()) FinishHide();
                         })
                         .SetTarget(part);
}

bool UIPage::HideAreaContains(glm::vec2 p) const {
    // The edges belong to the area: with x = 100 and w = 200, both 100 and 300 are inside.
    return m_hiding && m_hideAreaKnown && p.x >= m_hideArea.x && p.y >= m_hideArea.y &&
           p.x <= m_hideArea.x + m_hideArea.w && p.y <= m_hideArea.y + m_hideArea.h;
}

void UIPage::CancelHide() {
    if (!m_hiding) return;
    // Killing the sequence also drops the callback at its end, so FinishHide doesn't run: the
    // object stays active and m_data is kept. The part stays at whatever scale it had reached
    // until Active starts the show pop from 0.
    if (tweenHideScale) tweenHideScale.Kill();
    if (tweenHideScale1) tweenHideScale1.Kill();
    if (tweenHideColor) tweenHideColor.Kill();
    m_hiding = false;
}
