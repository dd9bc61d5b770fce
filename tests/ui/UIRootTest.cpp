// The UI root: its layers, the top-most-only raycaster, the input switch of the tutorial and the
// pointer listener.
#include "UiTestFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "ui/EventTriggerListener.h"
#include "ui/QuillGraphicRaycaster.h"
#include "ui/UIRoot.h"

namespace {

// Exercises the live UI root with real ray casts, taps and input switches in the fresh 720 x 1280
// world that the fixture builds for each test. A test hangs plain images under the root's layers,
// runs a frame and then compares what the pointer finds with what it placed. Images sit relative
// to the canvas centre while rays use screen pixels, so the pair (360, 640) is the middle of an
// image at {0, 0}. The helpers are shared by the ray and listener tests; the remaining tests read
// the root's state directly.
class RootTest : public UiTest {
protected:
    // A raycast-target image of `size` at `pos` (canvas units, centre origin) under `layer`.
    eng::GameObject* AddImage(eng::GameObject* layer, const char* name, glm::vec2 pos, glm::vec2 size) {
        eng::GameObject* go = eng::GameObject::Create(name, layer);
        auto* rect = go->AddComponent<eng::RectTransform>();
        rect->SetAnchoredPosition(pos);
        rect->SetSizeDelta(size);
        go->AddComponent<eng::Image>();
        return go;
    }
    // Layout is refreshed before the cast, so a change made since the last frame is measured with
    // current rectangles.
    std::vector<eng::RaycastResult> HitsAt(glm::vec2 screen) {
        Ui().UpdateLayout();
        return Ui().RaycastAll(screen);
    }
};

TEST_F(RootTest, RootHasOrderedLayersCameraAndEventSystemAndSurvivesSceneLoads) {
    UIRoot* root = UIRoot::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(UIRoot::Instance(), root);
    EXPECT_EQ(root->GetGameObject().Name(), "UIRoot");
    const std::pair<eng::GameObject*, int> layers[] = {{root->normalRoot.Get(), 0},
                                                       {root->fixedRoot.Get(), 10},
                                                       {root->popupRoot.Get(), 20},
                                                       {root->maskRoot.Get(), 30}};
    for (auto [go, order] : layers) {
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->GetComponent<eng::Canvas>()->SortingOrder(), order);
        EXPECT_NE(go->GetComponent<QuillGraphicRaycaster>(), nullptr);
    }
    ASSERT_TRUE(root->uiCamera);
    EXPECT_EQ(root->uiCamera->CullingMask(), 6176);
    EXPECT_TRUE(root->uiCamera->Orthographic());
    EXPECT_TRUE(root->m_Sys);

    // The other scene holds a single unrelated object, so a root found after the load must have
    // been carried over.
    rt->RegisterScene("Other", [](eng::Runtime&) { eng::GameObject::Create("Thing"); });
    rt->LoadScene("Other");
    Step();
    EXPECT_EQ(UIRoot::Instance(), root);
    // An unchanged pointer alone would not show that the object still lives, so the runtime is
    // also asked for it by name.
    EXPECT_NE(rt->FindRoot("UIRoot"), nullptr);
}

TEST_F(RootTest, EachLayerReportsOnlyItsTopMostGraphicAndNothingOffScreen) {
    UIRoot* root = UIRoot::Instance();
    // The three squares share a centre and reach 150, 100 and 50 units from it. Moving the ray
    // sideways by 80 leaves only the popup, and by 130 leaves the upper square too, which selects
    // the expected hit in each step below.
    eng::GameObject* lower = AddImage(root->normalRoot.Get(), "lower", {0, 0}, {300, 300});
    eng::GameObject* upper = AddImage(root->normalRoot.Get(), "upper", {0, 0}, {200, 200});
    eng::GameObject* popup = AddImage(root->popupRoot.Get(), "popup", {0, 0}, {100, 100});
    Step();

    auto hits = HitsAt({360, 640});
    ASSERT_EQ(hits.size(), 2u);  // one per canvas
    // The popup canvas sorts at 20 and the normal one at 0, so the popup's hit must come first.
    EXPECT_EQ(hits[0].gameObject.Get(), popup);
    EXPECT_EQ(hits[1].gameObject.Get(), upper);  // drawn later = greater depth

    // Outside the popup only the normal layer answers, still with its top-most graphic.
    hits = HitsAt({360 + 80, 640});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), upper);
    hits = HitsAt({360 + 130, 640});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), lower);

    // A graphic that is not a raycast target is passed over.
    upper->GetComponent<eng::Image>()->SetRaycastTarget(false);
    // The same point hit the upper image before. With its raycast flag off, the lower one (80 is
    // within 150) must answer instead of the canvas reporting nothing.
    hits = HitsAt({360 + 80, 640});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), lower);

    // Both points fail the viewport test: -5 / 720 is below 0 and 1300 / 1280 is above 1, so no
    // graphic is tested.
    EXPECT_TRUE(HitsAt({-5, 640}).empty());
    EXPECT_TRUE(HitsAt({360, 1300}).empty());
}

