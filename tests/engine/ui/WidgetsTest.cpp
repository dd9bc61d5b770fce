/*
 * Builds small widget trees on one canvas, by hand or from JSON templates, and drives them with
 * simulated taps, drags and typing. Each test then compares widget state, listener calls and, in
 * some cases, the draw commands the UiSystem builds. Input goes through the UiSystem and is
 * followed by runtime steps, so the checks see what a frame makes of it. Positions are given in
 * canvas units, y up, and Screen() turns them into pixels, y down.
 */
#include <gtest/gtest.h>

#include "UiTestUtil.h"
#include "engine/core/ObjectTree.h"
#include "engine/res/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace eng;
using namespace eng::uitest;

namespace {

class WidgetsTest : public ::testing::Test, public UiFixture {
protected:
    // The UiFixture constructor has run by now, so the component types and screen size are in
    // place before the canvas is made.
    void SetUp() override { canvas = MakeCanvas("canvas", 0); }
    GameObject* canvas = nullptr;
};

// Turning one toggle on must turn the previous one off, and its check image with it. Tapping the
// toggle that is on does nothing until the group allows switching off.
TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* t[3];
    Image* checks[3];
    for (int i = 0; i < 3; ++i) {
        // The centres are at x = -200, 0 and 200 and each toggle is 100 wide, so a tap can hit
        // only one of them.
        Image* bg = MakeImage(canvas, "t" + std::to_string(i), {-200.0f + 200 * i, 0}, {100, 100});
        // The check lies over the middle of its toggle, so it is no raycast target and the tap
        // reaches the background.
        checks[i] = MakeImage(&bg->GetGameObject(), "check", {0, 0}, {50, 50}, false);
        t[i] = bg->GetGameObject().AddComponent<Toggle>();
        // The start state is set before the toggles join the group, so the group begins with
        // exactly the first one on.
        t[i]->SetIsOnWithoutNotify(i == 0);
        t[i]->SetCheckGraphic(checks[i]);
        t[i]->SetGroup(group);
    }
    int changes = 0;
    // Counts only changes to off. The expected 1 means that the group told the first toggle's
    // listener, though the tap hit another toggle.
    t[0]->onValueChanged.AddListener([&](bool on) { changes += on ? 0 : 1; });
    Tap(Screen({200, 0}));
    EXPECT_FALSE(t[0]->IsOn());
    EXPECT_TRUE(t[2]->IsOn());
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(checks[0]->IsEnabled());
    EXPECT_TRUE(checks[2]->IsEnabled());
    Tap(Screen({200, 0}));  // the last one on stays on
    EXPECT_TRUE(t[2]->IsOn());
    group->SetAllowSwitchOff(true);
    Tap(Screen({200, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

// The slider spans x = -200 to 200, so a press at 100 is (100 + 200) / 400 = 0.75 of the way, or
// 7.5 in the range 0 to 10.
TEST_F(WidgetsTest, SliderFollowsPressAndDrag) {
    Image* bg = MakeImage(canvas, "slider", {0, 0}, {400, 40});
    auto* slider = bg->GetGameObject().AddComponent<Slider>();
    // The area is stretched over the slider and the fill over the area, so the fill's width on
    // screen can be read straight as the slider's share.
    GameObject* area = MakeRect(&bg->GetGameObject(), "Fill Area", {0, 0}, {0, 0});
    area->GetComponent<RectTransform>()->Stretch();
    Image* fill = MakeImage(area, "Fill", {0, 0}, {0, 0}, false);
    fill->GetRectTransform()->Stretch();
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    // Starts outside the range 0 to 10, so the later check can pass only if the listener was
    // called.
    float last = -1;
    slider->onValueChanged.AddListener([&](float v) { last = v; });
    Tap(Screen({100, 0}));  // three quarters along
    EXPECT_NEAR(slider->Value(), 7.5f, 1e-3f);
    EXPECT_NEAR(last, 7.5f, 1e-3f);
    Rect2D fr = Ui().ScreenRectOf(fill->Owner());
    // 0.75 of the 400 wide slider is 300 pixels at canvas scale 1.
    EXPECT_NEAR(fr.w, 300, 1e-2f);
    slider->SetWholeNumbers(true);
    // x = -300 lies 100 units left of the slider. The drag goes on following the pointer there and
    // the value stops at the minimum.
    Drag(Screen({0, 0}), Screen({-300, 0}), 3);  // past the left end
    EXPECT_FLOAT_EQ(slider->Value(), 0);
}

// Typing reaches the field only while it is focused, the limit counts characters rather than
// bytes, and the placeholder shows only while the text is empty.
TEST_F(WidgetsTest, InputFieldEditsWithACharacterLimit) {
    Image* bg = MakeImage(canvas, "input", {0, 0}, {400, 60});
    GameObject* textGo = MakeRect(&bg->GetGameObject(), "Text", {0, 0}, {380, 50});
    auto* text = textGo->AddComponent<Text>();
    GameObject* phGo = MakeRect(&bg->GetGameObject(), "Placeholder", {0, 0}, {380, 50});
    auto* ph = phGo->AddComponent<Text>();
    ph->SetText("Name...");
    auto* field = bg->GetGameObject().AddComponent<InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(ph);
    field->SetCharacterLimit(5);
    // Both lists keep every call in order, so a missing, extra or repeated notification fails the
    // comparison.
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    EXPECT_TRUE(ph->IsEnabled());

    Ui().TypeText("ignored");  // not selected yet
    rt.Step(0.016f);
    EXPECT_EQ(field->GetText(), "");
    Tap(Screen({0, 0}));
    EXPECT_TRUE(field->IsFocused());
    // Four characters in eight UTF-8 bytes, so a limit of 5 counted in bytes would already cut
    // this text.
    Ui().TypeText("Вася");
    // Only the first character still fits as the fifth, and "ab" is dropped. Backspace then
    // removes that whole three-byte character, leaving the four letters.
    Ui().TypeText("車ab");
    Ui().KeyBackspace();
    rt.Step(0.016f);
    EXPECT_EQ(field->GetText(), "Вася");
    EXPECT_EQ(text->GetText(), "Вася");
    EXPECT_FALSE(ph->IsEnabled());
    // One call for each input that altered the text: the first typing, the part of the second that
    // fitted, and the backspace.
    EXPECT_EQ(changed, (std::vector<std::string>{"Вася", "Вася車", "Вася"}));
    // The field reaches only 30 units above and below the centre, so y = 400 is well outside it.
    Tap(Screen({0, 400}));  // elsewhere: the edit ends
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Вася"}));
}

// Checks that a JSON tree sets component fields, that references given as paths find their
// objects, and that copying the tree moves those references into the copy.
TEST_F(WidgetsTest, TemplatesCarryUiComponentsAndReferences) {
    // Reference paths such as "btnOk" and "list/content" start below the page, the same form that
    // Find takes further down.
    Json tree = Json::parse(R"({
      "name": "Page",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [
        {"name": "btnOk",
         "components": [
           {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [200, 80]},
           {"type": "Image", "color": [0, 1, 0, 0.5], "raycastTarget": true},
           {"type": "Button", "targetGraphic": "btnOk"}],
         "children": [
           {"name": "Text", "components": [
             {"type": "RectTransform", "sizeDelta": [200, 80]},
             {"type": "Text", "text": "OK <color=#ff0000>!</color>", "fontSize": 32, "alignment": 4,
              "raycastTarget": false, "bestFit": true, "minFontSize": 14}]}]},
        {"name": "list", "components": [
           {"type": "RectTransform", "sizeDelta": [300, 300]},
           {"type": "ScrollRect", "content": "list/content", "horizontal": false},
           {"type": "RectMask2D"}],
         "children": [{"name": "content", "components": [
           {"type": "RectTransform", "sizeDelta": [300, 900]},
           {"type": "VerticalLayoutGroup", "spacing": 4}]}]}
      ]})");
    std::string error;
    auto detached = BuildTree(tree, &error);
    // Stops here on a failed build, since the tree is moved into the canvas next and everything
    // after it uses the page.
    ASSERT_TRUE(detached) << error;
    GameObject* page = GameObject::Attach(std::move(detached), canvas);
    GameObject* ok = page->Find("btnOk");
    ASSERT_TRUE(ok);
    auto* button = ok->GetComponent<Button>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->TargetGraphic(), ok->GetComponent<Image>());
    EXPECT_NEAR(ok->GetComponent<Image>()->Alpha(), 0.5f, 1e-6f);
    auto* label = page->Find("btnOk/Text")->GetComponent<Text>();
    // The colour tags are left out of the plain text and only the characters they wrap remain.
    EXPECT_EQ(label->PlainText(), "OK !");
    EXPECT_EQ(label->Alignment(), TextAlign::MiddleCenter);
    // Best fit reaches the draw command as its smallest size, in screen pixels like the size.
    EXPECT_TRUE(label->BestFit());
    EXPECT_EQ(label->MinFontSize(), 14);
    DrawList2D drawn;
    Ui().BuildDrawList(drawn);
    // The page holds a single Text, so whichever text command the loop ends on is the label's.
    const DrawCommand2D* cmd = nullptr;
    for (const DrawCommand2D& c : drawn.commands)
        if (c.kind == DrawCommand2D::Kind::Text) cmd = &c;
    ASSERT_TRUE(cmd);
    // Compares a ratio, 14 / 32 = 0.4375, so the check holds at whatever scale turns both sizes
    // into pixels.
    EXPECT_NEAR(cmd->minFontSize / cmd->fontSize, 14.0f / 32.0f, 1e-4f);
    label->SetBestFit(false);
    Ui().BuildDrawList(drawn);
    for (const DrawCommand2D& c : drawn.commands)
        if (c.kind == DrawCommand2D::Kind::Text) {
            // With best fit off the command carries 0, although the label was given a smallest
            // size of 14.
            EXPECT_EQ(c.minFontSize, 0);
        }
    auto* scroll = page->Find("list")->GetComponent<ScrollRect>();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->Content(), page->Find("list/content")->GetComponent<RectTransform>());
    EXPECT_FALSE(scroll->Horizontal());

    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The label covers the whole button but is no raycast target, so the tap goes to the button's
    // image.
    Tap(Screen({0, -100}));
    EXPECT_EQ(clicks, 1);
    Rect2D r = Ui().ScreenRectOf(ok);
    // The button's centre (0, -100) is at screen (360, 740). Half of 200 x 80 taken off gives the
    // top left corner (260, 700).
    EXPECT_NEAR(r.x, 260, 1e-3f);
    EXPECT_NEAR(r.y, 700, 1e-3f);

    // A copy keeps the fields and its references point inside the copy.
    GameObject* copy = Instantiate(*page, canvas);
    auto* copiedScroll = copy->Find("list")->GetComponent<ScrollRect>();
    EXPECT_EQ(copiedScroll->Content(), copy->Find("list/content")->GetComponent<RectTransform>());
    EXPECT_EQ(copy->Find("btnOk")->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(0, -100));
}

// The colour of the last draw command of `image` in a fresh draw list.
glm::vec4 DrawnColor(UiSystem& ui, const Image* image) {
    // Depth serves as the index into the new command list, so the image must be active and drawn
    // when this is called.
    DrawList2D list;
    ui.BuildDrawList(list);
    return list.commands[size_t(image->Depth())].color;
}

// Follows one button through normal, pressed, slid off, disabled and hidden. The tint shows only
// in the draw command, and the image's own colour is never changed.
TEST_F(WidgetsTest, AButtonTintsItsGraphicWhilePressedAndWhenDisabled) {
    Image* bg = MakeImage(canvas, "btn", {0, 0}, {200, 80});
    bg->SetColor({1, 0.5f, 0, 1});
    auto* button = bg->GetGameObject().AddComponent<Button>();
    // In order: the normal, pressed and disabled tints. Together with the image colour they give
    // values a float holds exactly, so the colours can be compared with ==.
    button->SetColors(glm::vec4(1), {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 0.25f});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    rt.Step(0.016f);
    EXPECT_EQ(DrawnColor(Ui(), bg), glm::vec4(1, 0.5f, 0, 1));

    Ui().PointerDown(0, Screen({0, 0}));
    rt.Step(0.016f);
    EXPECT_EQ(DrawnColor(Ui(), bg), glm::vec4(0.5f, 0.25f, 0, 1));  // its own colour times the tint
    EXPECT_EQ(bg->Color(), glm::vec4(1, 0.5f, 0, 1));               // which the game still owns
    Ui().PointerUp(0, Screen({0, 0}));
    rt.Step(0.016f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(DrawnColor(Ui(), bg), glm::vec4(1, 0.5f, 0, 1));

    // Slid off while held: back to normal, pressed again when it comes back over; let go outside
    // it clicks nothing.
    Ui().PointerDown(0, Screen({0, 0}));
    rt.Step(0.016f);
    // The button reaches 100 units sideways and 40 up and down, so (300, 300) is off it and (10,
    // 0) is on it.
    Ui().PointerMove(0, Screen({300, 300}));
    rt.Step(0.016f);
    EXPECT_EQ(DrawnColor(Ui(), bg), glm::vec4(1, 0.5f, 0, 1));
    Ui().PointerMove(0, Screen({10, 0}));
    rt.Step(0.016f);
    EXPECT_EQ(DrawnColor(Ui(), bg), glm::vec4(0.5f, 0.25f, 0, 1));
    // The move and the release come with no frame between them, and still the release counts as
    // outside.
    Ui().PointerMove(0, Screen({300, 300}));
    Ui().PointerUp(0, Screen({300, 300}));
    rt.Step(0.016f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(DrawnColor(Ui(), bg), glm::vec4(1, 0.5f, 0, 1));

    button->SetInteractable(false);
    // No step is run before this check: the disabled tint shows in the next draw list built.
    EXPECT_EQ(DrawnColor(Ui(), bg), glm::vec4(1, 0.5f, 0, 0.25f));
    Ui().PointerDown(0, Screen({0, 0}));  // a locked button is not pressed in
    rt.Step(0.016f);
    EXPECT_EQ(DrawnColor(Ui(), bg), glm::vec4(1, 0.5f, 0, 0.25f));
    // Ends the press made while the button was locked, so that the next one starts with the button
    // interactable.
    Ui().PointerUp(0, Screen({0, 0}));
    rt.Step(0.016f);
    button->SetInteractable(true);

    // Held down, then hidden: shown again it is not pressed.
    Ui().PointerDown(0, Screen({0, 0}));
    rt.Step(0.016f);
    // Hiding the button must drop its pressed state by itself, because the pointer is still down
    // when it is shown again.
    bg->GetGameObject().SetActive(false);
    bg->GetGameObject().SetActive(true);
    EXPECT_EQ(DrawnColor(Ui(), bg), glm::vec4(1, 0.5f, 0, 1));
    Ui().PointerUp(0, Screen({0, 0}));
    rt.Step(0.016f);

    button->SetTransition(SelectableTransition::None);
    button->SetInteractable(false);
    // With no transition even a disabled button draws its plain colour, without the 0.25 alpha.
    EXPECT_EQ(DrawnColor(Ui(), bg), glm::vec4(1, 0.5f, 0, 1));
}

// Two buttons share one sprite with a border. Only the sliced image passes the border to its draw
// command, and only the button with a colour transition reacts to the press.
TEST_F(WidgetsTest, TemplatesSetTheTransitionAndASlicedImageCarriesItsBorder) {
    MemoryStore& store = Resources::UseMemoryStore();
    // The length is given because the text contains zero bytes, and without it the string would
    // end at the first of them.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20", 24);
    store.Put("UIAtlas/b.png", png);
    store.Put("UIAtlas/b.meta.json", R"({"border": [8, 10, 8, 6]})");
    // The first button sets "transition" to 0, while the second leaves it out and must come up as
    // ColorTint.
    Json tree = Json::parse(R"({
      "name": "Page",
      "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}],
      "children": [
        {"name": "plain", "components": [
           {"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [200, 80]},
           {"type": "Image", "sprite": "UIAtlas/b"},
           {"type": "Button", "transition": 0}]},
        {"name": "sliced", "components": [
           {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [200, 80]},
           {"type": "Image", "sprite": "UIAtlas/b", "imageType": 1},
           {"type": "Button", "pressedColor": [0.2, 0.2, 0.2, 1]}]}]})");
    std::string error;
    auto detached = BuildTree(tree, &error);
    ASSERT_TRUE(detached) << error;
    GameObject* page = GameObject::Attach(std::move(detached), canvas);
    auto* plain = page->Find("plain")->GetComponent<Button>();
    auto* sliced = page->Find("sliced")->GetComponent<Button>();
    EXPECT_EQ(plain->Transition(), SelectableTransition::None);
    EXPECT_EQ(sliced->Transition(), SelectableTransition::ColorTint);
    EXPECT_EQ(sliced->PressedColor(), glm::vec4(0.2f, 0.2f, 0.2f, 1));
    rt.Step(0.016f);
    DrawList2D list;
    Ui().BuildDrawList(list);
    const Image* plainImage = page->Find("plain")->GetComponent<Image>();
    const Image* slicedImage = page->Find("sliced")->GetComponent<Image>();
    // p and s refer into the list's commands, so they are read before the list is built again.
    // After that the commands are looked up anew.
    const DrawCommand2D& p = list.commands[size_t(plainImage->Depth())];
    const DrawCommand2D& s = list.commands[size_t(slicedImage->Depth())];
    EXPECT_EQ(p.border, glm::vec4(0));  // drawn Simple: stretched whole
    EXPECT_EQ(s.border, glm::vec4(8, 10, 8, 6));
    EXPECT_NEAR(s.borderScale, 1.0f, 1e-4f);
    // Two fingers hold both buttons in the same frame, so one draw list shows both reactions.
    Ui().PointerDown(0, Screen({0, 100}));
    Ui().PointerDown(1, Screen({0, -100}));
    rt.Step(0.016f);
    Ui().BuildDrawList(list);
    EXPECT_EQ(list.commands[size_t(plainImage->Depth())].color, glm::vec4(1));
    EXPECT_EQ(list.commands[size_t(slicedImage->Depth())].color, glm::vec4(0.2f, 0.2f, 0.2f, 1));
    // The store was set through a static call and would outlast this test, so it is taken out of
    // use here.
    Resources::SetStore(nullptr);
}

}  // namespace
