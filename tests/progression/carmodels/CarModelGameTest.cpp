// The car models in the game's garage (the game's wiring, the packaged figures): the first
// unlock becomes the model in use and stands as a figure beside the garage, a second check of it
// keeps that figure, the figure's idle cycle runs on the frame clock, the third rewarded video
// unlocks a video model without taking the model in use, the bonuses reach the offline page and
// the online earnings, and a missing figure is logged with nothing shown.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/physics/Layers.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/Decimal.h"
#include "garage/rewards/UIOfflineMoney.h"
#include "progression/carmodels/CarModel.h"
#include "progression/carmodels/CarModelMgr.h"
#include "progression/carmodels/UICarModel.h"
#include "services/AdSdks.h"
#include "tests/garage/GarageFixture.h"
#include "ui/UICenterOnChild.h"

namespace {

class CarModelGameTest : public GarageTest {
protected:
    // Two models: 1 at 3 sign-in days (offline +10 %), 2 after 3 videos (online +5 %, stage +50 %).
    void UseFixtureModels(const std::string& firstFigure = "assistant_01") {
        UseTable("car_model",
                 MakeRows({"id", "modelName", "model", "icon", "iconShadow", "openCondition", "openValue",
                           "openDesc", "attType", "attValue", "attDesc", "animationTime01", "animationTime02",
                           "animationTime03", "hudong", "hudong2"},
                          {{"1", "ModelMechanic", firstFigure, "model_01", "model_01_shadow", "1", "3",
                            "OpenDescSignIn", "1", "10", "AttOffline", "2.5", "3", "2", "1.5", "1.8"},
                           {"2", "ModelStar", "assistant_08", "model_08", "model_08_shadow", "8", "3",
                            "OpenDescVideo", "2|4", "5|50", "AttOnline|AttStage", "2.5", "3", "2", "1.5",
                            "1.8"}}));
    }
    CarModelMgr& Mgr() { return CarModelMgr::Instance(); }
    eng::GameObject* SceneFigure() { return Mgr().m_CurModel ? Mgr().m_CurModel->Owner() : nullptr; }
    void WatchVideo() { AdSdks::Get().carModelVideoWatched(); }
    Decimal OfflineOfferAfterAnHour() {
        Player().SetLastOffLineTime(clock->Now());
        clock->Advance(3600);
        MessageMgr::Send(MessageKeys::RefreshLineReward);
        Step();
        auto* page = UIPageMgr::Get<UIOfflineMoney>();
        EXPECT_TRUE(page && page->IsShowing());
        if (!page) return Decimal(0);
        const Decimal amount = page->offer.Amount();
        page->OnCollectClick();
        StepSeconds(0.3);
        return amount;
    }
};

TEST_F(CarModelGameTest, TheFirstUnlockIsTheModelInUseAndStandsAsAnAnimatedFigure) {
    UseFixtureModels();
    ShowMain();
    EXPECT_EQ(Player().CarModelUseId, 0);
    EXPECT_FALSE(GarageLinks::HasAnyModel());
    Player().signInDays = 3;
    GarageLinks::CheckUnlock("SignInDays", 3);
    EXPECT_EQ(Player().CarModelUseId, 1);
    EXPECT_EQ(Player().CarModelDataDic().at(1), (CarModelInfo{1, 1, 0}));
    EXPECT_TRUE(GarageLinks::HasAnyModel());
    eng::GameObject* figure = SceneFigure();
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->Parent(), rt->FindRoot("CarModelRoot"));
    EXPECT_EQ(figure->Layer(), eng::Layers::NameToLayer("UICar"));
    EXPECT_EQ(figure->Find("Body/Head/Face")->Layer(), eng::Layers::NameToLayer("UICar"));
    // The check again (and the bus key it sends) keeps the figure standing as it is.
    Step();
    GarageLinks::CheckUnlock("SignInDays", 3);
    Step();
    EXPECT_EQ(SceneFigure(), figure);
    // Left alone it plays animation 1 after 10 s and is back in its idle loop after 2.5 s more.
    auto* animator = figure->GetComponent<eng::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    StepSeconds(10.1);
    EXPECT_EQ(animator->CurrentStateName(), "Animation01");
    EXPECT_EQ(animator->GetInteger("state"), 0);  // a one-frame request
    StepSeconds(2.6);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // A tap on the main page's picture plays an interaction.
    GarageLinks::PlaySceneTapAnim();
    EXPECT_GE(Mgr().m_CurModel->LastRequested(), 4);
    Step();
    EXPECT_TRUE(animator->CurrentStateName() == "HuDong" || animator->CurrentStateName() == "HuDong2");
}

