// Small builders for UI tests: canvases, widgets at canvas positions, taps and drags.
#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/UiSystem.h"

namespace eng::uitest {

// Meant to be a second base of a gtest fixture class. It owns the Runtime, so objects, pointers
// and frames belong to one test, and it turns canvas positions into pointer events.
class UiFixture {
public:
    UiFixture() {
        // Runs before a test builds its first widget. The screen size set next must stay 720 x
        // 1280, because Screen() has the centre (360, 640) written in.
        RegisterUiComponents();
        rt.SetScreenSize(720, 1280);
    }

    UiSystem& Ui() { return rt.Module<UiSystem>(); }

    GameObject* MakeCanvas(const std::string& name, int order, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->SetSortingOrder(order);
        go->AddComponent<CanvasScaler>();
        return go;
    }

    // A widget centred at `pos` (canvas units from the parent's centre) of `size`.
    GameObject* MakeRect(GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
        GameObject* go = GameObject::Create(name, parent);
        // This local rt hides the Runtime member of the same name until the method returns.
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return go;
    }

    Image* MakeImage(GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                     bool raycastTarget = true) {
        GameObject* go = MakeRect(parent, name, pos, size);
        auto* img = go->AddComponent<Image>();
        img->SetRaycastTarget(raycastTarget);
        return img;
    }

    // Screen position of a canvas-unit position on a 720 x 1280 canvas of scale 1.
    static glm::vec2 Screen(glm::vec2 canvasPos) { return {360 + canvasPos.x, 640 - canvasPos.y}; }

    // Runs a frame after the press and another after the release, so widgets see them in separate
    // frames.
    void Tap(glm::vec2 screen) {
        Ui().PointerDown(0, screen);
        rt.Step(0.016f);
        Ui().PointerUp(0, screen);
        rt.Step(0.016f);
    }

    // With from x = 0, to x = 100 and 5 steps, the moves land on 20, 40, 60, 80 and 100, each with
    // its own frame. With steps = 0 no move is sent.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5, int finger = 0) {
        Ui().PointerDown(finger, from);
        rt.Step(0.016f);
        for (int i = 1; i <= steps; ++i) {
            Ui().PointerMove(finger, from + (to - from) * (float(i) / float(steps)));
            rt.Step(0.016f);
        }
        Ui().PointerUp(finger, to);
        rt.Step(0.016f);
    }

    Runtime rt;
};

}  // namespace eng::uitest
