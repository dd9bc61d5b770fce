// The pictures of the desktop ad stand-in.
#include "platform/AdWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace plat {

namespace {

// Builds the ad pictures in code, with no prefab: small helpers make canvases, rects, images and
// texts, and the public functions put them together. BuildAdOverlay returns a view whose
// references ShowAdProgress later uses to move the bar and the seconds. Placeholders go the other
// way round: their canvas is built first, then each box under it, and PlaceAdPlaceholder moves a
// box to its place. All sizes are in units of this reference resolution, not in screen pixels.
constexpr glm::vec2 kReference{720.0f, 1280.0f};

eng::GameObject* MakeCanvasRoot(const std::string& name, int sortingOrder) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->AddComponent<eng::RectTransform>();
    auto* canvas = go->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::CanvasRenderMode::ScreenSpaceOverlay);
    canvas->SetSortingLayer(kAdOverlaySortingLayer);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<eng::CanvasScaler>();
    scaler->SetScaleMode(eng::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    // Expand keeps the canvas at least 720 x 1280 units in size, so the 600-unit panel and the
    // 640-unit banner fit whatever the window's shape.
    scaler->SetMatchMode(eng::ScreenMatchMode::Expand);
    // A scene change does not remove the canvas, so whoever asked for it has to destroy it.
    go->SetSurvivesSceneLoad(true);
    return go;
}

// A child rect centred on its parent's centre, moved by `offset`.
eng::GameObject* MakeRect(eng::GameObject* parent, const std::string& name, glm::vec2 offset,
                          glm::vec2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
    return go;
}

eng::Image* AddImage(eng::GameObject* go, const glm::vec4& color, bool takesInput) {
    auto* img = go->AddComponent<eng::Image>();
    img->SetColor(color);
    img->SetRaycastTarget(takesInput);
    return img;
}

eng::Text* AddText(eng::GameObject* go, const std::string& text, int size, const glm::vec4& color) {
    auto* t = go->AddComponent<eng::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(eng::TextAlign::MiddleCenter);
    t->SetColor(color);
    // Titles and labels come from the caller, so any tags in them are shown as plain characters.
    t->SetRichText(false);
    // Text never catches a press, so a press on the word "Close" reaches the button beneath it.
    t->SetRaycastTarget(false);
    return t;
}

// Splits 0xRRGGBBAA from the top byte down into parts of 0..1: 0xFF8000FF gives red 1, green
// 128/255 (about 0.5), blue 0 and alpha 1.
glm::vec4 FromRgba(unsigned rgba) {
    return {float((rgba >> 24) & 0xFF) / 255.0f, float((rgba >> 16) & 0xFF) / 255.0f,
            float((rgba >> 8) & 0xFF) / 255.0f, float(rgba & 0xFF) / 255.0f};
}

const glm::vec4 kWhite{1.0f};
const glm::vec4 kInk{0.08f, 0.08f, 0.1f, 1.0f};

}  // namespace