TEST_F(CarModelGameTest, TheThirdVideoUnlocksTheVideoModelWithoutTakingTheModelInUse) {
    UseFixtureModels();
    Player().signInDays = 3;
    ShowMain();
    ASSERT_EQ(Player().CarModelUseId, 1);  // the checks at creation unlocked model 1
    EXPECT_FLOAT_EQ(GarageLinks::GetAttBonus(2), 0.0f);
    for (int video = 1; video <= 3; ++video) {
        WatchVideo();
        EXPECT_EQ(Player().CarModelDataDic().at(2).VideoNum, video < 3 ? video : -1) << video;
    }
    EXPECT_EQ(Player().CarModelUseId, 1);
    EXPECT_EQ(Mgr().FindSlot(2)->state, CarModelSlot::Unlocked);
    EXPECT_FLOAT_EQ(GarageLinks::GetAttBonus(2), 0.05f);
    EXPECT_FLOAT_EQ(GarageLinks::GetAttBonus(4), 0.5f);
    EXPECT_FLOAT_EQ(GarageLinks::GetAttBonus(1), 0.1f);
    // A video model counted to its end with no model in use stays unused as well.
    Player().CarModelDataDic().clear();
    Player().CarModelUseId = 0;
    Player().signInDays = 0;
    Mgr().BuildPages(true);
    for (int video = 1; video <= 3; ++video) WatchVideo();
    EXPECT_EQ(Player().CarModelDataDic().at(2).VideoNum, -1);
    EXPECT_EQ(Player().CarModelUseId, 0);
}

TEST_F(CarModelGameTest, TheSameHourAwayPaysTheBonusMoreWithAnUnlockedModel) {
    UseFixtureModels();
    for (int i = 0; i < 4; ++i) Player().curItemCarId[size_t(i)] = 3;
    UIGameMain* main = ShowMain();
    const float onlineBefore = float(main->m_IdleGarage.RefreshEarnings().multiplier.ToDouble());
    const Decimal without = OfflineOfferAfterAnHour();
    ASSERT_GT(without, Decimal(0));
    Player().signInDays = 3;
    GarageLinks::CheckUnlock("SignInDays", 3);
    const Decimal with = OfflineOfferAfterAnHour();
    EXPECT_EQ(with, Money::MultiplyByFloat(without, 1.1f));
    EXPECT_GT(with, without);
    // The video model's online bonus is added to the earnings multiplier.
    for (int video = 1; video <= 3; ++video) WatchVideo();
    EXPECT_NEAR(float(main->m_IdleGarage.RefreshEarnings().multiplier.ToDouble()), onlineBefore + 0.05f,
                1e-4);
}

TEST_F(CarModelGameTest, AMissingFigureIsLoggedAndNothingIsShown) {
    UseFixtureModels("assistant_missing");
    ShowMain();
    eng::LogCapture log;
    Player().signInDays = 3;
    GarageLinks::CheckUnlock("SignInDays", 3);
    EXPECT_EQ(Player().CarModelUseId, 1);  // the unlock itself stands
    EXPECT_FALSE(SceneFigure());
    EXPECT_TRUE(log.Contains("no figure \"Prefab/Character/assistant_missing\""));
    EXPECT_EQ(rt->FindRoot("CarModelRoot")->ChildCount(), 0);
    Step();
}

}  // namespace

