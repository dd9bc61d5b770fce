/*
 * Feeds pointer presses, moves and releases into Ui() and checks which objects receive which
 * events, and in what order. Most tests attach listeners that append to a shared log and compare
 * it as a whole, so an extra event fails a test just as a missing one does. A press picks the
 * object that will get the release, the click or the drag, and the distance moved decides between
 * the last two. The later tests put ScrollRect on top of these drags, and the last one covers
 * listeners for raw press and release edges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestUtil.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace eng;
using namespace eng::uitest;

namespace {

class PointerEventsTest : public ::testing::Test, public UiFixture {
protected:
    // The canvas is made per test, after the runtime of the fixture exists.
    void SetUp() override { canvas = MakeCanvas("canvas", 0); }

    // A listener that logs every event it gets as "name:kind".
    PointerListener* Listen(GameObject* go, bool drags = false) {
        auto* l = PointerListener::Get(go);
        // The name is copied into each callback, since the callbacks outlive this function. They
        // reach the log through this, so the fixture must outlive the listener.
        std::string n = go->Name();
        l->onDown = [this, n](PointerEventData&) { log.push_back(n + ":down"); };
        l->onUp = [this, n](PointerEventData&) { log.push_back(n + ":up"); };
        l->onClick = [this, n](PointerEventData&) { log.push_back(n + ":click"); };
        // Drag callbacks are set only on request, so tests about presses and clicks get no drag
        // entries in their logs.
        if (drags) {
            l->onBeginDrag = [this, n](PointerEventData&) { log.push_back(n + ":begin"); };
            l->onDrag = [this, n](PointerEventData&) { log.push_back(n + ":drag"); };
            l->onEndDrag = [this, n](PointerEventData&) { log.push_back(n + ":end"); };
        }
        return l;
    }

    GameObject* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerEventsTest, ClickNeedsDownAndUpOnTheSameObject) {
    GameObject* a = MakeImage(canvas, "a", {-150, 0}, {100, 100})->Owner();
    GameObject* b = MakeImage(canvas, "b", {150, 0}, {100, 100})->Owner();
    Listen(a);
    Listen(b);
    // The move covers 300 units, so without the raised threshold it would turn into a drag and the
    // missing click would prove nothing about the release object.
    Ui().SetDragThreshold(1000);  // a long move that is not a drag
    Ui().PointerDown(0, Screen({-150, 0}));
    rt.Step(0.016f);
    Ui().PointerMove(0, Screen({150, 0}));
    Ui().PointerUp(0, Screen({150, 0}));
    rt.Step(0.016f);
    // The release goes to a, which took the press, although the pointer is over b. Neither object
    // gets a click.
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:up"}));
    log.clear();
    Tap(Screen({150, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"b:down", "b:up", "b:click"}));
    log.clear();
    Tap(Screen({0, 0}));  // nothing there
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerEventsTest, EventsGoToTheNearestAncestorThatHandlesThem) {
    Image* panel = MakeImage(canvas, "panel", {0, 0}, {400, 400});
    auto* button = panel->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The icon lies on top and takes the hit. It handles nothing, so the click climbs to the
    // button on its parent.
    MakeImage(&panel->GetGameObject(), "icon", {0, 0}, {50, 50});  // no handler of its own
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // A listener without a click callback leaves the click to its ancestors.
    button->SetInteractable(true);
    auto* l = PointerListener::Get(panel->GetGameObject().Find("icon"));
    // Only the press callback is set. The icon now takes the press, yet the click must still reach
    // the button, so the handler is looked up separately for each kind of event.
    l->onDown = [](PointerEventData&) {};
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEventsTest, DragThresholdKeepsATapAClick) {
    GameObject* item = MakeImage(canvas, "item", {0, 0}, {300, 300})->Owner();
    Listen(item, /*drags*/ true);
    EXPECT_FLOAT_EQ(Ui().DragThreshold(), UiSystem::kDefaultDragThreshold);
    // Six units in three moves stay under the default threshold, so no drag begins and the release
    // still counts as a click.
    Drag(Screen({0, 0}), Screen({6, 0}), 3);  // a wobble below the threshold
    EXPECT_EQ(log, (std::vector<std::string>{"item:down", "item:up", "item:click"}));
    log.clear();
    Drag(Screen({0, 0}), Screen({60, 0}), 3);
    // Three moves give three drag events, with the begin event ahead of the first. The release
    // comes before the end of the drag, and a drag suppresses the click.
    std::vector<std::string> want = {"item:down", "item:begin", "item:drag", "item:drag",
                                     "item:drag", "item:up",    "item:end"};
    EXPECT_EQ(log, want);
}

