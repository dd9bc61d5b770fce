// UIGuide: the tutorial overlay (template "UIPrefab/UIGuide", PopUp layer, no show animation).
// It darkens the screen with its "bg" and lifts the step's widgets above the darkening at their
// places, so that only they can be used, with an animated finger and a hint text in "bgImg". The
// race step shows only its turn text (the darkening moves out of view so the race stays
// playable); the dustbin hint shows the darkening alone. SetVisible moves the whole overlay off
// screen and back while the page stays shown; hiding or moving it off puts the lifted widgets
// back where they came from (RestoreTargets).
#pragma once

#include <optional>

#include "engine/tween/Tween.h"
#include "foundation/Context.h"
#include "progression/tutorial/GuideData.h"
#include "progression/tutorial/GuideLift.h"
#include "ui/UIPage.h"

namespace eng {
class Text;
}

class UIGuide : public UIPage {
public:
    static constexpr const char* kPageName = "UIGuide";
    // The overlay once it has loaded, else null.
    static UIGuide* instance() { return InstanceOf<UIGuide>::Get(); }
    // Where the overlay (and, in the race step, its darkening and finger) wait out of view.
    static constexpr glm::vec2 pos{5000.0f, 0.0f};
    // The finger's animations: the bob of steps 1 and 3 and the drag of step 4.
    static constexpr float kFingerSeconds = 1.0f;

    UIGuide();
    ~UIGuide() override;

    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;

    // True: the overlay at its place on screen; false: the finger stops, the lifted widgets go
    // back and the overlay moves off screen, still shown.
    void SetVisible(bool visible);
    // Every lifted widget back under its former parent, in its former order (after step 4 the
    // garage puts its slots back into grid order); the shown record is dropped.
    void RestoreTargets();

    // The record shown (none once the widgets were put back) and the lifted widgets.
    const std::optional<GuideData>& Data() const { return _guideData; }
    const GuideLift& Lifted() const { return listParent; }
    bool Actived = false;

    eng::Ref<eng::GameObject> guide1Obj;   // "bgImg": the finger, the text and the lifted widgets
    eng::Ref<eng::GameObject> fingerImg;   // "bgImg/fingerImg"
    eng::Ref<eng::GameObject> finger2Img;  // "fingerImg": a spare finger, hidden
    eng::Ref<eng::Text> Txt;               // "bgImg/Text"
    eng::Ref<eng::GameObject> otherPar;    // "bgImg/otherPar": where lifted widgets go
    eng::Tween curTween;                   // the finger's animation

private:
    void ShowStep(const GuideData& data);
    // Puts the finger at a widget's world position and returns its anchored position there.
    glm::vec2 FingerAt(eng::GameObject* target);
    void SetFingerAnchored(glm::vec2 p);
    // The finger from `p` down by `depth` and back, in a second each way, for ever.
    void Bob(glm::vec2 p, float depth);
    void SetTextAt(glm::vec2 p);
    void StopFinger();

    std::optional<GuideData> _guideData;
    GuideLift listParent;
};
