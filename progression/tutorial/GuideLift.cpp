// The widgets lifted above the tutorial overlay (see GuideLift.h).
#include "progression/tutorial/GuideLift.h"

#include <glm/glm.hpp>

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace {

// The world position of a widget with the layout of it and its ancestors brought in line.
glm::vec3 WorldPositionOf(eng::GameObject& go) {
    if (eng::RectTransform* rt = eng::RectTransform::Of(&go)) return rt->WorldPosition();
    return go.GetTransform().Position();
}

void MoveKeepingPlace(eng::GameObject& go, eng::GameObject& parent, int siblingIndex) {
    // Read before the move and written back after it, so that neither the new parent nor the
    // sibling index shifts the widget on screen.
    const glm::vec3 world = WorldPositionOf(go);
    go.SetParent(&parent, true);
    go.SetSiblingIndex(siblingIndex);
    go.GetTransform().SetPosition(world);
}

}  // namespace

bool GuideLift::Lift(eng::GameObject* target, eng::GameObject* under) {
    // A target without a parent is refused as well, because PutBack would have nowhere to return
    // it.
    if (!target || !under || target->Parent() == under || !target->Parent()) return false;
    // Parent and index are noted before the move; afterwards they would describe `under`.
    Entry e{eng::Ref<eng::GameObject>(target), eng::Ref<eng::GameObject>(target->Parent()),
            target->SiblingIndex()};
    MoveKeepingPlace(*target, *under, int(under->Children().size()));
    m_lifted.push_back(std::move(e));
    return true;
}

void GuideLift::PutBack() {
    // A at 0 and B at 1 of one parent, lifted in that order, are both noted as 0, because B moves
    // up once A is gone. Backwards, B returns to 0, then A to 0, which pushes B to 1.
    for (auto it = m_lifted.rbegin(); it != m_lifted.rend(); ++it) {
        eng::GameObject* target = it->target.Get();
        eng::GameObject* parent = it->parent.Get();
        if (!target) continue;
        if (!parent) {
            eng::Log::Warn("tutorial: the former parent of " + target->Name() + " is gone; it stays lifted");
            continue;
        }
        MoveKeepingPlace(*target, *parent, it->siblingIndex);
    }
    m_lifted.clear();
}

eng::GameObject* GuideLift::FormerParent(const eng::GameObject* target) const {
    for (const Entry& e : m_lifted)
        if (e.target.Get() == target) return e.parent.Get();
    return nullptr;
}
