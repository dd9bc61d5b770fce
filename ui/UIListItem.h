// UIListItem: the base of every entry of a recycled list. An entry keeps its row object and fills
// itself from its data index; subclasses find their widgets in Init and, in SetIndex, redraw from
// the data row and deactivate their object when the index is at or beyond their data count.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

class UIListItem {
public:
    virtual ~UIListItem() = default;

    int CurIndex = 0;

    virtual void Init(eng::GameObject* go) {
        _go = go;
        _trans = go ? &go->GetTransform() : nullptr;
        _rect = eng::RectTransform::Of(go);
    }
    virtual void SetIndex(int index) { CurIndex = index; }

    eng::Transform* GetTransform() const { return _go ? _trans : nullptr; }
    eng::GameObject* GetSceneObject() const { return _go.Get(); }
    eng::RectTransform* GetRectTransform() const { return _rect.Get(); }

protected:
    eng::Transform* _trans = nullptr;
    eng::Ref<eng::GameObject> _go;
    eng::Ref<eng::RectTransform> _rect;
};
