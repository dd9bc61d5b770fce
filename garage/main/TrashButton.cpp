// The bin's drag feedback (see TrashButton.h).
#include "garage/main/TrashButton.h"

#include "data/ConfKey.h"
#include "engine/ui/Image.h"
#include "foundation/PlayEffect.h"

// Times the bin's growth and shrinking around a drag. DragBegan arms a delayed call to
// Tween(true), and DragEnded cancels that delay and calls Tween(false), so a short drag never
// grows the bin. The setter records each step in scale, from which the next growth starts.
void TrashButton::DragBegan() {
    isDragCar = true;
    m_trashDelay.Kill();
    eng::Sequence seq = eng::Tween::NewSequence();
    seq.AppendInterval(ConfKey::GetFloat(ConfKey::trash_delay_time));
    seq.AppendCallback([this] {
        // The flag is tested again when the delay fires, since DragEnded clears it.
        if (isDragCar) Tween(true);
    });
    m_trashDelay = seq;
}

void TrashButton::DragEnded() {
    m_trashDelay.Kill();
    Tween(false);
    isDragCar = false;
}

void TrashButton::PlaySold() {
    if (m_trash) PlayEffect::PlayGameEffect("car_drop", glm::vec3(0), m_trash.Get(), 2.0f);
}

void TrashButton::Stop() {
    m_trashTween.Kill();
    m_trashDelay.Kill();
}

void TrashButton::Tween(bool grow) {
    eng::GameObject* trash = m_trash.Get();
    if (!trash) return;
    auto* img = trash->GetComponent<eng::Image>();
    const float len = ConfKey::GetFloat(ConfKey::trash_scale_time);
    eng::Ref<eng::GameObject> ref(trash);
    auto setter = [this, ref](float v) {
        scale = v;
        if (ref) ref->GetTransform().SetLocalScale(glm::vec3(v));
    };
    if (grow) {
        m_trashTween.Kill();
        if (img) img->SetColor(glm::vec4(1.0f));
        m_trashTween =
            eng::Tween::Float(scale, scale1.x, len, setter).SetEase(eng::Ease::Linear).SetTarget(trash);
        return;
    }
    if (img) img->SetColor(grayColor);
    // After a drag shorter than the delay the bin is still at 1, so only its colour changes and no
    // shrink runs.
    if (trash->GetTransform().LocalScale().x > 1.0f) {
        m_trashTween.Kill();
        m_trashTween =
            eng::Tween::Float(scale1.x, 1.0f, len, setter).SetEase(eng::Ease::Linear).SetTarget(trash);
    }
}
