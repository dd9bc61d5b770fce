// The main page after a real boot at 540 x 960, over garage sizes (4, 8, 10 and 12 slots) and the
// four languages of the language table, and once during a drag, with parked cars of different
// levels and large amounts of coins and diamonds, and over every slot count a player reaches by
// levelling up, against the garage frame. Pictures go to the test output folder
// "main_page_layout_shots". The check reads the texts of the frame's draw list, measured by the
// front-end's text layout as the renderer draws them: no text runs out of its own box or its
// parent's, no two texts of one layer overlap, and no picture drawn later on the same layer
// covers a text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/OffscreenView.h"
#include "frontend/Presenter.h"
#include "frontend/TextLayout.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GunItem.h"
#include "garage/model/MergeCarMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "tests/common/TextLayoutCheck.h"
#include "ui/TipsMgr.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;
using namespace TextLayoutCheck;

std::string ShotFile(const std::string& name) {
    return (TestOutputDir("main_page_layout_shots") / name).string();
}

struct GarageCase {
    const char* name;
    int level;  // the player level that gives the slot count
    std::vector<int> cars;
};

const GarageCase kGarages[] = {
    {"4slots", 1, {40, 38, 36, 34}},
    {"8slots", 8, {40, 39, 37, 35, 33, 31, 29, 27}},
    {"10slots", 12, {40, 39, 38, 36, 34, 32, 30, 28, 26, 24}},
    {"12slots", 18, {40, 39, 38, 37, 36, 35, 33, 31, 29, 27, 25, 23}},
};

const char* const kLanguages[] = {"ChineseSimplified", "English", "French", "Russian"};

// A booted game on the main page with the garage of `g`, rich in coins and diamonds.
struct MainPage {
    TempDataFolder folder;
    GameHarness game{eng::DateTime(2026, 3, 1, 10, 0, 0), kWidth, kHeight};

    bool Boot(const GarageCase& g, const std::string& language) {
        game.SetDeviceLanguage(language);
        game.SavePlayerPastTutorial([&](PlayerData& p) {
            p.SetiPlayerLv(g.level);
            p.SetiMaxLockedCarId(40);
            p.nOwnMoney = Decimal::Parse("987654321098765432109876543");
            p.iOwnDiamond = 123456789;
            for (size_t i = 0; i < g.cars.size(); ++i) p.curItemCarId[i] = g.cars[i];
        });
        if (!game.BootToMainPage({"server.mode=\"embedded\""})) return false;
        game.StepSeconds(2.3);  // earnings labels up, counters settled
        return true;
    }
};

// The earnings labels on screen that cover the middle of a car picture, where its look and
// number are, or a level badge.
std::vector<std::string> LabelFaults(GameHarness& game) {
    eng::UiSystem& ui = game.Rt().Module<eng::UiSystem>();
    const DrawnFrame frame(game);
    const eng::DrawList2D& list = frame.list;
    const std::vector<const eng::Graphic*>& sources = frame.sources;
    eng::frontend::FontSet& fonts = frame.fonts;
    std::vector<std::string> faults;
    int labels = 0;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        if (list.commands[i].kind != eng::DrawCommand2D::Kind::Text || !sources[i]) continue;
        if (!PathOf(sources[i]->Owner()).ends_with("earningslabel/Text")) continue;
        ++labels;
        const eng::Rect2D label = eng::frontend::DrawnTextBounds(fonts, list.commands[i]);
        for (GunItem* slot : UIGameMain::Instance()->m_MergeCarMgr->GetItems()) {
            const eng::Rect2D icon = ui.ScreenRectOf(slot->GetIconObject());
            const eng::Rect2D middle{icon.x + icon.w / 4, icon.y + icon.h / 4, icon.w / 2, icon.h / 2};
            const eng::Rect2D badge = ui.ScreenRectOf(slot->GetRootObject()->Find("lv_bg"));
            if (Overlap(label, middle) || Overlap(label, badge))
                faults.push_back("an earnings label " + Describe(label) + " covers slot " +
                                 slot->GetRootObject()->Name());
        }
    }
    if (labels == 0) faults.push_back("no earnings label on screen");
    return faults;
}

