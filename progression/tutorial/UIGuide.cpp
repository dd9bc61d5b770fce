// The tutorial overlay (see UIGuide.h).
#include "progression/tutorial/UIGuide.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/main/UIGameMain.h"

namespace {

constexpr float kStep1FingerBelow = 50;  // the finger under the race button
constexpr float kStep1Bob = 30;
constexpr float kStep3FingerAbove = 200;  // the finger over the buy button, pointing down
constexpr float kStep3Bob = 80;
constexpr float kStep4FingerBelow = 50;  // the finger under each car of the pair
constexpr float kTextBelowFinger = 120;
constexpr float kRaceTextY = 287;

void Anchor(eng::GameObject* go, glm::vec2 p) {
    if (eng::RectTransform* rt = go ? eng::RectTransform::Of(go) : nullptr) rt->SetAnchoredPosition(p);
}

glm::vec2 Anchored(eng::GameObject* go) {
    eng::RectTransform* rt = go ? eng::RectTransform::Of(go) : nullptr;
    return rt ? rt->AnchoredPosition() : glm::vec2(0.0f);
}

glm::vec3 WorldOf(eng::GameObject* go) {
    if (eng::RectTransform* rt = eng::RectTransform::Of(go)) return rt->WorldPosition();
    return go->GetTransform().Position();
}

}  // namespace

UIGuide::UIGuide() : UIPage(UIPageType::PopUp, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIGuide";
}

UIGuide::~UIGuide() {
    // The finger's tween loops without end and writes through `this`, so it has to stop before the
    // page goes.
    StopFinger();
    InstanceOf<UIGuide>::Clear(this);
}

void UIGuide::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    InstanceOf<UIGuide>::Set(this);
    guide1Obj = FindChild("bgImg", true);
    fingerImg = FindChild("bgImg/fingerImg", true);
    finger2Img = FindChild("fingerImg", true);
    Txt = FindWidget<eng::Text>("bgImg/Text");
    otherPar = FindChild("bgImg/otherPar", true);
    if (guide1Obj) guide1Obj->SetActive(true);
    if (finger2Img) finger2Img->SetActive(false);
}

void UIGuide::Refresh() {
    UIPage::Refresh();
    // Gives null when the page data is empty or of another type; the step shown before then stays.
    const GuideData* data = std::any_cast<GuideData>(&m_data);
    if (!data) return;
    // Widgets an earlier call lifted go back first, so none ever takes the overlay as its home.
    if (!listParent.Empty() || _guideData) RestoreTargets();
    // Copied only after the restore, because RestoreTargets resets `_guideData`.
    _guideData = *data;
    ShowStep(*_guideData);
}

void UIGuide::ShowStep(const GuideData& data) {
    const int step = int(data.guideId);
    if (data.guideId != GuideStep::Guide02) SetVisible(true);
    // Undoes the race step, which turns off raycasts and shifts the background to `pos`.
    if (bgImg) {
        bgImg->SetRaycastTarget(true);
        Anchor(&bgImg->GetGameObject(), glm::vec2(0.0f));
    }
    // An old loop left running would go on overwriting the finger position set below.
    StopFinger();
    const bool pointed = step >= 1 && step <= 4;
    if (fingerImg) fingerImg->SetActive(pointed);
    if (Txt) Txt->GetGameObject().SetActive(pointed);
    if (!pointed) return;  // the dustbin hint: the darkening alone

    eng::GameObject* finger = fingerImg.Get();
    // Step 3 turns the finger by 180 degrees, so place and rotation start from zero for each step
    // that points.
    SetFingerAnchored(glm::vec2(0.0f));
    if (finger) finger->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    for (const eng::Ref<eng::GameObject>& target : data.otherUIMoveUp)
        listParent.Lift(target.Get(), otherPar.Get());
    auto target = [&data](size_t i) {
        return i < data.otherUIMoveUp.size() ? data.otherUIMoveUp[i].Get() : nullptr;
    };

    switch (data.guideId) {
        case GuideStep::Guide01: {
            // If the button lies at y 100 in the finger's anchored coordinates, the finger goes to
            // 50 and bobs down to 20, and the text stands at -70 with its x unchanged.
            glm::vec2 p = FingerAt(target(0));
            p.y -= kStep1FingerBelow;
            SetFingerAnchored(p);
            Bob(p, kStep1Bob);
            GameTool::SetLocalText(Txt.Get(), "ClickGame");
            SetTextAt({Anchored(Txt ? &Txt->GetGameObject() : nullptr).x, p.y - kTextBelowFinger});
            break;
        }
        case GuideStep::Guide02: {
            // Touches have to reach the race, so the background stops catching them. No widget is
            // pointed at, hence the fixed text height.
            if (bgImg) {
                bgImg->SetRaycastTarget(false);
                Anchor(&bgImg->GetGameObject(), pos);
            }
            SetFingerAnchored(pos);
            GameTool::SetLocalText(Txt.Get(), data.isDown ? "TrunRight" : "TrunLeft");
            SetTextAt({Anchored(Txt ? &Txt->GetGameObject() : nullptr).x, kRaceTextY});
            break;
        }
        case GuideStep::Guide03: {
            // Turned over, pointing down at the button from above.
            if (finger) finger->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 180.0f));
            // For a button at y 100 the finger goes to 300 and bobs down to 220, towards the
            // button; the text stands at 420, above the finger.
            glm::vec2 p = FingerAt(target(0));
            p.y += kStep3FingerAbove;
            SetFingerAnchored(p);
            Bob(p, kStep3Bob);
            GameTool::SetLocalText(Txt.Get(), "ClickBuyCar");
            SetTextAt({p.x, p.y + kTextBelowFinger});
            break;
        }
        case GuideStep::Guide04: {
            // Each FingerAt call moves the finger to measure, so both ends are taken before it is
            // put at the start.
            const glm::vec2 from = FingerAt(target(0)) - glm::vec2(0, kStep4FingerBelow);
            const glm::vec2 to = FingerAt(target(1)) - glm::vec2(0, kStep4FingerBelow);
            SetFingerAnchored(from);
            // Restart makes the finger jump back to the first car; a yoyo would also show the drag
            // backwards.
            curTween =
                eng::Tween::Vector2(from, to, kFingerSeconds, [this](glm::vec2 p) { SetFingerAnchored(p); })
                    .SetEase(eng::Ease::InSine)
                    .SetLoops(-1, eng::LoopType::Restart)
                    .SetTarget(finger);
            GameTool::SetLocalText(Txt.Get(), "DragCar");
            SetTextAt({0, from.y - kTextBelowFinger});
            break;
        }
        default:
            break;
    }
}

