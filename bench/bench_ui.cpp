// Cost of the UI per frame: the layout pass and draw list of a 50-widget page, and a pointer
// raycast over it, at 720 x 1280.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace eng;

// 10 rows of (background image, icon, label, button image, button text) = 50 widgets.
void BuildPage() {
    // Object names matter little here, but the parents do: list hangs under the canvas, each row
    // under list, and the caption under btn, so a button adds three levels below the list. Nothing
    // is returned, because the tests reach the page through the UiSystem of the Runtime they have
    // made beforehand.
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    GameObject* list = GameObject::Create("list", root);
    auto* lrt = list->AddComponent<RectTransform>();
    lrt->SetSizeDelta({680, 1200});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    // Ten rows of 110 with nine gaps of 8 need 1172 units, so the page fits the list's height of
    // 1200.
    v->SetSpacing(8);
    for (int i = 0; i < 10; ++i) {
        GameObject* row = GameObject::Create("row" + std::to_string(i), list);
        row->AddComponent<RectTransform>()->SetSizeDelta({680, 110});
        row->AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.3f, 1});
        GameObject* icon = GameObject::Create("icon", row);
        icon->AddComponent<RectTransform>()->SetSizeDelta({90, 90});
        icon->AddComponent<Image>();
        GameObject* label = GameObject::Create("label", row);
        label->AddComponent<RectTransform>()->SetSizeDelta({300, 60});
        // The text mixes a colour tag with Latin, Chinese and Cyrillic letters, so the measured
        // cost is not that of plain one-script text.
        label->AddComponent<Text>()->SetText("Car <color=#ffcc00>Lv." + std::to_string(i) +
                                             "</color> 赛车 Машина");
        GameObject* btn = GameObject::Create("btn", row);
        auto* brt = btn->AddComponent<RectTransform>();
        brt->SetSizeDelta({160, 70});
        brt->SetAnchoredPosition({230, 0});
        btn->AddComponent<Image>();
        btn->AddComponent<Button>();
        GameObject* bt = GameObject::Create("Text", btn);
        bt->AddComponent<RectTransform>()->SetSizeDelta({160, 70});
        bt->AddComponent<Text>()->SetText("Buy");
    }
}

void BM_UiDrawList50(benchmark::State& state) {
    Log::SetConsole(false);
    Runtime rt;
    rt.SetScreenSize(720, 1280);
    BuildPage();
    // One frame runs before the timing starts, which keeps first-frame work out of the measured
    // loop.
    rt.Step(1 / 60.f);
    // Declared outside the loop so that the last build is still there for the "commands" counter.
    DrawList2D list;
    auto& ui = rt.Module<UiSystem>();
    for (auto _ : state) {
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = double(list.commands.size());
}
BENCHMARK(BM_UiDrawList50)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast50(benchmark::State& state) {
    Log::SetConsole(false);
    Runtime rt;
    rt.SetScreenSize(720, 1280);
    BuildPage();
    rt.Step(1 / 60.f);
    auto& ui = rt.Module<UiSystem>();
    // On a 720-wide screen the middle is 360, and the buttons sit 230 to the right of it, which
    // gives x = 590.
    for (auto _ : state) benchmark::DoNotOptimize(ui.RaycastAll({590, 300}));
}
BENCHMARK(BM_UiRaycast50)->Unit(benchmark::kMicrosecond);

}  // namespace
