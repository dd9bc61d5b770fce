// Pages and the page manager: show / refresh / hide rules and timings, the back-to-show mend,
// taps during a hide (kept from the pages below), the currency bar's listeners, failures and the
// interstitial roll on close.
#include <any>

#include "UiTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerListener.h"
#include "ui/UIRoot.h"

namespace {

struct Counts {
    int active = 0, refresh = 0, loaded = 0;
};

// A page that counts its calls; its mode, top and alpha come from the test.
template <int N>
class ProbePage : public UIPage {
public:
    static inline const char* kPageName = N == 0 ? "ProbePage" : N == 1 ? "ProbePageB" : "ProbePageC";
    static inline UIShowMode nextMode = UIShowMode::DoNothing;
    static inline UITopMode nextTop = UITopMode::None;
    static inline Counts counts;
    ProbePage() : UIPage(UIPageType::PopUp, nextMode, UIColliderMode::None) {
        uiPath = "Test/Probe";
        topmode = nextTop;
        alphaBackground = UIAlphaMode::DoAlpha;
    }
    void OnLoaded(eng::GameObject* go) override {
        UIPage::OnLoaded(go);
        ++counts.loaded;
        BindButton("Content/btnOk", [this](const std::string&) { ++clicks; });
    }
    void Active() override {
        UIPage::Active();
        ++counts.active;
    }
    void Refresh() override { ++counts.refresh; }
    int clicks = 0;
};
using Probe = ProbePage<0>;

// A full-screen page with a 500 x 500 "Content" holding a 200 x 80 button in the middle of the
// screen, with or without a full-screen "bg" image.
nlohmann::json ProbeTemplate(bool withBg = true) {
    auto tree = nlohmann::json::parse(R"({
      "name": "Probe",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [
        {"name": "bg", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": [0, 0, 0, 0.5]}]},
        {"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [500, 500]}],
         "children": [
          {"name": "btnOk", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 80]},
            {"type": "Image", "color": [1, 1, 1, 1]},
            {"type": "Button"}]}]}]
    })");
    if (!withBg) tree["children"].erase(0);
    return tree;
}

// A page whose "Content/btnOk" is a button over the whole screen.
nlohmann::json UnderTemplate() {
    return nlohmann::json::parse(R"({
      "name": "Under",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [
        {"name": "Content", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
         "children": [
          {"name": "btnOk", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0.2, 0.2, 0.2, 1]},
            {"type": "Button"}]}]}]
    })");
}

class PageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UseTemplate("Test/Probe", ProbeTemplate());
        Probe::counts = {};
        Probe::nextMode = UIShowMode::DoNothing;
        Probe::nextTop = UITopMode::None;
    }
};

TEST_F(PageTest, ShowingAShownPageRefreshesOnlyWithDataAndNeverMakesASecondPage) {
    eng::LogCapture log;
    Probe* a = UIPageMgr::ShowPage<Probe>();
    ASSERT_NE(a, nullptr);
    Probe* b = UIPageMgr::ShowPage<Probe>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(UIPageMgr::GetAllPages().size(), 1u);
    EXPECT_EQ(Probe::counts.loaded, 1);
    EXPECT_EQ(Probe::counts.active, 1);
    EXPECT_EQ(Probe::counts.refresh, 1);
    EXPECT_EQ(log.Count("Show page, ProbePage"), 1u);

    UIPageMgr::ShowPage<Probe>(std::any(42));
    EXPECT_EQ(Probe::counts.active, 1);
    EXPECT_EQ(Probe::counts.refresh, 2);
    EXPECT_EQ(std::any_cast<int>(a->m_data), 42);
    // The page sits on the popup layer, with its bg image and its scaling part found.
    EXPECT_EQ(a->gameObject->Parent()->Name(), "PopupRoot");
    EXPECT_TRUE(a->bgImg);
    EXPECT_EQ(a->m_ContentTrans->Name(), "Content");
    EXPECT_EQ(a->ToString(), ">Name:ProbePage,ID:-1,Type:PopUp,ShowMode:DoNothing,Collider:None");
}

TEST_F(PageTest, DoNothingHidesAtOnceAndDoScaleStaysVisibleForItsAnimation) {
    Probe* p = UIPageMgr::ShowPage<Probe>(std::any(1));
    Step(30);
    UIPageMgr::ClosePage<Probe>();
    EXPECT_FALSE(p->gameObject->ActiveSelf());
    EXPECT_FALSE(p->IsShowing());
    EXPECT_FALSE(p->m_data.has_value());

    Probe::nextMode = UIShowMode::DoScale;
    UIPageMgr::ResetForTests();
    UseTemplate("Test/Probe", ProbeTemplate());
    Probe* s = UIPageMgr::ShowPage<Probe>(std::any(1));
    StepSeconds(0.1);
    // The pop: 0 -> 1.15 in 0.12 s, then down to 1 in 0.16 s.
    EXPECT_GT(s->m_ContentTrans->GetTransform().LocalScale().x, 0.5f);
    StepSeconds(0.4);
    EXPECT_NEAR(s->m_ContentTrans->GetTransform().LocalScale().x, 1.0f, 1e-4);
    UIPageMgr::ClosePage<Probe>();
    StepSeconds(0.2);
    EXPECT_TRUE(s->gameObject->ActiveSelf());
    EXPECT_TRUE(s->IsShowing());
    StepSeconds(0.1);
    EXPECT_FALSE(s->gameObject->ActiveSelf());
    EXPECT_FALSE(s->isActived);
    EXPECT_FALSE(s->m_data.has_value());
}

