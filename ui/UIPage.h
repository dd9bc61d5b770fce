// UIPage: the base of every screen and popup. A page is a plain object kept by UIPageMgr for the
// whole run; it owns one scene object instantiated from its template ("UIPrefab/...") on its
// first show and placed on the UI layer of its type. Closing only hides the object. Show and hide
// animate the "bg" fade and the "Content" scale pop, each step held in a tween handle so that a
// new show or hide stops the previous one instead of stacking animations.
#pragma once
#include <any>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList2D.h"
#include "engine/tween/Tween.h"

namespace eng {
class Button;
class Image;
}  // namespace eng
class UICurrency;

enum class UIPageType { Normal, Fixed, PopUp, Mask, None };
enum class UITopMode { None, AddTop };
enum class UIShowMode { DoNothing, DoScale };
enum class UIColliderMode { None, Normal, WithBg };
enum class UIAlphaMode { None, DoAlpha };

const char* ToString(UIPageType t);
const char* ToString(UIShowMode m);
const char* ToString(UIColliderMode m);

class UIPage {
public:
    UIPage(UIPageType type, UIShowMode mode, UIColliderMode collider);
    virtual ~UIPage();
    UIPage(const UIPage&) = delete;
    UIPage& operator=(const UIPage&) = delete;

    std::string name;
    int id = -1;
    UIPageType type = UIPageType::None;
    UITopMode topmode = UITopMode::None;
    UIShowMode mode = UIShowMode::DoNothing;
    UIColliderMode collider = UIColliderMode::None;
    UIAlphaMode alphaBackground = UIAlphaMode::None;
    std::string uiPath;
    eng::Ref<eng::GameObject> gameObject;
    bool isAsyncUI = false;
    bool isActived = false;
    std::any m_data;  // empty = no data
    eng::Ref<UICurrency> uiCurrency;
    eng::Ref<eng::Image> bgImg;
    eng::Ref<eng::GameObject> m_ContentTrans;
    eng::Tween tweenShowColor, tweenHideColor;
    eng::Tween tweenShowScale, tweenShowScale1, tweenHideScale, tweenHideScale1;

    eng::Transform* transform() const { return gameObject ? &gameObject->GetTransform() : nullptr; }

    virtual std::string ToString() const;
    // Once, right after the template instance was attached to its layer. Call the base first.
    virtual void OnLoaded(eng::GameObject* go);
    virtual void Refresh() {}
    virtual void Active();
    virtual void Hide();

    // The button at `path` under the page, with a click listener that calls `onClick` with the
    // child's name and then plays the click sound (not for "btnOneKeyBuy"). Null (with a warning
    // for a missing child) when there is no object, no child or no button there.
    eng::Button* BindButton(const std::string& path, std::function<void(const std::string&)> onClick);
    template <class T>
    T* FindWidget(const std::string& path) const {
        eng::GameObject* child = FindChild(path, true);
        return child ? child->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* AddWidget(const std::string& path) const {
        eng::GameObject* child = FindChild(path, false);
        return child ? child->AddComponent<T>() : nullptr;
    }
    UICurrency* GetCurrency() const;
    bool IsShowing() const;
    bool IsStackable() const { return type == UIPageType::Normal && mode == UIShowMode::DoScale; }
    // The scale-out of a DoScale hide is running (the page still shows, but takes no taps).
    bool IsHiding() const { return m_hiding; }
    // While the hide runs: whether the screen point (pixels, y down) lies in the area the page
    // covered when its hide began, its own rect at full scale.
    bool HideAreaContains(glm::vec2 screen) const;

    // Expires when the page is destroyed: callbacks that capture the page check it first.
    std::weak_ptr<char> Life() const { return m_life; }

    // Used by UIPageMgr.
    bool ShowSync();
    void AttachToRoot(eng::GameObject* go);
    // Stops a running hide so that a new show can take the page back.
    void CancelHide();

protected:
    eng::GameObject* FindChild(const std::string& path, bool warn) const;
    // The part that scales: "Content" when present, else the page object.
    eng::GameObject* AnimatedPart() const;
    void FinishHide();

private:
    bool m_hiding = false;
    bool m_hideAreaKnown = false;
    eng::Rect2D m_hideArea;  // screen pixels, taken when the hide begins
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
};
