// The camera-facing follower (see BillBoard.h).
#include "race/world/BillBoard.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void BillBoard::LateUpdate() {
    eng::GameObject* target = m_BindTrans.Get();
    if (!target) return;
    eng::Transform& own = GetTransform();
    own.SetPosition(target->GetTransform().Position());
    // Copying the camera's rotation, instead of aiming at its position, keeps the mark parallel to
    // the screen wherever it stands in view.
    if (eng::Camera* cam = eng::Camera::Main()) own.SetRotation(cam->GetTransform().Rotation());
}
