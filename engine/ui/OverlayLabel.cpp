// The always-on-top debug label (see OverlayLabel.h).
#include "engine/ui/OverlayLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
// Above every page layer of the game (they sort at 0 to 30).
constexpr int kOverlayOrder = 1000;
}  // namespace

// Builds two objects: a root that carries the canvas, and a child that carries the text and its
// placement.
Text* CreateOverlayLabel(GameObject* parent, const std::string& name, int layer, glm::vec2 topLeft,
                         glm::vec2 size, int fontSize) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetLayer(layer);
    root->AddComponent<RectTransform>()->Stretch();
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kOverlayOrder);
    canvas->SetOverrideSorting(true);

    GameObject* labelObj = GameObject::Create("Label", root);
    labelObj->SetLayer(layer);
    RectTransform* rect = labelObj->AddComponent<RectTransform>();
    // Anchors and pivot all lie at the top left, so the anchored position is the offset between
    // the two corners. Rect y runs up, hence the minus sign below.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition({topLeft.x, -topLeft.y});
    rect->SetSizeDelta(size);
    Text* label = labelObj->AddComponent<Text>();
    label->SetFontSize(fontSize);
    // A canvas without a raycaster still gets the built-in graphic raycast; this makes that skip
    // the label.
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace eng