TEST_F(PointerEventsTest, OnePointerEventPerPressWithCurrentRaycast) {
    GameObject* slot = MakeImage(canvas, "slot", {-150, 0}, {100, 100})->Owner();
    GameObject* target = MakeImage(canvas, "target", {150, 0}, {100, 100})->Owner();
    // Holding shared pointers keeps the event data alive after the gesture, so identity can be
    // compared later without a reused address giving a false match.
    std::vector<std::shared_ptr<PointerEventData>> seen;
    GameObject* dropTarget = nullptr;
    glm::vec2 pressPos{0.0f};
    auto* l = PointerListener::Get(slot);
    l->onBeginDrag = [&](PointerEventData& e) { seen.push_back(e.shared_from_this()); };
    l->onDrag = [&](PointerEventData& e) { seen.push_back(e.shared_from_this()); };
    l->onEndDrag = [&](PointerEventData& e) {
        seen.push_back(e.shared_from_this());
        // The drag events keep going to the slot, but the current raycast names what is under the
        // pointer now. This is how a drop finds its target.
        dropTarget = e.pointerCurrentRaycast.gameObject.Get();
        pressPos = e.pressPosition;
    };
    Drag(Screen({-150, 0}), Screen({150, 0}), 4);
    ASSERT_GE(seen.size(), 3u);
    for (auto& s : seen) EXPECT_EQ(s, seen.front());
    EXPECT_EQ(dropTarget, target);
    EXPECT_EQ(pressPos, Screen({-150, 0}));
    // The data of the last press stays available after the release, until another press replaces
    // it.
    EXPECT_EQ(Ui().Pointer(0), seen.front());
    // The next press gets its own object; the stored one keeps its data.
    Tap(Screen({0, 0}));
    EXPECT_NE(Ui().Pointer(0), seen.front());
    EXPECT_EQ(seen.front()->pressPosition, Screen({-150, 0}));
}

