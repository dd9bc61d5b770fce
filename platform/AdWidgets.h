// The pictures of the desktop ad stand-in, built from engine widgets: the full-screen page of a
// shown video or interstitial, and the labelled boxes that stand where banners would be.
// Both live on canvases of their own that sort above every canvas the game makes.
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "platform/AdMediation.h"

namespace eng {
class Button;
class RectTransform;
class Text;
}  // namespace eng

namespace plat {

// Screen-space-overlay canvases draw above every camera canvas; these keys also put them above
// any overlay canvas of the game. The placeholders stay under the page of a shown ad.
inline constexpr int kAdOverlaySortingLayer = std::numeric_limits<int>::max();
inline constexpr int kAdOverlaySortingOrder = std::numeric_limits<int>::max();
inline constexpr int kAdPlaceholderSortingOrder = kAdOverlaySortingOrder - 1;

// The page of a shown ad: root "AdOverlay" (kept across scene loads) with a dim backdrop that
// takes every press, and "Panel" holding "Title", "Progress" (its bar "Fill"), "Seconds" and
// "CloseBtn".
struct AdOverlayView {
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::RectTransform> fill;
    eng::Ref<eng::Text> seconds;
    eng::Ref<eng::Button> close;
};

AdOverlayView BuildAdOverlay(const std::string& title, std::function<void()> onClose);
// Shows the bar filled to `progress` (0..1) and the whole seconds left.
void ShowAdProgress(const AdOverlayView& view, float progress, double secondsLeft);

// The canvas of the placeholders: root "AdPlaceholders", kept across scene loads.
eng::GameObject* BuildAdPlaceholderCanvas();
// A box named `name` under `canvas` with `label` written in it, taking no input, of the size a
// banner (or medium rectangle) has on a phone, filled with `rgba` (0xRRGGBBAA).
eng::GameObject* BuildAdPlaceholder(eng::GameObject* canvas, const std::string& name, AdKind kind,
                                    const std::string& label, unsigned rgba);
// Anchors the box at the top centre, the centre or the bottom centre of the screen.
void PlaceAdPlaceholder(eng::GameObject* placeholder, AdPosition position);

}  // namespace plat
