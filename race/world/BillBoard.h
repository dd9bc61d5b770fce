// BillBoard: keeps its object on the object it is bound to and turned as the main camera is,
// so a flat or upright mark over a car faces the viewer from any camera angle. It runs after
// every per-frame update; unbound (or bound to an object that is gone) it stays where it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class BillBoard : public eng::Component {
public:
    eng::GameObject* BindTrans() const { return m_BindTrans.Get(); }
    void SetBindTrans(eng::GameObject* target) { m_BindTrans = target; }

    void LateUpdate() override;

private:
    eng::Ref<eng::GameObject> m_BindTrans;
};