TEST_F(PointerEventsTest, EnterAndExitFollowThePointer) {
    GameObject* a = MakeImage(canvas, "a", {0, 0}, {100, 100})->Owner();
    auto* l = PointerListener::Get(a);
    l->onEnter = [&](PointerEventData&) { log.push_back("enter"); };
    l->onExit = [&](PointerEventData&) { log.push_back("exit"); };
    Ui().PointerMove(0, Screen({0, 0}));
    // Still inside the 100 wide image, so no second enter event may follow. The next move leaves
    // it.
    Ui().PointerMove(0, Screen({10, 0}));
    Ui().PointerMove(0, Screen({200, 0}));
    rt.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(PointerEventsTest, InactiveEventSystemGatesAllInput) {
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    GameObject* a = MakeImage(canvas, "a", {0, 0}, {100, 100})->Owner();
    Listen(a);
    // The other tests create no EventSystem and still get input; only one that exists and is
    // inactive turns input off.
    es->SetActive(false);
    EXPECT_FALSE(Ui().InputEnabled());
    Tap(Screen({0, 0}));
    EXPECT_TRUE(log.empty());
    es->SetActive(true);
    Tap(Screen({0, 0}));
    // Press, release and click: input works again once the object is active.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(PointerEventsTest, ScrollViewDragsContentAndButtonsInsideDoNotClick) {
    GameObject* view = MakeImage(canvas, "view", {0, 0}, {300, 400})->Owner();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    // Without inertia the content stops exactly where the finger leaves it, so the offset below
    // can be compared with the drag distance.
    scroll->SetInertia(false);
    GameObject* content = MakeRect(view, "content", {0, 0}, {300, 1000});
    auto* crt = content->GetComponent<RectTransform>();
    // Anchored to the view's top edge with the pivot at its own top, the content is at the start
    // at y = 0, and y grows as it scrolls.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 1000});
    crt->SetAnchoredPosition({0, 0});
    scroll->SetContent(crt);
    Image* row = MakeImage(content, "row", {0, -50}, {300, 100});
    auto* rowRt = row->GetRectTransform();
    rowRt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rowRt->SetAnchoredPosition({0, -50});
    auto* button = row->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    std::vector<glm::vec2> changes;
    scroll->onValueChanged.AddListener([&](glm::vec2 p) { changes.push_back(p); });
    rt.Step(0.016f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top

    // The row's centre is at y = 150, 50 below the view's top edge at 200, so the drag starts on
    // the button. It must scroll the view and not click.
    Drag(Screen({0, 150}), Screen({0, 350}), 5);  // finger moves up: content scrolls up
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(crt->AnchoredPosition().y, 200, 1e-3f);
    EXPECT_FALSE(changes.empty());
    // The content of 1000 in a view of 400 can travel 600. Having moved 200, it stands at 1 - 200
    // / 600, since 1 is the top and 0 the bottom.
    EXPECT_NEAR(changes.back().y, 1.0f - 200.0f / 600.0f, 1e-3f);

    // The event can be replaced by a fresh one.
    scroll->onValueChanged = UiEvent<glm::vec2>();
    int fresh = 0;
    scroll->onValueChanged.AddListener([&](glm::vec2) { ++fresh; });
    size_t before = changes.size();
    scroll->SetVerticalNormalizedPosition(0.0f);
    rt.Step(0.016f);
    EXPECT_NEAR(crt->AnchoredPosition().y, 600, 1e-3f);
    EXPECT_EQ(changes.size(), before);
    // Setting the position and stepping one frame must report the change once, not once for each.
    EXPECT_EQ(fresh, 1);

    // Dragging past the end springs back into bounds (elastic).
    Drag(Screen({0, 0}), Screen({0, 300}), 5);
    // The content was already at its end of 600, so this drag pulls it beyond and the release lets
    // it return.
    EXPECT_GT(crt->AnchoredPosition().y, 600);
    // About 1.9 s of frames give the spring time to settle; the check allows one unit of
    // remainder.
    for (int i = 0; i < 120; ++i) rt.Step(0.016f);
    EXPECT_NEAR(crt->AnchoredPosition().y, 600, 1.0f);

    // A tap on the row still clicks.
    scroll->SetVerticalNormalizedPosition(1.0f);
    rt.Step(0.016f);
    Tap(Screen({0, 150}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, ScrollInertiaKeepsMovingAfterRelease) {
    GameObject* view = MakeImage(canvas, "view", {0, 0}, {300, 400})->Owner();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    // With 3000 units of content in a view of 400, the coasting after a 300 unit drag has ample
    // room before the end.
    GameObject* content = MakeRect(view, "content", {0, 0}, {300, 3000});
    auto* crt = content->GetComponent<RectTransform>();
    crt->SetAnchors({0.5f, 1}, {0.5f, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetAnchoredPosition({0, 0});
    scroll->SetContent(crt);
    std::vector<std::string> drags;
    // The flag is already set when the begin event fires and already cleared when the end event
    // fires; a question mark in the list would show the opposite.
    scroll->onBeginDrag.AddListener(
        [&](PointerEventData&) { drags.push_back(scroll->IsDragging() ? "begin" : "?"); });
    scroll->onEndDrag.AddListener(
        [&](PointerEventData&) { drags.push_back(scroll->IsDragging() ? "?" : "end"); });
    Drag(Screen({0, -150}), Screen({0, 150}), 5);
    EXPECT_EQ(drags, (std::vector<std::string>{"begin", "end"}));
    float atRelease = crt->AnchoredPosition().y;
    // Inertia was not switched on here, so this relies on it being the default.
    EXPECT_GT(scroll->Velocity().y, 0);
    for (int i = 0; i < 10; ++i) rt.Step(0.016f);
    EXPECT_GT(crt->AnchoredPosition().y, atRelease + 10);
    for (int i = 0; i < 600; ++i) rt.Step(0.016f);
    // Decay alone would leave an ever smaller speed, so the velocity has to be cut to zero once it
    // is slow enough.
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
}

}  // namespace

// The press and release listeners are called in place: one that removes itself is not called
// again, one that removes a later one skips it, and one added during a call hears the next edge.
TEST_F(PointerEventsTest, EdgeListenersMayRemoveThemselvesAndAddOthersWhileCalled) {
    std::vector<std::string> heard;
    // The ids are captured by reference because a listener's own id is known only after it has
    // been added.
    int self = 0, later = 0;
    self = Ui().AddPointerEdgeListener([&](int, bool down) {
        heard.push_back(down ? "self down" : "self up");
        // The rest of this callback runs after its own removal, so its captures must stay alive
        // until it returns.
        Ui().RemovePointerEdgeListener(self);
        Ui().RemovePointerEdgeListener(later);
        // Captures the local heard by reference, which stays valid after the outer listener is
        // gone.
        Ui().AddPointerEdgeListener([&](int, bool d) { heard.push_back(d ? "added down" : "added up"); });
    });
    later = Ui().AddPointerEdgeListener([&](int, bool) { heard.push_back("later"); });
    Ui().PointerDown(0, Screen({0, 0}));
    Ui().PointerUp(0, Screen({0, 0}));
    // No frame is stepped: the listeners run inside PointerDown and PointerUp themselves.
    EXPECT_EQ(heard, (std::vector<std::string>{"self down", "added up"}));
}
