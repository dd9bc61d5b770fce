// Tweens of widget properties (alpha, colour, anchored position, fill), bound to the widget so
// they stop when it is destroyed.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng::UiTween {

// A null graphic gives a default-constructed Tween with no getter, setter or target, so a caller
// may pass the result of a failed lookup. The other tweens here start with the same test.
inline Tween Fade(Graphic* g, float to, float duration) {
    if (!g) return Tween();
    Ref<Graphic> ref(g);
    // The lambdas outlive this call, so they capture a Ref by value instead of the raw pointer and
    // test it each time they run.
    return Tween::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                     [ref](float a) {
                         if (ref) ref->SetAlpha(a);
                     },
                     to, duration)
        .SetTarget(g);
}

inline Tween Color(Graphic* g, glm::vec4 to, float duration) {
    if (!g) return Tween();
    Ref<Graphic> ref(g);
    // The getter has to return some colour even when the graphic is gone; white stands in then,
    // and the setter writes nothing.
    return Tween::To([ref] { return ref ? ref->Color() : glm::vec4(1.0f); },
                     [ref](glm::vec4 c) {
                         if (ref) ref->SetColor(c);
                     },
                     to, duration)
        .SetTarget(g);
}

inline Tween AnchorPos(RectTransform* rt, glm::vec2 to, float duration) {
    if (!rt) return Tween();
    Ref<RectTransform> ref(rt);
    return Tween::To([ref] { return ref ? ref->AnchoredPosition() : glm::vec2(0.0f); },
                     [ref](glm::vec2 p) {
                         if (ref) ref->SetAnchoredPosition(p);
                     },
                     to, duration)
        .SetTarget(rt);
}

inline Tween Fill(Image* img, float to, float duration) {
    if (!img) return Tween();
    Ref<Image> ref(img);
    // Neither `to` nor the stepped value is clamped here; both are passed on as given.
    return Tween::To([ref] { return ref ? ref->FillAmount() : 0.0f; },
                     [ref](float f) {
                         if (ref) ref->SetFillAmount(f);
                     },
                     to, duration)
        .SetTarget(img);
}

}  // namespace eng::UiTween