namespace {

class CarModelPageTest : public CarModelGameTest {
protected:
    UICarModel* OpenPage() {
        GarageLinks::OpenPage("UICarModel");
        Step();
        return UIPageMgr::Get<UICarModel>();
    }
    static std::string TextOf(const eng::Text* t) { return t ? t->GetText() : "<none>"; }
};

TEST_F(CarModelPageTest, TheModelInUseIsChosenALockedVideoModelCountsItsVideosAndTheButtonRests) {
    UseFixtureModels();
    SetConf("Car_Model_video_time", "3");
    Player().signInDays = 3;
    ShowMain();
    UICarModel* page = OpenPage();
    ASSERT_TRUE(page && page->IsShowing());
    ASSERT_TRUE(page->m_CurChooseItem);
    EXPECT_EQ(page->m_CurChooseModelId, 1);
    EXPECT_EQ(page->m_CurChooseItem->Data.state, CarModelSlot::Unlocked);
    EXPECT_EQ(TextOf(page->m_OpenDescTxt.Get()), "");
    ASSERT_TRUE(Mgr().m_CurUIModel);
    EXPECT_EQ(Mgr().m_CurUIModel->Owner()->Parent(), rt->FindRoot("UICarModelRoot"));
    // The locked video model: black preview, the lock, its unlock text with 0 of 3.
    ASSERT_EQ(page->m_CarModelItemsList.size(), 1u);
    CarModelItem* video = page->m_CarModelItemsList[0].ItemList[1].Get();
    video->Select();
    EXPECT_EQ(page->m_CurChooseModelId, 2);
    EXPECT_TRUE(page->m_LockModelImage->ActiveSelf());
    EXPECT_EQ(page->rawModelImage->Color(), glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(Mgr().m_CurUIModel->IsLock());
    EXPECT_EQ(TextOf(page->m_OpenDescTxt.Get()), CommonTool::GetLocalText("OpenDescVideo", {0, 3}));
    EXPECT_EQ(Player().CarModelUseId, 1);
    // A watched video: the answer, then the ad road's count; the page reads the new count.
    page->OnVideoAnswer(true);
    WatchVideo();
    CarModelItem* chosen = page->m_CurChooseItem.Get();
    EXPECT_EQ(chosen->Data.info.VideoNum, 1);
    EXPECT_EQ(TextOf(page->m_OpenDescTxt.Get()), CommonTool::GetLocalText("OpenDescVideo", {1, 3}));
    // The button rests 3 s, counting down, then takes taps with the count on it.
    EXPECT_FALSE(chosen->m_VideoBtn->IsInteractable());
    EXPECT_EQ(TextOf(chosen->m_VideoDisTxt.Get()), "3");
    StepSeconds(1.05);
    EXPECT_EQ(TextOf(chosen->m_VideoDisTxt.Get()), "2");
    EXPECT_FALSE(chosen->m_VideoBtn->IsInteractable());
    StepSeconds(2.05);
    EXPECT_TRUE(chosen->m_VideoBtn->IsInteractable());
    EXPECT_EQ(TextOf(chosen->m_VideoNumTxt.Get()), CommonTool::GetLocalText("ScheduleDesc", {1, 3}));
    // Two more: unlocked, used at once from the page, the lock gone.
    for (int i = 0; i < 2; ++i) {
        page->OnVideoAnswer(true);
        WatchVideo();
    }
    EXPECT_EQ(Player().CarModelDataDic().at(2).VideoNum, -1);
    EXPECT_EQ(Player().CarModelUseId, 2);
    EXPECT_FALSE(page->m_LockModelImage->ActiveSelf());
    EXPECT_EQ(TextOf(page->m_OpenDescTxt.Get()), "");
    Step();
    ASSERT_TRUE(SceneFigure());
    EXPECT_EQ(SceneFigure()->Name(), "assistant_08");
    // A failed video counts nothing.
    eng::LogCapture log;
    page->OnVideoAnswer(false);
    EXPECT_TRUE(log.Contains("观看领取获得车模视频失败"));
}

TEST_F(CarModelPageTest, ThirteenModelsMakeThreePagesWithDotsAndFivePagesGetFillers) {
    for (const int count : {13, 25}) {
        SCOPED_TRACE(count);
        std::vector<std::vector<std::string>> rows;
        for (int i = 1; i <= count; ++i)
            rows.push_back({std::to_string(i), "ModelMechanic", "assistant_01", "model_01", "model_01_shadow",
                            "6", std::to_string(100 + i), "OpenDescPlayerLv", "1", "1", "AttOffline", "2.5",
                            "3", "2", "1.5", "1.8"});
        UseTable("car_model",
                 MakeRows({"id", "modelName", "model", "icon", "iconShadow", "openCondition", "openValue",
                           "openDesc", "attType", "attValue", "attDesc", "animationTime01", "animationTime02",
                           "animationTime03", "hudong", "hudong2"},
                          rows));
        Mgr().BuildPages(true);
        if (!UIGameMain::Instance()) ShowMain();
        UICarModel* page = OpenPage();
        ASSERT_TRUE(page);
        const std::size_t pages = (std::size_t(count) + 5) / 6;
        ASSERT_EQ(Mgr().GetPages().size(), pages);
        EXPECT_EQ(page->m_CarModelItemsList.size(), pages);
        EXPECT_EQ(page->m_PageImageList.size(), pages);
        EXPECT_EQ(page->centerOnChild->GetTotalPages(), int(pages));
        const CarModelItemGroup& last = page->m_CarModelItemsList[pages - 1];
        EXPECT_EQ(last.ItemList[0]->Data.state, CarModelSlot::Locked);
        EXPECT_EQ(last.ItemList[1]->Data.state, CarModelSlot::Empty);
        EXPECT_EQ(TextOf(last.ItemList[1]->m_NameTxt.Get()), CommonTool::GetLocalText("ComingSoon"));
        UIPageMgr::ClosePage<UICarModel>();
        StepSeconds(0.5);
    }
}

}  // namespace
