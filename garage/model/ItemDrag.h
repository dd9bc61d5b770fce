// ItemDrag: the one drag icon of the garage, shared by every slot. It follows the pointer during
// a drag, decides at the drop what lies under the pointer (another slot, the bin, the car
// preview) and plays the two-icon merge animation on the slot a merge lands on.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvent.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng
class GunItem;

class ItemDrag : public eng::Component {
public:
    using GetItemFunc = std::function<GunItem*(eng::GameObject*)>;
    using DragEndCallback = std::function<void(int)>;

    // The drag icon and the two merge images (the tutorial keeps them above its overlay).
    // The drag icons of the game context.
    static std::vector<eng::Ref<eng::GameObject>>& AllListGame();

    // Finds the icon image on this object and makes the two merge images from it.
    // `filledCount` tells how many slots hold a car (the last car is not sold at once).
    void Init(GetItemFunc getItem, DragEndCallback dragEnd, std::function<int()> filledCount);

    void BeginDrag(GunItem& slot, const eng::PointerEventData& e);
    void OnDrag(const eng::PointerEventData& e);
    void EndDrag(GunItem& dragged, const eng::PointerEventData& e);
    // The merge animation on `target` with the sprite of car `id` around the background rect;
    // `done(1)` runs at its end.
    void PlayMergeAnim(GunItem* target, int id, eng::RectTransform* background,
                       std::function<void(int)> done);

    eng::Image* DragImage() const { return m_dragImg.Get(); }
    const DragEndCallback& DragEnd() const { return m_dragEnd; }

    void OnDestroyed() override;

private:
    void MoveToPointer(const eng::PointerEventData& e);
    void PlaceMergeImages(float v);

    eng::Ref<eng::Image> m_dragImg;
    eng::Ref<eng::Image> m_img1, m_img2;
    GetItemFunc m_getItem;
    DragEndCallback m_dragEnd;
    std::function<int()> m_filledCount;
    eng::Tween m_tween1, m_tween2;
    glm::vec2 m_base{0.0f};
};
