// The tutorial's rules without the game around them: the hooks each loaded step offers, the
// completion of a finished player, and the lifting of widgets above the overlay and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GuideHooks.h"
#include "progression/tutorial/GuideLift.h"
#include "progression/tutorial/GuideMgr.h"
#include "services/StatEvent.h"
#include "tests/common/GameHarness.h"
#include "ui/UIRoot.h"

namespace {

// Which of the six step hooks are set, as letters: F(irst) S(econd) T(hrid) 4 (Fourth) E(nd) K(skip).
std::string SetHooks() {
    // Letters are added in one fixed order, so comparing the whole string also proves that the
    // hooks it leaves out are empty.
    const GuideHooks& h = GuideHooks::Get();
    std::string out;
    if (h.First) out += 'F';
    if (h.Second) out += 'S';
    if (h.Thrid) out += 'T';
    if (h.Fourth) out += '4';
    if (h.EndThridGuide) out += 'E';
    if (h.SkipAllGuide) out += 'K';
    return out;
}

// Siblings keep the order in which they are created here, and the lifting test relies on that for
// its child indexes.
eng::GameObject* Widget(const char* name, eng::GameObject* parent, glm::vec2 at) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->AddComponent<eng::RectTransform>()->SetAnchoredPosition(at);
    return go;
}

}  // namespace

TEST(GuideRulesTest, EachLoadedStepOffersItsHooksAndAnyOtherCompletesTheTutorial) {
    GameHarness game;
    struct Case {
        GuideId step;
        const char* hooks;
        GuideId after;
    };
    const std::vector<Case> cases = {
        {GuideId::Guide01, "FST4EK", GuideId::Guide01}, {GuideId::Guide02, "ST4EK", GuideId::Guide02},
        {GuideId::Guide03, "T4EK", GuideId::Guide03},   {GuideId::Guide04, "T4EK", GuideId::Guide04},
        {GuideId::Complete, "", GuideId::Complete},     {GuideId::None, "", GuideId::Complete},
        {GuideId::Guide06, "", GuideId::Complete},
    };
    // The rows share one GuideMgr and one player, so each InitGuide must also drop what the row
    // before it set: going from "FST4EK" to "ST4EK" proves First was cleared, and the "" rows
    // prove that all six were.
    for (const Case& c : cases) {
        // The saved step is set to the same value first, so `after` shows whether InitGuide kept
        // it (Guide01 to Guide04) or moved it to Complete (None, Guide06).
        PlayerDataHolder::Get().iGuideId = c.step;
        GuideMgr::Inst().InitGuide(c.step);
        const std::string hooks = SetHooks();
        EXPECT_EQ(hooks, c.hooks) << int(c.step);
        EXPECT_EQ(PlayerDataHolder::Get().iGuideId, c.after) << int(c.step);
    }
}

TEST(GuideRulesTest, AFinishedPlayerIsCompletedAgainWithItsEventsAndTheSkipSendsOnlyItsOwn) {
    GameHarness game;
    auto count = [](const std::string& name) {
        int n = 0;
        // Whole names are compared, so "finish_guide_3" does not count towards "finish_guide".
        for (const std::string& e : StatEvent::SentEvents()) n += e == name;
        return n;
    };
    PlayerDataHolder::Get().iGuideId = GuideId::Complete;
    GuideMgr::Inst().InitGuide(GuideId::Complete);
    EXPECT_EQ(SetHooks(), "");
    EXPECT_EQ(count("finish_guide_3"), 1);
    EXPECT_EQ(count("finish_guide"), 1);
    // Completion left every hook empty, so an unfinished step is loaded to have a SkipAllGuide to
    // call.
    GuideMgr::Inst().InitGuide(GuideId::Guide03);
    GuideHooks::Get().SkipAllGuide();
    EXPECT_EQ(SetHooks(), "");
    EXPECT_EQ(PlayerDataHolder::Get().iGuideId, GuideId::Complete);
    // The counts run on from the completion above: the skip adds one "finish_guide" (1 to 2) and
    // no "finish_guide_3".
    EXPECT_EQ(count("finish_guide_3"), 1);
    EXPECT_EQ(count("finish_guide"), 2);
}

TEST(GuideRulesTest, LiftedWidgetsKeepTheirPlaceOnScreenAndGoBackInTheirOrder) {
    GameHarness game;
    UIRoot* root = UIRoot::Instance();
    ASSERT_NE(root, nullptr);
    // An offset home makes the position checks meaningful: a reparent that merely kept the
    // anchored position would move a and b on screen.
    eng::GameObject* home = Widget("home", root->normalRoot.Get(), {40, -200});
    eng::GameObject* a = Widget("a", home, {-100, 0});
    eng::GameObject* b = Widget("b", home, {0, 30});
    eng::GameObject* c = Widget("c", home, {100, 0});
    eng::GameObject* above = Widget("above", root->popupRoot.Get(), {0, 0});
    const glm::vec3 aAt = eng::RectTransform::Of(a)->WorldPosition();
    const glm::vec3 bAt = eng::RectTransform::Of(b)->WorldPosition();

    GuideLift lift;
    // b goes up before a, against their sibling order. With the indexes held at lift time (b at 1,
    // a at 0), undoing in lift order would give a, c, b; undoing the last lift first gives a, b,
    // c.
    EXPECT_TRUE(lift.Lift(b, above));
    EXPECT_TRUE(lift.Lift(a, above));
    // A refused repeat must leave the first record alone, or a's former parent would become
    // `above` and PutBack could not bring it home.
    EXPECT_FALSE(lift.Lift(a, above));  // already there
    EXPECT_FALSE(lift.Lift(nullptr, above));
    EXPECT_EQ(lift.Count(), 2u);
    EXPECT_EQ(lift.FormerParent(a), home);
    EXPECT_EQ(a->Parent(), above);
    EXPECT_EQ(home->Children().size(), 1u);
    EXPECT_EQ(eng::RectTransform::Of(a)->WorldPosition(), aAt);
    EXPECT_EQ(eng::RectTransform::Of(b)->WorldPosition(), bAt);

    lift.PutBack();
    EXPECT_TRUE(lift.Empty());
    // Fatal on a mismatch, because the lines below index all three children.
    ASSERT_EQ(home->Children().size(), 3u);
    EXPECT_EQ(home->Children()[0].get(), a);
    EXPECT_EQ(home->Children()[1].get(), b);
    EXPECT_EQ(home->Children()[2].get(), c);
    EXPECT_EQ(eng::RectTransform::Of(a)->AnchoredPosition(), glm::vec2(-100, 0));
    EXPECT_EQ(eng::RectTransform::Of(b)->AnchoredPosition(), glm::vec2(0, 30));
}
