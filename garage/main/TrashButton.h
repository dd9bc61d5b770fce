// TrashButton: the garage's bin on the main page and its feedback during a drag. A drag that
// lasts "trash_delay_time" seconds grows the bin to 1.2 in full colour; the end of the drag turns
// it grey again and shrinks it back (each over "trash_scale_time" seconds, linear, the running
// tween killed first); a sale plays "car_drop" on it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class TrashButton {
public:
    TrashButton() = default;
    ~TrashButton() { Stop(); }
    TrashButton(const TrashButton&) = delete;
    TrashButton& operator=(const TrashButton&) = delete;

    void Bind(eng::GameObject* trash) { m_trash = trash; }
    eng::GameObject* Object() const { return m_trash.Get(); }
    const eng::Ref<eng::GameObject>& ObjectRef() const { return m_trash; }

    // A car drag began: the bin grows once the drag has lasted "trash_delay_time".
    void DragBegan();
    // The drag ended: grey, and back to scale 1 when it had grown.
    void DragEnded();
    // A car was sold on the bin.
    void PlaySold();
    void Stop();

    bool isDragCar = false;
    float scale = 1;  // the last tweened scale
    glm::vec3 scale1{1.2f};
    glm::vec4 grayColor{1.0f, 1.0f, 1.0f, 0.7f};

private:
    void Tween(bool grow);

    eng::Ref<eng::GameObject> m_trash;
    eng::Tween m_trashTween, m_trashDelay;
};