// An earnings label is up over some slot.
bool LabelShown() {
    eng::GameObject* labels = UIGameMain::Instance()->gameObject->Find("bottomNode/ShowLabel");
    if (!labels) return false;
    for (const auto& child : labels->Children())
        if (child->ActiveInHierarchy()) return true;
    return false;
}

TEST(MainPageLayoutShotTest, EveryGarageSizeInEveryLanguageKeepsItsTextsInsideTheirBoxesAndApart) {
    for (const GarageCase& g : kGarages) {
        for (const char* language : kLanguages) {
            SCOPED_TRACE(std::string(g.name) + " " + language);
            MainPage page;
            ASSERT_TRUE(page.Boot(g, language));
            ASSERT_EQ(page.game.Drive().Ui().ScreenWidth(), kWidth);
            int parked = 0;
            for (GunItem* s : UIGameMain::Instance()->m_MergeCarMgr->GetItems())
                parked += s->HasCar() ? 1 : 0;
            EXPECT_EQ(parked, int(g.cars.size()));
            EXPECT_TRUE(page.game.StepUntil(LabelShown, 3));
            EXPECT_TRUE(
                page.game.Drive().Screenshot(ShotFile(std::string(g.name) + "_" + language + ".png")));
            const auto faults = TextFaults(page.game);
            EXPECT_TRUE(faults.empty()) << Joined(faults);
            const auto labels = LabelFaults(page.game);
            EXPECT_TRUE(labels.empty()) << Joined(labels);
            if (g.level != 1) continue;
            // The longest tip of the main page, risen, over the page.
            TipsMgr::Instance().ShowTips("endlessCondition", {TextValue(3)});
            page.game.StepSeconds(0.5);
            EXPECT_TRUE(page.game.Drive().Screenshot(ShotFile(std::string("tip_") + language + ".png")));
            const auto tip = TextFaults(page.game);
            EXPECT_TRUE(tip.empty()) << Joined(tip);
        }
    }
}

TEST(MainPageLayoutShotTest, ADraggedCarAndATipLeaveTheTextsReadable) {
    MainPage page;
    ASSERT_TRUE(page.Boot(kGarages[3], "Russian"));
    eng::UiSystem& ui = page.game.Drive().Ui();
    GunItem* first = UIGameMain::Instance()->m_MergeCarMgr->GetItems().front();
    const eng::Rect2D icon = ui.ScreenRectOf(first->GetIconObject());
    const glm::vec2 from = ui.ScreenToReference({icon.x + icon.w / 2, icon.y + icon.h / 2});
    page.game.Drive().Down(from.x, from.y);
    page.game.Step(2);
    for (int i = 1; i <= 10; ++i) {
        page.game.Drive().Move(from.x + 12.0f * float(i), from.y - 30.0f * float(i));
        page.game.Step();
    }
    ASSERT_TRUE(first->isDarging);
    TipsMgr::Instance().ShowTips("GarageFull");
    page.game.StepSeconds(0.5);  // the tip has risen
    EXPECT_TRUE(page.game.Drive().Screenshot(ShotFile("drag_Russian.png")));
    // The tip, on the popup layer, is drawn after every button of the main page, and it stays
    // clear of the side buttons.
    const DrawnFrame frame(page.game);
    const std::vector<const eng::Graphic*>& sources = frame.sources;
    auto indexOf = [&](const std::string& path) {
        for (size_t i = 0; i < sources.size(); ++i)
            if (sources[i] && PathOf(sources[i]->Owner()).ends_with(path)) return int(i);
        return -1;
    };
    const int tip = indexOf("UITips/bg"), rank = indexOf("rightTopNode/RankBtn");
    ASSERT_GE(tip, 0);
    ASSERT_GE(rank, 0);
    EXPECT_GT(tip, rank);
    EXPECT_GT(tip, indexOf("centerNode/btnMatch"));
    for (const char* side :
         {"rightTopNode/DFBBtn", "rightTopNode/RankBtn", "rightTopNode/AdsBtn", "rightTopNode/SpinBtn"})
        if (const int i = indexOf(side); i >= 0) {
            EXPECT_FALSE(Overlap(frame.list.commands[size_t(tip)].rect, frame.list.commands[size_t(i)].rect))
                << side;
        }
    // The dragged car passes over every widget of the page: nothing of it is drawn later.
    const int drag = indexOf("gunsNode/DragIcon");
    ASSERT_GE(drag, 0);
    for (size_t i = size_t(drag) + 1; i < sources.size(); ++i)
        EXPECT_EQ(PathOf(sources[i]->Owner()).find("/gameMain/"), std::string::npos)
            << PathOf(sources[i]->Owner());
    const auto faults = TextFaults(page.game);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
    page.game.Drive().Up(from.x + 120, from.y - 300);
    page.game.Step(2);
    EXPECT_FALSE(first->isDarging);
}

