/*
 * Keeps a rect, given by anchors, pivot, size delta and anchored position, in step with the local
 * position of its Transform. Sync is the meeting point: it either takes over a move made directly
 * on the Transform or writes the position the rect asks for. Sizes are not stored but computed up
 * the parent chain on each call.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

RectTransform* RectTransform::Of(const GameObject* go) {
    return go ? go->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* p = Owner() ? Owner()->Parent() : nullptr;
    return Of(p);
}

UiRect RectTransform::ParentRectOrScreen() const {
    if (RectTransform* p = ParentRect()) return p->Rect();
    return UiRect{};
}

UiRect RectTransform::Rect() const {
    glm::vec2 size;
    // A root canvas sets the size itself; anchors and size delta then play no part.
    if (m_rootCanvas)
        size = m_rootCanvas->Size();
    else
        size = ParentRectOrScreen().size * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    // The origin is the pivot: 200 by 100 with a centred pivot starts at (-100, -50).
    return UiRect{-m_pivot * size, size};
}

glm::vec2 RectTransform::AnchorReference(const UiRect& parent) const {
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.5 give the
    // parent's middle.
    glm::vec2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return parent.min + parent.size * anchor;
}

void RectTransform::Sync() {
    if (m_rootCanvas || !Owner()) return;
    glm::vec2 ref = AnchorReference(ParentRectOrScreen());
    Transform& t = GetTransform();
    glm::vec3 lp = t.LocalPosition();
    // A position other than the last one written means the Transform was moved directly, so that
    // move becomes the new anchored position.
    if (m_hasWritten && glm::vec2(lp) != m_written) {
        m_anchoredPosition = glm::vec2(lp) - ref;
    } else {
        glm::vec2 want = ref + m_anchoredPosition;
        if (glm::vec2(lp) != want) t.SetLocalPosition({want.x, want.y, lp.z});
        // Read back so that the next exact comparison is against what the Transform really holds.
        lp = t.LocalPosition();
    }
    m_written = glm::vec2(lp);
    m_hasWritten = true;
}

glm::vec2 RectTransform::AnchoredPosition() {
    Sync();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    m_anchoredPosition = v;
    // Clearing the flag makes Sync write the new value instead of taking the old position for a
    // direct move.
    m_hasWritten = false;
    Sync();
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    // Takes in any pending direct move while the old anchors still apply; the later setters do the
    // same.
    Sync();
    m_anchorMin = v;
    m_hasWritten = false;
    Sync();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    Sync();
    m_anchorMax = v;
    m_hasWritten = false;
    Sync();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Sync();
    m_anchorMin = min;
    m_anchorMax = max;
    m_hasWritten = false;
    Sync();
}

void RectTransform::SetPivot(glm::vec2 v) {
    Sync();
    m_pivot = v;
    m_hasWritten = false;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    float parent = ParentRectOrScreen().size[axis];
    // Solves the size formula for the delta: size 150 in a parent of 400 with anchors 0.25 and
    // 0.75 gives 150 - 200 = -50.
    m_sizeDelta[axis] = size - parent * (m_anchorMax[axis] - m_anchorMin[axis]);
    m_hasWritten = false;
    Sync();
}

void RectTransform::Stretch() {
    Sync();
    m_anchorMin = glm::vec2(0.0f);
    m_anchorMax = glm::vec2(1.0f);
    m_sizeDelta = glm::vec2(0.0f);
    m_anchoredPosition = glm::vec2(0.0f);
    m_hasWritten = false;
    Sync();
}

namespace {
// Brings a rect and its ancestors in line, from the top down.
void SyncChain(const RectTransform* self) {
    // Parents go first because each child's world position builds on theirs.
    std::vector<RectTransform*> chain;
    for (RectTransform* r = const_cast<RectTransform*>(self); r; r = r->ParentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}
}  // namespace

glm::vec3 RectTransform::WorldPosition() const {
    SyncChain(this);
    return GetTransform().Position();
}

void RectTransform::WorldCorners(glm::vec3 out[4]) const {
    SyncChain(this);
    UiRect r = Rect();
    glm::mat4 m = GetTransform().LocalToWorld();
    glm::vec2 mn = r.min, mx = r.Max();
    // Corner order is bottom left, top left, top right, bottom right.
    const glm::vec2 c[4] = {{mn.x, mn.y}, {mn.x, mx.y}, {mx.x, mx.y}, {mx.x, mn.y}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(c[i], 0.0f, 1.0f));
}

void RectTransform::OnEnabled() {
    Sync();
}

void RectTransform::Serialize(Archive& ar) {
    Component::Serialize(ar);
    // Saving first picks up direct moves of the Transform.
    if (!ar.Loading()) Sync();
    ar("anchorMin", m_anchorMin);
    ar("anchorMax", m_anchorMax);
    ar("pivot", m_pivot);
    ar("anchoredPosition", m_anchoredPosition);
    ar("sizeDelta", m_sizeDelta);
    // After loading, the loaded anchored position wins over the Transform's at the next Sync.
    if (ar.Loading()) m_hasWritten = false;
}

}  // namespace eng