TEST_F(RootTest, RaycasterAppendsOneResultIndexedAfterEarlierOnes) {
    UIRoot* root = UIRoot::Instance();
    AddImage(root->normalRoot.Get(), "a", {0, 0}, {200, 200});
    Step();
    // This test calls the raycaster directly instead of going through HitsAt, so it has to bring
    // the layout up to date itself.
    Ui().UpdateLayout();
    auto* raycaster = root->normalRoot->GetComponent<QuillGraphicRaycaster>();
    eng::PointerEventData e;
    e.position = {360, 640};
    std::vector<eng::RaycastResult> results(3);  // results of other canvases already in the list
    raycaster->Raycast(e, results);
    ASSERT_EQ(results.size(), 4u);
    // The index is the list's size before the append: three entries are present, so the new one
    // gets 3.
    EXPECT_EQ(results[3].index, 3);
    EXPECT_EQ(results[3].sortingOrder, 0);
    // The raycaster's own list holds just this canvas's graphic and does not take in the three
    // earlier results.
    EXPECT_EQ(raycaster->m_RaycastResults.size(), 1u);
}

TEST_F(RootTest, EnableEventSystemWaitsForTheThirdTutorialStep) {
    UIRoot* root = UIRoot::Instance();
    Player().iGuideId = GuideId::Guide02;
    // At Guide02 the request to switch off must be ignored, so the event system and the normal
    // layer stay active.
    UIRoot::EnableEventSystem(false);
    EXPECT_TRUE(root->m_Sys->GetGameObject().ActiveSelf());
    EXPECT_TRUE(root->normalRoot->ActiveSelf());

    Player().iGuideId = GuideId::Guide03;
    UIRoot::EnableEventSystem(false);
    EXPECT_FALSE(root->m_Sys->GetGameObject().ActiveSelf());
    EXPECT_FALSE(root->normalRoot->ActiveSelf());
    EXPECT_FALSE(root->popupRoot->ActiveSelf());
    EXPECT_FALSE(root->maskRoot->ActiveSelf());
    // The fixed layer is the exception: it stays active while the other three layers go off.
    EXPECT_TRUE(root->fixedRoot->ActiveSelf());
    EXPECT_FALSE(Ui().InputEnabled());

    // The step is still Guide03, so this shows that the switch also works in the on direction and
    // restores input.
    UIRoot::EnableEventSystem(true);
    EXPECT_TRUE(root->m_Sys->GetGameObject().ActiveSelf());
    EXPECT_TRUE(root->normalRoot->ActiveSelf());
    EXPECT_TRUE(Ui().InputEnabled());
}

TEST_F(RootTest, ListenerCallsOnlyTheCallbacksThatAreSet) {
    UIRoot* root = UIRoot::Instance();
    eng::GameObject* go = AddImage(root->normalRoot.Get(), "target", {0, 0}, {200, 200});
    auto* listener = EventTriggerListener::Get(go);
    // A second Get must find the existing component; a second listener on the object would split
    // the callbacks between two.
    EXPECT_EQ(EventTriggerListener::Get(go), listener);
    int downs = 0;
    listener->onDown = [&](eng::GameObject* who) {
        EXPECT_EQ(who, go);
        ++downs;
    };
    Step();
    Tap({360, 640});  // no onClick: the tap is ignored, the press still arrives
    // Tap is a press, a frame, a release and a frame, so one tap gives exactly one press.
    EXPECT_EQ(downs, 1);
    eng::GameObject* clicked = nullptr;
    // The callback is added after the listener has already been used, and the next tap must pick
    // it up without any registration.
    listener->onClick = [&](eng::GameObject* who) { clicked = who; };
    Tap({360, 640});
    EXPECT_EQ(clicked, go);
    EXPECT_EQ(downs, 2);
}

}  // namespace
