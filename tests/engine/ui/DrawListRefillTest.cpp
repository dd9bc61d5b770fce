// A draw list refilled frame after frame keeps its commands' storage; what it holds must still
// be exactly what a new list would hold, whatever each slot held the frame before.
#include <gtest/gtest.h>

#include <functional>

#include "UiTestUtil.h"
#include "engine/ui/Text.h"

using namespace eng;
using namespace eng::uitest;

namespace {

// UiFixture brings the runtime, the Make helpers and Ui(); joining it with the GoogleTest base
// gives each test a new UI.
class DrawListRefillTest : public ::testing::Test, public UiFixture {};

// Compares with exact equality, even for floats: both lists are built from the same unchanged
// widgets, so any difference comes from what a reused slot kept.
void ExpectSame(const DrawCommand2D& a, const DrawCommand2D& b, size_t i) {
    SCOPED_TRACE("command " + std::to_string(i));
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.rect.x, b.rect.x);
    EXPECT_EQ(a.rect.w, b.rect.w);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.spritePath, b.spritePath);
    EXPECT_EQ(a.spriteFile, b.spriteFile);
    EXPECT_EQ(a.label, b.label);
    EXPECT_EQ(a.placeholderColor, b.placeholderColor);
    EXPECT_EQ(a.cornerRadius, b.cornerRadius);
    EXPECT_EQ(a.fillAmount, b.fillAmount);
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.align, b.align);
    // ASSERT leaves this function on a mismatch, before the loop could index past the end of the
    // shorter run list.
    ASSERT_EQ(a.runs.size(), b.runs.size());
    for (size_t r = 0; r < a.runs.size(); ++r) {
        EXPECT_EQ(a.runs[r].text, b.runs[r].text);
        EXPECT_EQ(a.runs[r].color, b.runs[r].color);
    }
}

// Makes a new sprite on every call, so strings and radius can go from long to empty between steps
// and expose leftovers in a slot.
std::shared_ptr<Sprite> Placeholder(std::string path, std::string label, float radius) {
    auto s = std::make_shared<Sprite>();
    s->path = std::move(path);
    s->label = std::move(label);
    s->color = {0.2f, 0.4f, 0.6f, 1};
    s->cornerRadius = radius;
    return s;
}

TEST_F(DrawListRefillTest, ARefilledListHoldsWhatANewListHolds) {
    GameObject* canvas = MakeCanvas("canvas", 0);
    auto* title = MakeRect(canvas, "title", {0, 300}, {400, 60})->AddComponent<Text>();
    Image* badge = MakeImage(canvas, "badge", {0, 0}, {200, 200});
    auto* price = MakeRect(canvas, "price", {0, -300}, {400, 60})->AddComponent<Text>();
    Image* bar = MakeImage(canvas, "bar", {0, -400}, {300, 20});
    bar->SetType(ImageType::Filled);
    // Runs first and last, so it also undoes the steps that hide the title and turn its rich text
    // off. The price keeps the colour set in the third step, so the last pass does not simply
    // repeat the first.
    auto initial = [&] {
        title->GetGameObject().SetActive(true);
        title->SetRichText(true);
        title->SetColor({1, 1, 1, 1});
        title->SetText("A rather long title with <color=#ff0000>a red part</color> and a <b>bold</b> tail");
        badge->SetSprite(
            Placeholder("UIAtlas/Common/a_placeholder_with_a_long_path", "a long label here", 8));
        price->SetText("<color=yellow>+$</color>123.45k");
        bar->SetFillAmount(0.75f);
    };
    // Each step changes what some slots hold: hidden widgets shift the others down, texts get
    // shorter, lose or gain tags and colours, sprites become plain quads.
    const std::function<void()> steps[] = {
        initial,
        [&] { title->GetGameObject().SetActive(false); },
        [&] {
            title->GetGameObject().SetActive(true);
            title->SetText("Short");
            price->SetColor({0.5f, 1, 0.5f, 0.5f});
            badge->SetSprite(Placeholder("UIAtlas/x", "", 0));
        },
        [&] {
            title->SetText("<color=red>tags</color> shown <b>as written</b>");
            title->SetRichText(false);
            badge->SetSprite(std::shared_ptr<const Sprite>());
            price->SetText("");
        },
        [&] { bar->SetFillAmount(0.0f); },
        initial,
    };
    // Lives outside the loop, so each build meets the slots of the previous step. The fresh list
    // below is constructed anew each time and serves as the reference.
    DrawList2D kept;
    int step = 0;
    for (const auto& change : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        change();
        Ui().BuildDrawList(kept);
        DrawList2D fresh;
        Ui().BuildDrawList(fresh);
        // Must stop the test on a mismatch, since the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(kept.commands.size(), fresh.commands.size());
        for (size_t i = 0; i < fresh.commands.size(); ++i) ExpectSame(kept.commands[i], fresh.commands[i], i);
        // The runs of each text are those of its text as it stands now, not of an earlier parse.
        for (const DrawCommand2D& c : kept.commands) {
            if (c.kind != DrawCommand2D::Kind::Text) {
                // A slot that held text in the previous step may now hold an image, so its old
                // runs must be gone.
                EXPECT_TRUE(c.runs.empty());
                continue;
            }
            // Tells the two texts apart by height. Screen y grows downwards and the centre is at
            // 640: the title's top edge is at 640 - 300 - 30 = 310, the price's at 640 + 300 - 30
            // = 910.
            const Text* t = c.rect.y < 640 ? title : price;
            // With rich text off, the whole string is a single run in the widget's colour, tags
            // included. Otherwise a direct parse of the current text gives the reference.
            const std::vector<DrawCommand2D::Run> want =
                t->RichText() ? Text::ParseRichText(t->GetText(), t->Color())
                              : std::vector<DrawCommand2D::Run>{{t->GetText(), t->Color()}};
            ASSERT_EQ(c.runs.size(), want.size());
            for (size_t r = 0; r < want.size(); ++r) {
                EXPECT_EQ(c.runs[r].text, want[r].text);
                EXPECT_EQ(c.runs[r].color, want[r].color);
            }
        }
    }
}

}  // namespace
