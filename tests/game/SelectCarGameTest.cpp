// The car choice page in the real game: opened from the main page's car button, its carousel
// dragged by the pointer, a locked car refused, and the chosen car in the next stage race.
// Pictures go to the test output folder "selectcar_shots".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "race/pages/UISelectCar.h"
#include "race/pages/selectCarItem.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/UICenterOnChild.h"
#include "ui/UIPageMgr.h"

namespace {

namespace fs = std::filesystem;

std::string ShotFile(const std::string& name) {
    return (TestOutputDir("selectcar_shots") / name).string();
}

std::string TextOf(const eng::Ref<eng::Text>& t) {
    return t ? t->GetText() : "<none>";
}

bool Shown(const eng::Ref<eng::GameObject>& o) {
    return o && o->ActiveInHierarchy();
}

class SelectCarGameTest : public ::testing::Test {
protected:
    // Boots to the main page with cars 1 to 3 unlocked and car 1 in use, and opens the page.
    UISelectCar* Open(const std::string& language = "English") {
        game = std::make_unique<GameHarness>(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
        game->SetDeviceLanguage(language);
        game->SavePlayerPastTutorial([](PlayerData& p) {
            p.SetiMaxLockedCarId(3);
            p.iCurUsedCarId = 1;
        });
        EXPECT_TRUE(game->BootToMainPage());
        EXPECT_TRUE(game->Drive().Tap("*/leftExpandNode/ChangeCarBtn"));
        game->StepSeconds(1.0);
        UISelectCar* page = UIPageMgr::Get<UISelectCar>();
        EXPECT_TRUE(page && page->IsShowing());
        return page;
    }
    // Drags the carousel `entries` entry widths to the left (negative: to the right) from the
    // middle car, frame by frame, and lets the pager settle.
    void Swipe(float entries) {
        game->Drive().Up(Press(entries), kMiddle.y);
        game->StepSeconds(1.5);
    }
    // The press and the moves of a swipe, held at its end; returns where the finger is.
    float Press(float entries) {
        game->Drive().Down(kMiddle.x + entries * kEntry * 0.5f, kMiddle.y);
        game->Step();
        for (int i = 1; i <= 10; ++i) {
            game->Drive().Move(kMiddle.x + entries * kEntry * (0.5f - float(i) / 10.0f), kMiddle.y);
            game->Step();
        }
        return kMiddle.x - entries * kEntry * 0.5f;
    }
    // The carousel's middle and one entry's width, in reference pixels.
    static constexpr glm::vec2 kMiddle{360, 470};
    static constexpr float kEntry = 210;

    static bool CanSelect(UISelectCar* page) { return page->selectBtn && page->selectBtn->Interactable(); }

    TempDataFolder folder;
    std::unique_ptr<GameHarness> game;
};

TEST_F(SelectCarGameTest, TheCarouselOpensOnTheCarInUseAndASwipeSnapsToTheNextCar) {
    UISelectCar* page = Open();
    ASSERT_NE(page, nullptr);
    UICenterOnChild* pager = page->centerOnChild.Get();
    ASSERT_NE(pager, nullptr);
    const int cars = int(ConfigMgr::GetInstance().GetCarList().size());
    EXPECT_EQ(pager->GetTotalPages(), cars);  // one page per car, the two fillers aside
    EXPECT_EQ(page->curCarId, 1);
    EXPECT_EQ(TextOf(page->numTxt), "Rookie");
    EXPECT_EQ(TextOf(page->m_LevelText), "Lv.1");
    EXPECT_EQ(TextOf(page->m_ControlText), "Handling: ★☆☆☆☆");
    EXPECT_TRUE(Shown(page->curCarTips));
    EXPECT_FALSE(Shown(page->lockCarTips));
    EXPECT_FALSE(CanSelect(page));  // already in use
    ASSERT_TRUE(page->centerGo);
    EXPECT_EQ(page->centerGo->Name(), "1");
    EXPECT_FLOAT_EQ(page->centerGo->GetTransform().LocalScale().x, UISelectCar::kCenterScale);

    // One entry's width to the left: the next car comes to the middle and is snapped there.
    Swipe(1);
    EXPECT_EQ(pager->GetCurrentPageIndex(), 1);
    EXPECT_EQ(page->curCarId, 2);
    EXPECT_EQ(TextOf(page->numTxt), "Scout");
    EXPECT_EQ(TextOf(page->m_LevelText), "Lv.2");
    EXPECT_FALSE(Shown(page->curCarTips));
    EXPECT_TRUE(CanSelect(page));
    EXPECT_EQ(page->centerGo->Name(), "2");
    EXPECT_FLOAT_EQ(page->items[0]->GetTransform().LocalScale().x, 1.0f);  // the old centre
    auto* view = pager->scrollRect.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 1.0f / float(cars - 1), 0.002f);

    // A short drag back, less than half an entry, moves the view and snaps back to the same car.
    const float x = Press(-0.4f);
    EXPECT_LT(view->HorizontalNormalizedPosition(), 0.7f / float(cars - 1));
    game->Drive().Up(x, kMiddle.y);
    game->StepSeconds(1.5);
    EXPECT_EQ(page->curCarId, 2);
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 1.0f / float(cars - 1), 0.002f);

