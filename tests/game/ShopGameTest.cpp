// The shop and the new car popup in the real game at 540 x 960, played through its input: the
// shop button, the car list with the cars not for sale padlocked, a car bought from it, an
// earnings card and a discount card bought from the card tab (the car rows then show the
// discount), the close button; two cars merged into a new top car, whose popup pays its diamonds
// for a watched video (the desktop stand-in's video page) and closes when they have flown; the
// last car dropped on the bin asks first; the token recycle pays. After quitting, the saved state
// holds every effect. Pictures go to the test output folder "shop_shots".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/CommonTool.h"
#include "foundation/SaveTool.h"
#include "garage/main/UIGameMain.h"
#include "garage/main/UINewCar.h"
#include "garage/main/UIRecycle.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GunItem.h"
#include "garage/model/MergeCarMgr.h"
#include "garage/rewards/UIFeedback.h"
#include "garage/shop/UIShop.h"
#include "platform/DesktopMediation.h"
#include "services/AdSdks.h"
#include "services/AdsManager.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/UIPageMgr.h"

namespace {

namespace fs = std::filesystem;

std::string Shot(const std::string& name) {
    return (TestOutputDir("shop_shots") / name).string();
}

bool Shows(UIPage* page) {
    return page && page->gameObject && page->gameObject->ActiveInHierarchy();
}

plat::DesktopMediation& Mediation() {
    return dynamic_cast<plat::DesktopMediation&>(*AdSdks::Get().mediation);
}

std::vector<int> SlotsWith(int id) {
    std::vector<int> out;
    for (GunItem* s : UIGameMain::Instance()->m_MergeCarMgr->GetItems())
        if (s->HasCar() && s->curgunid == id) out.push_back(s->index);
    return out;
}

TEST(ShopGameTest, APlayerBuysACarAndACardAndTakesTheNewCarsDiamonds) {
    TempDataFolder folder;
    {
        GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
        game.SavePlayerPastTutorial();
        ASSERT_TRUE(game.BootToMainPage());
        PlayerData& p = PlayerDataHolder::Get();
        p.nOwnMoney = Decimal(100000);
        auto& drive = game.Drive();

        // The shop: the car tab, a coin car bought from the first row.
        ASSERT_TRUE(drive.Tap("*/btns/btnShop"));
        game.StepSeconds(0.6);
        UIShop* shop = UIPageMgr::Get<UIShop>();
        ASSERT_TRUE(Shows(shop));
        ASSERT_TRUE(drive.Screenshot(Shot("shop_cars.png")));
        // Cars not for sale yet show their buy button padlocked; the first car's is free of it.
        int locked = 0, open = 0;
        for (const auto& row :
             shop->gameObject->Find("Content/Car/ScrollView/Viewport/Content")->Children()) {
            if (!row->ActiveSelf()) continue;
            const bool padlocked = row->Find("UIShopButton/Locked")->ActiveSelf();
            EXPECT_EQ(padlocked, row->Find("descText")->ActiveSelf())
                << row->Find("Id")->GetComponent<eng::Text>()->GetText();
            (padlocked ? locked : open) += 1;
        }
        EXPECT_GT(locked, 0);
        EXPECT_GT(open, 0);
        const Decimal price = EarningsMgr::GetDiscountedCarPrice(1);
        ASSERT_TRUE(drive.Tap("*/ScrollView/Viewport/Content/Item/UIShopButton"));
        EXPECT_EQ(p.buyCarsNum[0], 1);
        EXPECT_EQ(p.nOwnMoney, Decimal(100000) - price);
        EXPECT_EQ(SlotsWith(1).size(), 1u);

        // The card tab: the first earnings card.
        ASSERT_TRUE(drive.Tap("*/Toggles/Toggle1/Background"));
        game.Step(2);
        EXPECT_FALSE(shop->CarTabShown());
        ASSERT_TRUE(drive.Screenshot(Shot("shop_cards.png")));
        ASSERT_TRUE(drive.Tap("*/OtherScrollView/Viewport/Content/Item/ShopButton"));
        EXPECT_EQ(p.buyItemDic.count(1), 1u);
        // The bought card's row offers no more; the next offer is the first discount card,
        // whose ribbon then shows on the car rows sold for coins.
        const std::string discountCard = CommonTool::GetLocalText("DiscountCard", {1});
        eng::GameObject* discountBuy = nullptr;
        for (const auto& row :
             shop->gameObject->Find("Content/Other/OtherScrollView/Viewport/Content")->Children())
            if (row->ActiveSelf() && row->Find("name")->GetComponent<eng::Text>()->GetText() == discountCard)
                discountBuy = row->Find("ShopButton");
        ASSERT_NE(discountBuy, nullptr) << discountCard;
        const eng::Rect2D at = drive.Ui().ScreenRectOf(discountBuy);
        const glm::vec2 ref = drive.Ui().ScreenToReference({at.x + at.w / 2, at.y + at.h / 2});
        drive.Tap(ref.x, ref.y);
        EXPECT_EQ(p.buyItemDic.count(7), 1u);
        ASSERT_TRUE(drive.Tap("*/Toggles/Toggle/Background"));
        game.StepSeconds(2.5);  // the purchase toast fades
        ASSERT_TRUE(shop->CarTabShown());
        eng::GameObject* firstRow = drive.Input().FindObject("*/ScrollView/Viewport/Content/Item");
        ASSERT_NE(firstRow, nullptr);
        EXPECT_TRUE(firstRow->Find("discount")->ActiveInHierarchy());
        ASSERT_TRUE(drive.Screenshot(Shot("shop_discount.png")));
        ASSERT_TRUE(drive.Tap("*/UIShop/Content/CloseBtn"));
        game.StepSeconds(0.5);
        EXPECT_FALSE(Shows(shop));

        // A second car 1 by the one-key buy; the shop's box opened by a tap; the two merged.
        ASSERT_TRUE(drive.Tap("*/btns/btnOneKeyBuy"));
        for (int i : SlotsWith(1)) {
            if (!UIGameMain::Instance()->m_MergeCarMgr->GetItems()[size_t(i)]->IsBoxOpen()) {
                ASSERT_TRUE(drive.Tap("*/gunsNode/" + std::to_string(i)));
            }
        }
        const std::vector<int> ones = SlotsWith(1);
        ASSERT_EQ(ones.size(), 2u);
        ASSERT_TRUE(drive.Drag("*/gunsNode/" + std::to_string(ones[0]) + "/gun_Icon",
                               "*/gunsNode/" + std::to_string(ones[1]), 0.3));
        game.StepSeconds(0.8);
        EXPECT_EQ(p.iMaxLockedCarId(), 2);
        UINewCar* popup = UIPageMgr::Get<UINewCar>();
        ASSERT_TRUE(Shows(popup));
        ASSERT_TRUE(drive.Screenshot(Shot("new_car.png")));

        // The video: the stand-in's video page, its bar filled, closed; the diamonds fly.
        ASSERT_TRUE(
            game.StepUntil([] { return AdsManager::Instance() && AdsManager::Instance()->IsReady(); }, 5));
        ASSERT_TRUE(drive.Tap("*/UINewCar/Content/group_v/videoButton"));
        ASSERT_TRUE(game.StepUntil([] { return Mediation().OverlayShown(); }, 2));
        game.StepSeconds(3.2);
        ASSERT_TRUE(drive.Tap("AdOverlay/Panel/CloseBtn"));
        ASSERT_TRUE(game.StepUntil([&] { return !Shows(popup); }, 10)) << "the flight's end closes the popup";
        EXPECT_EQ(p.iOwnDiamond, EarningsMgr::Car(2).share_diamond);

        // The garage's only car on the bin: the confirmation asks first; cancel keeps it.
        ASSERT_EQ(SlotsWith(2).size(), 1u);
        const int last = SlotsWith(2)[0];
        ASSERT_TRUE(drive.Drag("*/gunsNode/" + std::to_string(last) + "/gun_Icon", "*/btns/btnTrash", 0.3));
        game.StepSeconds(0.5);
        ASSERT_TRUE(Shows(UIPageMgr::Get<UIRecycle>()));
        ASSERT_TRUE(drive.Screenshot(Shot("sell_confirm.png")));
        ASSERT_TRUE(drive.Tap("*/UIRecycle/Content/CancelButton"));
        game.StepSeconds(0.5);
        EXPECT_FALSE(Shows(UIPageMgr::Get<UIRecycle>()));
        EXPECT_EQ(SlotsWith(2).size(), 1u);

        // The token recycle (its side-menu button comes later: opened here directly).
        p.iOwnDaiBi = Decimal(7);
        UIPageMgr::ShowPage<UIFeedback>();
        game.StepSeconds(0.5);
        ASSERT_TRUE(drive.Screenshot(Shot("token_recycle.png")));
        const Decimal before = p.nOwnMoney;
        ASSERT_TRUE(drive.Tap("*/UIFeedback/Content/yesBtn"));
        EXPECT_EQ(p.iOwnDaiBi, Decimal(0));
        EXPECT_EQ(p.nOwnMoney - before, Decimal(7) * Decimal(ConfKey::GetInt(ConfKey::daibi_recycle)));
        game.Rt().SendQuit();
        ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    }
    // The saved state.
    GameHarness again;
    ASSERT_TRUE(again.BootToMainPage());
    const PlayerData& saved = PlayerDataHolder::Get();
    EXPECT_EQ(saved.buyCarsNum[0], 2);  // the shop's car and the one-key buy
    EXPECT_EQ(saved.buyItemDic.count(1), 1u);
    EXPECT_EQ(saved.buyItemDic.count(7), 1u);
    EXPECT_EQ(saved.iMaxLockedCarId(), 2);
    EXPECT_EQ(saved.iOwnDiamond, EarningsMgr::Car(2).share_diamond);
    EXPECT_EQ(saved.iOwnDaiBi, Decimal(0));
}

}  // namespace