// The close button only calls `onClose`; taking the page down is left to the caller, through
// `view.root`.
AdOverlayView BuildAdOverlay(const std::string& title, std::function<void()> onClose) {
    AdOverlayView view;
    eng::GameObject* root = MakeCanvasRoot("AdOverlay", kAdOverlaySortingOrder);
    view.root = root;

    eng::GameObject* backdrop = eng::GameObject::Create("Backdrop", root);
    backdrop->AddComponent<eng::RectTransform>()->Stretch();
    AddImage(backdrop, {0.0f, 0.0f, 0.0f, 0.8f}, true);

    eng::GameObject* panel = MakeRect(root, "Panel", {0, 0}, {600, 460});
    AddImage(panel, {0.13f, 0.14f, 0.18f, 1.0f}, true);

    AddText(MakeRect(panel, "Title", {0, 160}, {560, 70}), title, 44, kWhite)->SetBold(true);

    eng::GameObject* bar = MakeRect(panel, "Progress", {0, 40}, {500, 32});
    AddImage(bar, {0.32f, 0.33f, 0.38f, 1.0f}, false);
    eng::GameObject* fill = eng::GameObject::Create("Fill", bar);
    auto* fillRect = fill->AddComponent<eng::RectTransform>();
    fillRect->SetPivot({0.0f, 0.5f});
    // With no size of its own the fill takes its whole extent from its anchors, so ShowAdProgress
    // can set the bar's length through them alone.
    fillRect->SetSizeDelta({0.0f, 0.0f});
    AddImage(fill, {0.3f, 0.8f, 0.36f, 1.0f}, false);
    view.fill = fillRect;

    view.seconds = AddText(MakeRect(panel, "Seconds", {0, -30}, {560, 50}), "", 32, kWhite);

    eng::GameObject* close = MakeRect(panel, "CloseBtn", {0, -150}, {220, 76});
    eng::Image* closeImage = AddImage(close, {0.86f, 0.31f, 0.26f, 1.0f}, true);
    auto* button = close->AddComponent<eng::Button>();
    button->SetTargetGraphic(closeImage);
    button->onClick.AddListener(std::move(onClose));
    view.close = button;
    eng::GameObject* label = eng::GameObject::Create("Label", close);
    label->AddComponent<eng::RectTransform>()->Stretch();
    AddText(label, "Close", 34, kWhite);

    // Starts with an empty bar and "0 s", so the page is consistent before the first real progress
    // arrives.
    ShowAdProgress(view, 0.0f, 0.0);
    return view;
}

void ShowAdProgress(const AdOverlayView& view, float progress, double secondsLeft) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // The right anchor is the progress itself: at 0.25 the fill covers 125 of the bar's 500 units.
    if (eng::RectTransform* fill = view.fill.Get()) fill->SetAnchors({0.0f, 0.0f}, {p, 1.0f});
    if (eng::Text* seconds = view.seconds.Get()) {
        // Rounds up, so 0.4 seconds left still reads "1 s" and 0 shows only at the end. The tiny
        // subtraction absorbs floating-point noise: 2.0000000001 reads 2, not 3. Negative time
        // counts as 0.
        const int left = int(std::ceil(std::max(0.0, secondsLeft) - 1e-6));
        seconds->SetText(std::to_string(left) + " s");
    }
}

eng::GameObject* BuildAdPlaceholderCanvas() {
    return MakeCanvasRoot("AdPlaceholders", kAdPlaceholderSortingOrder);
}

eng::GameObject* BuildAdPlaceholder(eng::GameObject* canvas, const std::string& name, AdKind kind,
                                    const std::string& label, unsigned rgba) {
    // A phone's 320 x 50 banner and 300 x 250 medium rectangle, at two pixels a point.
    const glm::vec2 size = kind == AdKind::MRec ? glm::vec2{600, 500} : glm::vec2{640, 100};
    eng::GameObject* box = MakeRect(canvas, name, {0, 0}, size);
    const glm::vec4 fill = FromRgba(rgba);
    // The box takes no input, so presses go through to the game below.
    AddImage(box, fill, false);
    // Dark writing on a light box, light writing on a dark or see-through one.
    const float light = (0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b) * fill.a;
    eng::GameObject* text = eng::GameObject::Create("Label", box);
    text->AddComponent<eng::RectTransform>()->Stretch();
    // Alpha counts towards lightness: opaque white gives 1.0 and dark writing, while white at
    // alpha 0x40 gives about 0.25 and white writing.
    AddText(text, label, 30, light > 0.5f ? kInk : kWhite);
    return box;
}

void PlaceAdPlaceholder(eng::GameObject* placeholder, AdPosition position) {
    auto* rt = eng::RectTransform::Of(placeholder);
    if (!rt) return;
    const float y = position == AdPosition::TopCenter      ? 1.0f
                    : position == AdPosition::BottomCenter ? 0.0f
                                                           : 0.5f;
    rt->SetAnchors({0.5f, y}, {0.5f, y});
    // The pivot matches the anchor, so the box lies flush with the edge: at the top its upper side
    // touches the screen's top, at the bottom its lower side touches the bottom.
    rt->SetPivot({0.5f, y});
    rt->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace plat
