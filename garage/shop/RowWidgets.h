// Widget look-ups of list rows: a component on a row's child by path (null when the row lacks
// it; a row keeps working without that widget), and showing or hiding a widget's object.
#pragma once

#include "engine/core/GameObject.h"

namespace RowWidgets {

template <class T>
T* Widget(eng::GameObject* row, const char* path) {
    eng::GameObject* child = row ? row->Find(path) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

template <class W>
void Show(const eng::Ref<W>& w, bool on) {
    if (w) w->GetGameObject().SetActive(on);
}

}  // namespace RowWidgets