    ASSERT_TRUE(game->Drive().Tap("*/UISelectCar/Button1"));
    game->StepSeconds(0.5);
    EXPECT_EQ(PlayerDataHolder::Get().iCurUsedCarId, 2);
    EXPECT_FALSE(page->IsShowing());
}

TEST_F(SelectCarGameTest, ALockedCarIsBlackAndCannotBeChosen) {
    UISelectCar* page = Open();
    ASSERT_NE(page, nullptr);
    Swipe(3);  // three entries: car 4, above the highest unlocked car 3
    EXPECT_EQ(page->curCarId, 4);
    EXPECT_TRUE(Shown(page->lockCarTips));
    EXPECT_FALSE(Shown(page->curCarTips));
    EXPECT_FALSE(CanSelect(page));
    ASSERT_GE(page->items.size(), 4u);
    const selectCarItem* locked = page->items[3].Get();
    const selectCarItem* open = page->items[2].Get();
    EXPECT_TRUE(locked->isLock);
    EXPECT_TRUE(Shown(locked->lockGo));
    EXPECT_EQ(locked->icon->Color(), glm::vec4(0, 0, 0, 1));
    EXPECT_FALSE(open->isLock);
    EXPECT_FALSE(Shown(open->lockGo));
    EXPECT_EQ(open->icon->Color(), glm::vec4(1));
    EXPECT_TRUE(game->Drive().Screenshot(ShotFile("select_car_locked.png")));

    game->Drive().Tap("*/UISelectCar/Button1");
    game->StepSeconds(0.5);
    EXPECT_EQ(PlayerDataHolder::Get().iCurUsedCarId, 1);
    EXPECT_TRUE(page->IsShowing());
    // The choice rule itself refuses it too, whatever the button does.
    EXPECT_FALSE(page->choice.Select());
    EXPECT_EQ(PlayerDataHolder::Get().iCurUsedCarId, 1);
}

TEST_F(SelectCarGameTest, EachOpeningStartsOnTheCarInUseAndSeesNewlyUnlockedCars) {
    UISelectCar* page = Open();
    ASSERT_NE(page, nullptr);
    Swipe(2);  // browse to car 3, then leave without choosing
    ASSERT_EQ(page->curCarId, 3);
    ASSERT_TRUE(game->Drive().Tap("*/UISelectCar/CloseBtn"));
    game->StepSeconds(0.5);
    ASSERT_FALSE(page->IsShowing());
    EXPECT_EQ(PlayerDataHolder::Get().iCurUsedCarId, 1);

    // Meanwhile car 4 is unlocked and becomes the car in use (as a drop on the preview does).
    PlayerDataHolder::Get().SetiMaxLockedCarId(4);
    PlayerDataHolder::Get().iCurUsedCarId = 4;
    ASSERT_TRUE(game->Drive().Tap("*/leftExpandNode/ChangeCar"));  // the preview opens it too
    game->StepSeconds(1.5);
    ASSERT_TRUE(page->IsShowing());
    EXPECT_EQ(page->curCarId, 4);
    EXPECT_TRUE(Shown(page->curCarTips));
    EXPECT_FALSE(Shown(page->lockCarTips));
    EXPECT_FALSE(page->items[3]->isLock);
    EXPECT_EQ(page->centerGo->Name(), "4");
    EXPECT_NEAR(page->centerOnChild->scrollRect->HorizontalNormalizedPosition(),
                3.0f / float(page->items.size() - 1), 0.002f);
}

TEST_F(SelectCarGameTest, TheChosenCarIsTheOneInTheNextStageRace) {
    UISelectCar* page = Open();
    ASSERT_NE(page, nullptr);
    Swipe(2);
    ASSERT_EQ(page->curCarId, 3);
    ASSERT_TRUE(game->Drive().Tap("*/UISelectCar/Button1"));
    game->StepSeconds(0.5);
    ASSERT_EQ(PlayerDataHolder::Get().iCurUsedCarId, 3);

    ASSERT_TRUE(game->Drive().Tap("*/centerNode/btnFight"));
    ASSERT_TRUE(game->StepUntil([] { return RaceCarMgr::Instance().GetCurCar() != nullptr; }, 10));
    const std::string model = ConfigMgr::GetInstance().GetCar(3).model;
    EXPECT_EQ(RaceCarMgr::Instance().GetCurCar()->GetGameObject().Name(), model);
}

TEST_F(SelectCarGameTest, ThePageInEnglishAndInRussian) {
    for (const auto& [language, name, tip] :
         {std::tuple<std::string, std::string, std::string>{"English", "Scout", "Choose Your Car"},
          {"Russian", "Разведчик", "Выберите машину"}}) {
        UISelectCar* page = Open(language);
        ASSERT_NE(page, nullptr);
        Swipe(1);
        EXPECT_EQ(TextOf(page->numTxt), name) << language;
        eng::GameObject* title = page->gameObject->Find("TitleLabel");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<eng::Text>()->GetText(), tip);
        EXPECT_TRUE(game->Drive().Screenshot(ShotFile("select_car_" + language + ".png")));
        game.reset();
    }
}

}  // namespace
