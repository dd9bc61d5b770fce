// Drawing cost of a UI page on the software renderer: a 50-widget page (placeholder and PNG
// sprites, coloured quads, Chinese / Russian / Latin text) drawn offscreen at 720 x 1280,
// reported in milliseconds per frame.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/UiSystem.h"
#include "frontend/OffscreenView.h"

namespace {

using eng::Json;

// Anchors and pivot all sit at the middle, so x and y are the offset of the widget's centre from
// its parent's centre: Rect(-290, y, 64, 64) spans x from -322 to -258.
Json Rect(float x, float y, float w, float h) {
    return {{"type", "RectTransform"}, {"anchorMin", {0.5, 0.5}},    {"anchorMax", {0.5, 0.5}},
            {"pivot", {0.5, 0.5}},     {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}

// Ten rows of five widgets: a panel, an icon, a title, a value and a button placeholder.
Json Page() {
    Json children = Json::array();
    // Anchors from 0 to 1 with a zero sizeDelta stretch this quad over the whole parent. It comes
    // on top of the 50 row widgets.
    children.push_back(
        {{"name", "Background"},
         {"components",
          {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
           {{"type", "Image"}, {"color", {0.1, 0.12, 0.16, 1}}}}}});
    for (int row = 0; row < 10; ++row) {
        // Row centres run from 560 to -520. Panels are 110 high on a pitch of 120, which leaves
        // gaps of 10 and keeps every row within the page's half height of 640.
        float y = 560 - row * 120.0f;
        std::string n = std::to_string(row);
        // Appends the row number to the name, so row 3 holds "Panel3", "Icon3" and so on.
        auto widget = [&](const std::string& name, Json rect, Json graphic) {
            return Json{{"name", name + n}, {"components", {rect, graphic}}};
        };
        children.push_back(widget("Panel", Rect(0, y, 680, 110),
                                  {{"type", "Image"}, {"sprite", "UIAtlas/Sample/list_item"}}));
        children.push_back(
            widget("Icon", Rect(-290, y, 64, 64), {{"type", "Image"}, {"sprite", "UIAtlas/Sample/coin"}}));
        children.push_back(widget(
            "Title", Rect(-80, y + 20, 320, 50),
            {{"type", "Text"}, {"text", "第" + n + "关 · Этап " + n}, {"fontSize", 30}, {"alignment", 3}}));
        // The row number is put before the digits, so row 3 reads "32,345" and the strings differ
        // from row to row.
        children.push_back(widget("Value", Rect(-80, y - 25, 320, 40),
                                  {{"type", "Text"},
                                   {"text", "<color=#ffcc40>" + n + "2,345</color> coins"},
                                   {"fontSize", 26},
                                   {"alignment", 3}}));
        children.push_back(widget("Button", Rect(240, y, 180, 80),
                                  {{"type", "Image"}, {"sprite", "UIAtlas/Sample/button_orange"}}));
    }
    return {{"name", "BenchPage"},
            {"components",
             {Rect(0, 0, 720, 1280), {{"type", "Canvas"}, {"renderMode", 0}}, {{"type", "CanvasScaler"}}}},
            {"children", children}};
}

void BM_DrawPage50Widgets(benchmark::State& state) {
    // The runtime must exist before the page is instantiated and stepped, and the screen size has
    // to match both the view and the page's root rectangle.
    eng::Log::SetConsole(false);
    eng::Runtime rt;
    eng::Resources::UseFileStore(std::string(DRIFT_SOURCE_DIR) + "/assets");
    eng::RegisterUiComponents();
    eng::Template tpl{"BenchPage", Page()};
    if (!eng::Resources::Instantiate(tpl, nullptr)) {
        state.SkipWithError("the page could not be built");
        return;
    }
    eng::frontend::OffscreenView view(720, 1280);
    if (!view.Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    rt.Module<eng::UiSystem>().SetScreenSize(720, 1280);
    // One step before the first draw; the timed loop never steps, so it redraws an unchanged page
    // and leaves update cost out.
    rt.Step(1.0f / 60);
    view.Render(rt);  // first frame loads pictures and lays out text
    for (auto _ : state) {
        view.Render(rt);
        benchmark::ClobberMemory();
    }
    // A fixed number, not counted from the page: keep it in line with the rows and widgets built
    // in Page.
    state.counters["widgets"] = 50;
}
BENCHMARK(BM_DrawPage50Widgets)->Unit(benchmark::kMillisecond);

}  // namespace
