// The layout check of a frame's texts (see TextLayoutCheck.h).
#include "tests/common/TextLayoutCheck.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frontend/OffscreenView.h"
#include "frontend/Presenter.h"
#include "tests/common/GameHarness.h"

namespace TextLayoutCheck {

std::string PathOf(const eng::GameObject* go) {
    // The topmost ancestor is left out of the path, but an object without a parent still gives its
    // own name.
    std::string path = go->Name();
    for (const eng::GameObject* p = go->Parent(); p && p->Parent(); p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

bool Inside(const eng::Rect2D& inner, const eng::Rect2D& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

bool Overlap(const eng::Rect2D& a, const eng::Rect2D& b) {
    // Rectangles that lie apart give a negative width or height, which the test below rejects
    // without a case of its own.
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    // Each of the two may pass its edge by the slack, so a shared strip of up to 2 pixels is no
    // overlap: boxes 0..100 and 98..150 pass, 0..100 and 97..150 do not.
    return w > 2 * kSlack && h > 2 * kSlack;
}

std::string Describe(const eng::Rect2D& r) {
    char b[96];
    std::snprintf(b, sizeof b, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return b;
}

DrawnFrame::DrawnFrame(GameHarness& game) : fonts(game.Drive().View().GetPresenter().Ui().Fonts()) {
    // One call fills both lists, which run in parallel: sources[i] is the graphic behind
    // list.commands[i]. An entry can be null, so it is tested before use.
    game.Rt().Module<eng::UiSystem>().BuildDrawList(list, sources);
}

namespace {
// A drawn text: its widget, where its pictures lie, and its layer.
struct DrawnText {
    const eng::Text* text;
    // Position of the text's command in the draw list; the cover check starts just after it.
    size_t index;
    eng::Rect2D bounds;
    const eng::Canvas* layer;
};
}  // namespace

std::vector<std::string> TextFaults(GameHarness& game, const std::string& passOver) {
    eng::UiSystem& ui = game.Rt().Module<eng::UiSystem>();
    const DrawnFrame frame(game);
    const eng::DrawList2D& list = frame.list;
    const std::vector<const eng::Graphic*>& sources = frame.sources;
    eng::frontend::FontSet& fonts = frame.fonts;
    auto layerOf = [](const eng::Graphic* g) -> const eng::Canvas* {
        // Graphics without a canvas all get a null layer and so count as being on the same one.
        return g->GetCanvas() ? g->GetCanvas()->SortGroupCanvas() : nullptr;
    };

    std::vector<std::string> faults;
    std::vector<DrawnText> texts;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const eng::DrawCommand2D& c = list.commands[i];
        const auto* text = dynamic_cast<const eng::Text*>(sources[i]);
        // A turned text is left out of every check, because the comparisons work on upright
        // rectangles.
        if (c.kind != eng::DrawCommand2D::Kind::Text || !text || c.rotationDeg != 0) continue;
        const eng::Rect2D bounds = eng::frontend::DrawnTextBounds(fonts, c);
        // A text with no drawn width can neither run out of a box nor be covered.
        if (bounds.w <= 0) continue;
        const std::string name = PathOf(text->Owner()) + " \"" + text->PlainText() + "\"";
        if (!Inside(bounds, c.rect))
            faults.push_back(name + " " + Describe(bounds) + " runs out of its box " + Describe(c.rect));
        if (const eng::GameObject* parent = text->Owner()->Parent()) {
            eng::Rect2D outer;
            // When the parent has no screen rectangle, the check against it is skipped and the
            // text still goes on to the checks between texts.
            if (ui.ScreenRectOf(parent, outer) && !Inside(bounds, outer))
                faults.push_back(name + " " + Describe(bounds) + " runs out of its parent " + PathOf(parent) +
                                 " " + Describe(outer));
        }
        texts.push_back({text, i, bounds, layerOf(text)});
    }
    for (size_t a = 0; a < texts.size(); ++a) {
        // Starting at a + 1 compares each pair once, so an overlap is reported once and never
        // against the text itself.
        for (size_t b = a + 1; b < texts.size(); ++b)
            if (texts[a].layer == texts[b].layer && Overlap(texts[a].bounds, texts[b].bounds))
                faults.push_back(PathOf(texts[a].text->Owner()) + " \"" + texts[a].text->PlainText() +
                                 "\" overlaps " + PathOf(texts[b].text->Owner()) + " \"" +
                                 texts[b].text->PlainText() + "\"");
        // A picture drawn after the text on its layer hides it.
        for (size_t j = texts[a].index + 1; j < list.commands.size(); ++j) {
            const eng::DrawCommand2D& c = list.commands[j];
            // A picture with alpha below 0.3 lets the text show through and does not count as
            // cover. Texts were compared above, and a command without a source has no layer or
            // name to go by.
            if (c.kind == eng::DrawCommand2D::Kind::Text || c.color.a < 0.3f || !sources[j]) continue;
            if (layerOf(sources[j]) != texts[a].layer || sources[j]->Owner()->Name() == passOver) continue;
            if (Overlap(texts[a].bounds, c.rect))
                faults.push_back(PathOf(texts[a].text->Owner()) + " \"" + texts[a].text->PlainText() +
                                 "\" is covered by " + PathOf(sources[j]->Owner()));
        }
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "\n  " + l;
    return s;
}

}  // namespace TextLayoutCheck