TEST_F(PageTest, ShowDuringTheHideTakesThePageBackAndClosingPopupTakesNoTaps) {
    Probe::nextMode = UIShowMode::DoScale;
    Probe* p = UIPageMgr::ShowPage<Probe>();
    StepSeconds(0.5);
    auto* btn = p->gameObject->Find("Content/btnOk")->GetComponent<eng::Button>();
    btn->Press();
    EXPECT_EQ(p->clicks, 1);

    UIPageMgr::ClosePage<Probe>();
    btn->Press();  // a second tap on the closing popup
    EXPECT_EQ(p->clicks, 1);

    StepSeconds(0.1);
    UIPageMgr::ShowPage<Probe>();
    EXPECT_EQ(Probe::counts.active, 2);
    EXPECT_EQ(Probe::counts.refresh, 2);
    StepSeconds(1.0);
    EXPECT_TRUE(p->gameObject->ActiveSelf());
    EXPECT_TRUE(p->isActived);
    EXPECT_NEAR(p->m_ContentTrans->GetTransform().LocalScale().x, 1.0f, 1e-4);
    btn->Press();
    EXPECT_EQ(p->clicks, 2);
}

TEST_F(PageTest, ClosingPopupSwallowsPointerInputOfEveryKind) {
    Probe::nextMode = UIShowMode::DoScale;
    Probe* p = UIPageMgr::ShowPage<Probe>();
    StepSeconds(0.5);
    eng::GameObject* ok = p->gameObject->Find("Content/btnOk");
    int heard = 0;
    ok->AddComponent<eng::PointerListener>()->onDown = [&](eng::PointerEventData&) { ++heard; };
    auto tap = [&] {
        eng::Rect2D r = Ui().ScreenRectOf(ok);
        glm::vec2 c(r.x + r.w / 2, r.y + r.h / 2);
        Ui().PointerDown(0, c);
        rt->Step(1 / 60.f);
        Ui().PointerUp(0, c);
        rt->Step(1 / 60.f);
    };
    tap();
    EXPECT_EQ(heard, 1);  // shown: a listener beside the button hears the press
    EXPECT_EQ(p->clicks, 1);
    UIPageMgr::ClosePage<Probe>();
    ASSERT_TRUE(p->IsHiding());
    tap();  // neither the bound button nor a listener acts on the closing popup
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(p->clicks, 1);
}

// A closing popup over a page whose button covers the whole screen: no tap during the hide may
// reach the page below, neither on the popup's widgets nor beside its shrinking content.
class HidingTapTest : public PageTest {
protected:
    using Under = ProbePage<1>;
    using Above = ProbePage<2>;
    static constexpr glm::vec2 kOnButton{360, 640};  // the popup's button
    static constexpr glm::vec2 kBeside{360, 100};    // in the popup's area, off its content

    Under* ShowUnder(UIPageType type) {
        UseTemplate("Test/Under", UnderTemplate());
        auto under = std::make_unique<Under>();
        under->type = type;
        under->mode = UIShowMode::DoNothing;
        under->uiPath = "Test/Under";
        return static_cast<Under*>(UIPageMgr::ShowPage(Under::kPageName, std::move(under)));
    }
    Probe* ShowPopup(bool withBg) {
        UseTemplate("Test/Probe", ProbeTemplate(withBg));
        Probe::nextMode = UIShowMode::DoScale;
        Probe* p = UIPageMgr::ShowPage<Probe>();
        StepSeconds(0.5);
        return p;
    }
};

TEST_F(HidingTapTest, TapsDuringTheHideStayWithThePopupOnEveryLayerBelow) {
    for (UIPageType below : {UIPageType::Normal, UIPageType::Fixed, UIPageType::PopUp}) {
        for (bool withBg : {true, false}) {
            SCOPED_TRACE(std::string(ToString(below)) + (withBg ? " with bg" : " without bg"));
            UIPageMgr::ResetForTests();
            for (eng::GameObject* layer :
                 {UIRoot::Instance()->normalRoot.Get(), UIRoot::Instance()->fixedRoot.Get(),
                  UIRoot::Instance()->popupRoot.Get()})
                for (auto& child : layer->Children()) eng::GameObject::Destroy(child.get());
            Step();
            Under* under = ShowUnder(below);
            ASSERT_TRUE(under && under->IsShowing());
            Probe* popup = ShowPopup(withBg);
            ASSERT_TRUE(popup && popup->IsShowing());

            Tap(kBeside);  // shown: a bg takes the tap, without one it goes to the page below
            EXPECT_EQ(under->clicks, withBg ? 0 : 1);
            const int before = under->clicks;

            UIPageMgr::ClosePage<Probe>();
            ASSERT_TRUE(popup->IsHiding());
            Tap(kOnButton);
            StepSeconds(0.05);  // the content has shrunk away from the second point
            Tap(kBeside);
            ASSERT_TRUE(popup->IsHiding());
            EXPECT_EQ(under->clicks, before);
            EXPECT_EQ(popup->clicks, 0);

            StepSeconds(0.3);  // hidden: the page below takes taps again
            ASSERT_FALSE(popup->IsShowing());
            Tap(kOnButton);
            EXPECT_EQ(under->clicks, before + 1);
        }
    }
}