// A player who levels up from 1 sees the garage grow from 4 slots to 12; at every size the
// slots stand inside the garage frame, and the frame keeps clear of the race buttons above it
// and the bottom buttons below it, on the reference phone and on a tall one.
TEST(MainPageLayoutShotTest, EverySlotCountFromFourToTwelveStandsInsideTheGarageFrame) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TempDataFolder folder;
        GameHarness game{eng::DateTime(2026, 3, 1, 10, 0, 0), width, height};
        game.SavePlayerPastTutorial();
        ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
        eng::UiSystem& ui = game.Drive().Ui();
        UIGameMain* page = UIGameMain::Instance();
        MergeCarMgr& grid = *page->m_MergeCarMgr;
        eng::GameObject* frame = page->gameObject->Find("bottomNode/garageFrame");
        ASSERT_NE(frame, nullptr);
        const eng::Rect2D box = ui.ScreenRectOf(frame);
        const eng::Rect2D screen{0, 0, float(width), float(height)};
        EXPECT_TRUE(Inside(box, screen)) << Describe(box);
        for (const char* path : {"centerNode/btnFight", "centerNode/btnEndless", "centerNode/btnMatch",
                                 "bottomNode/btns/btnTrash", "bottomNode/btns/btnSpeed",
                                 "bottomNode/btns/btnOneKeyBuy", "bottomNode/btns/btnShop"}) {
            const eng::Rect2D button = ui.ScreenRectOf(page->gameObject->Find(path));
            EXPECT_FALSE(Overlap(box, button))
                << path << " " << Describe(button) << " frame " << Describe(box);
        }
        std::vector<int> counts;
        for (int level = 1; level <= 30 && grid.CurGunItemCount < 12; ++level) {
            PlayerDataHolder::Get().SetiPlayerLv(level);
            grid.RefreshCarList();
            if (!counts.empty() && counts.back() == grid.CurGunItemCount) continue;
            counts.push_back(grid.CurGunItemCount);
            SCOPED_TRACE(std::to_string(grid.CurGunItemCount) + " slots at level " + std::to_string(level));
            game.Step();
            ASSERT_EQ(int(grid.GetItems().size()), grid.CurGunItemCount);
            for (GunItem* slot : grid.GetItems()) {
                const eng::Rect2D r = ui.ScreenRectOf(slot->GetRootObject());
                EXPECT_TRUE(Inside(r, box))
                    << "slot " << slot->index << " " << Describe(r) << " frame " << Describe(box);
            }
            if (grid.CurGunItemCount == 9 && width == kWidth) {
                EXPECT_TRUE(
                    game.Drive().Screenshot(ShotFile("9slots_level" + std::to_string(level) + ".png")));
            }
        }
        EXPECT_EQ(counts, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
        if (width == kWidth) {
            EXPECT_TRUE(game.Drive().Screenshot(ShotFile("grown_12slots.png")));
        }
    }
}

}  // namespace