void UIGuide::Active() {
    UIPage::Active();
    Actived = true;
}

void UIGuide::Hide() {
    StopFinger();
    // Done before the base class hides the page, since lifted widgets are still inside it and
    // would go with it.
    if (!listParent.Empty() || (_guideData && int(_guideData->guideId) <= 4)) RestoreTargets();
    UIPage::Hide();
    Actived = false;
}

void UIGuide::SetVisible(bool visible) {
    if (visible) {
        Anchor(gameObject.Get(), glm::vec2(0.0f));
        return;
    }
    // The overlay is moved to `pos`, not closed. Its widgets go home first, or they would move
    // away with it. Making it visible again only resets the position; widgets and finger loop come
    // back with the next Refresh.
    StopFinger();
    RestoreTargets();
    Anchor(gameObject.Get(), pos);
}

void UIGuide::RestoreTargets() {
    // Noted first because `_guideData` is reset below. After step 4 the garage's slots are sorted
    // again, once the widgets are back under their parents.
    const bool garage = _guideData && _guideData->guideId == GuideStep::Guide04;
    listParent.PutBack();
    if (garage)
        if (UIGameMain* main = UIGameMain::Instance(); main && main->m_MergeCarMgr)
            main->m_MergeCarMgr->SortSlotSiblings();
    _guideData.reset();
}

glm::vec2 UIGuide::FingerAt(eng::GameObject* target) {
    eng::GameObject* finger = fingerImg.Get();
    if (!finger || !target) return Anchored(finger);
    const glm::vec3 world = WorldOf(target);
    const glm::vec3 own = WorldOf(finger);
    // Placing the finger on the target and reading back its anchored position converts between the
    // two parents' coordinates. The finger keeps its own z, and the caller has to set its final
    // place.
    finger->GetTransform().SetPosition({world.x, world.y, own.z});
    return Anchored(finger);
}

void UIGuide::Bob(glm::vec2 p, float depth) {
    // Runs from p.y down by `depth` and back until StopFinger; x is captured by value and stays
    // fixed.
    curTween = eng::Tween::Float(p.y, p.y - depth, kFingerSeconds,
                                 [this, x = p.x](float y) {
                                     SetFingerAnchored({x, y});
                                 })
                   .SetEase(eng::Ease::InSine)
                   .SetLoops(-1, eng::LoopType::Yoyo)
                   .SetTarget(fingerImg.Get());
}

void UIGuide::SetFingerAnchored(glm::vec2 p) {
    Anchor(fingerImg.Get(), p);
}

void UIGuide::SetTextAt(glm::vec2 p) {
    if (Txt) Anchor(&Txt->GetGameObject(), p);
}

void UIGuide::StopFinger() {
    if (curTween) curTween.Kill();
    curTween = {};
}