TEST_F(HidingTapTest, APageShownAboveTheHidingOneKeepsItsTaps) {
    Under* under = ShowUnder(UIPageType::Normal);
    ShowPopup(false);
    UIPageMgr::ClosePage<Probe>();
    UseTemplate("Test/Above", ProbeTemplate(false));
    auto fresh = std::make_unique<Above>();
    fresh->uiPath = "Test/Above";
    fresh->mode = UIShowMode::DoNothing;
    Above* above = static_cast<Above*>(UIPageMgr::ShowPage(Above::kPageName, std::move(fresh)));
    ASSERT_TRUE(above && UIPageMgr::Find(Probe::kPageName)->IsHiding());
    Tap(kOnButton);
    EXPECT_EQ(above->clicks, 1);
    Tap(kBeside);  // off the new page's content, in the hiding page's area
    EXPECT_EQ(under->clicks, 0);
}

TEST_F(PageTest, AddTopPageListensOnlyWhileShown) {
    Probe::nextTop = UITopMode::AddTop;
    for (int i = 0; i < 10; ++i) {
        Probe* p = UIPageMgr::ShowPage<Probe>();
        ASSERT_TRUE(p->GetCurrency());
        EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::RefreshOwnMoneyText), 1);
        EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::RefreshDiamondText), 1);
        Step();
        UIPageMgr::ClosePage<Probe>();
        EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::RefreshOwnMoneyText), 0);
        EXPECT_EQ(MessageMgr::ListenerCount(MessageKeys::RefreshDiamondText), 0);
    }
}

TEST_F(PageTest, FailuresAreLoggedAndLeaveThePageUnshown) {
    eng::LogCapture log;
    EXPECT_EQ(UIPageMgr::ShowPage("", std::make_unique<Probe>()), nullptr);
    EXPECT_TRUE(log.Contains("[UI] show page error with : maybe null instance."));
    EXPECT_EQ(UIPageMgr::ShowPage("Nothing", nullptr), nullptr);
    EXPECT_TRUE(log.Contains("[UI] show page error with :Nothing maybe null instance."));

    auto page = std::make_unique<Probe>();
    page->uiPath = "UIPrefab/NoSuchPage";
    UIPage* p = UIPageMgr::ShowPage("Broken", std::move(page));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->IsShowing());
    EXPECT_EQ(Probe::counts.active, 0);
    EXPECT_EQ(Probe::counts.refresh, 0);
    EXPECT_EQ(p->FindWidget<eng::Button>("Content/btnOk"), nullptr);
}

class InterstitialTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        UIPageMgr::ShowInterstitial() = [this] { ++m_asked; };
    }
    // Closes the probe `n` times while the main page is (or is not) on screen; returns the ad requests.
    int CloseMany(int n) {
        for (int i = 0; i < n; ++i) {
            UIPageMgr::ShowPage<Probe>();
            UIPageMgr::ClosePage<Probe>();
        }
        return m_asked;
    }
    // A plain page registered under the main page's name stands for it.
    UIPage* ShowMain() {
        auto main = std::make_unique<ProbePage<1>>();
        main->type = UIPageType::Normal;
        return UIPageMgr::ShowPage("UIGameMain", std::move(main));
    }
    int m_asked = 0;
};

TEST_F(InterstitialTest, RollsOnlyWhileTheMainPageShowsAndFromLevel14) {
    // Without the main page nothing is drawn.
    eng::LogCapture log;
    EXPECT_EQ(CloseMany(5), 0);
    EXPECT_FALSE(log.Contains("-------Random"));

    UIPage* main = ShowMain();
    ASSERT_TRUE(main && main->IsShowing());
    Player().SetiPlayerLv(13);
    EXPECT_EQ(CloseMany(200), 0);
    EXPECT_TRUE(log.Contains("-------- Game Main UI Active: True----------"));
    EXPECT_TRUE(log.Contains("------- Level : 13------"));

    Player().SetiPlayerLv(14);
    log.Clear();
    const int asked = CloseMany(200);
    // About one close in five asks; each ask is logged once.
    EXPECT_GT(asked, 15);
    EXPECT_LT(asked, 80);
    EXPECT_EQ(log.Count("------Should play intertstitial-------"), size_t(asked));

    // A race hides the main page: closes draw nothing.
    main->gameObject->SetActive(false);
    log.Clear();
    EXPECT_EQ(CloseMany(50), asked);
    EXPECT_TRUE(log.Contains("-------- Game Main UI Active: False----------"));
    EXPECT_FALSE(log.Contains("-------Random"));
}

}  // namespace
