// Widget look-ups shared by the main page and its view parts: a child of the page by path, or a
// component on it, with a warning when the layout lacks it (the caller then skips it).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace MainPageWidgets {

inline eng::GameObject* Child(eng::GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    eng::GameObject* go = root->Find(path);
    if (!go) eng::Log::Warn("main page widget missing: " + path);
    return go;
}

template <class T>
T* Find(eng::GameObject* root, const std::string& path) {
    eng::GameObject* go = Child(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}

inline void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace MainPageWidgets
