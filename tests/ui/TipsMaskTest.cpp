// Tips (one at a time, no queue) and the input mask (top layer, turning spinner, no timer left
// behind).
#include <cmath>

#include "UiTestFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "ui/UIMask.h"
#include "ui/UIRoot.h"
#include "ui/UITips.h"

namespace {

using TipsTest = UiTest;

TEST_F(TipsTest, ATipShownDropsTheOthersUntilItCloses) {
    TipsMgr::Instance().ShowTips("NoNetwork");
    // Arrives while the first tip is still up, so it is lost and not kept for later; the text read
    // below must still be the first one.
    TipsMgr::Instance().ShowTips("GarageFull");
    auto* tips = UIPageMgr::Get<UITips>();
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(tips->m_ContentText);
    EXPECT_EQ(tips->m_ContentText->GetText(), CommonTool::GetLocalText("NoNetwork"));
    EXPECT_TRUE(TipsMgr::Instance().IsPlayTween);

    StepSeconds(0.35);  // the rise: "bg" from 230 to 357
    EXPECT_NEAR(tips->m_BgGameTrans->GetTransform().LocalPosition().y, 357.0f, 1e-3);
    StepSeconds(0.85);
    TipsMgr::Instance().ShowTips("GarageFull");  // 1.2 s after the first: dropped
    EXPECT_EQ(tips->m_ContentText->GetText(), CommonTool::GetLocalText("NoNetwork"));

    ASSERT_TRUE(StepUntil([&] { return !tips->IsShowing(); }, 1.0));
    // Closing the tip clears the flag, and only then does the next ShowTips get through.
    EXPECT_FALSE(TipsMgr::Instance().IsPlayTween);
    TipsMgr::Instance().ShowTips("GarageFull");
    EXPECT_TRUE(tips->IsShowing());
    EXPECT_EQ(tips->m_ContentText->GetText(), CommonTool::GetLocalText("GarageFull"));
}

using MaskTest = UiTest;

TEST_F(MaskTest, MaskCoversEveryLayerAndTurnsItsSpinnerTenDegreesPerTick) {
    UIRoot* root = UIRoot::Instance();
    // Gives the raycast a rival on the popup layer at the same point, so the first hit shows which
    // layer is in front.
    eng::GameObject* below = eng::GameObject::Create("below", root->popupRoot.Get());
    below->AddComponent<eng::RectTransform>()->SetSizeDelta({300, 300});
    below->AddComponent<eng::Image>();

    auto* mask = UIPageMgr::ShowPage<UIMask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(UIMask::inst(), mask);
    ASSERT_TRUE(mask->m_LoadImg);
    Step();
    Ui().UpdateLayout();
    auto hits = Ui().RaycastAll({360, 640});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject->GetComponentInParent<eng::Canvas>()->GetGameObject().Name(), "MaskRoot");

    auto angle = [&] { return mask->m_LoadImg->GetTransform().LocalEulerAngles().z; };
    StepSeconds(0.5);
    // The spinner turns towards negative z and its angle reads down from 360, so the difference is
    // the degrees turned. This holds for less than one full turn, which half a second stays
    // within.
    const float turned = 360.0f - angle();
    EXPECT_GT(turned, 60.0f);
    EXPECT_LT(turned, 110.0f);
    // Checks for whole steps of ten. The added 0.5 keeps rounding off the wrap: 79.99 becomes
    // 80.49 and leaves 0.49, where the bare value would leave 9.99.
    EXPECT_NEAR(std::fmod(turned + 0.5f, 10.0f), 0.5f, 0.05f);

    UIPageMgr::ClosePage<UIMask>();
    const float stopped = angle();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(angle(), stopped);
    EXPECT_FALSE(TimerMgr::Instance()->IsRunning(UIMask::kTimerKey));
}

TEST_F(MaskTest, AMaskClosedInTheFrameItOpenedLeavesNoTimer) {
    UIPageMgr::ShowPage<UIMask>();
    UIPageMgr::ClosePage<UIMask>();
    // Long enough for a timer still waiting to start to show itself; afterwards none may be
    // running or waiting.
    StepSeconds(0.2);
    EXPECT_FALSE(TimerMgr::Instance()->IsRunning(UIMask::kTimerKey));
    EXPECT_EQ(TimerMgr::Instance()->WaitingCount(), 0);
}

}  // namespace
