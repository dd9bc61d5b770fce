// QuillGraphicRaycaster: the hit test of every UI layer canvas. It reports at most one result per
// canvas, the top-most raycast-target graphic under the pointer (greatest depth; on equal depth
// the one registered first), so a pointer event costs one pass over the canvas's graphics and
// never builds or sorts a candidate list. A page whose hide animation runs swallows the presses
// that fall on it, so they reach neither the page nor anything below it.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Raycaster.h"

namespace eng {
class Canvas;
class Graphic;
}  // namespace eng
class UIPage;

class QuillGraphicRaycaster : public eng::GraphicRaycaster {
public:
    void OnCreated() override;
    void Raycast(const eng::PointerEventData& eventData, std::vector<eng::RaycastResult>& results) override;

    eng::Ref<eng::GameObject> TargetCamera;  // the event camera, looked up once
    eng::Ref<eng::Canvas> m_Canvas;
    std::vector<eng::Graphic*> m_RaycastResults;  // reused for every ray; zero or one graphic

private:
    static const UIPage* HidingPageAt(eng::Canvas& canvas, const eng::Graphic* best, glm::vec2 pos);
    bool m_cameraLookedUp = false;
};
