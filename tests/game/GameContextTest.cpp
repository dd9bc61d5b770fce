// The game as one object: a game booted to its main page, played, and destroyed leaves nothing
// behind for the next one (no timer, listener, page, manager or scene object of the first), and
// the second plays the same way from nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/PlayerDataHolder.h"
#include "engine/store/Prefs.h"
#include "foundation/Context.h"
#include "foundation/MessageMgr.h"
#include "foundation/SaveTool.h"
#include "foundation/TimerMgr.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/MergeCarMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "ui/UIPageMgr.h"

namespace {

// What a game holds right after its main page opened.
struct Snapshot {
    std::vector<std::string> roots;
    std::vector<std::string> pages;
    int timers = 0;
    std::map<std::string, int> listeners;
};

const std::vector<const char*> kKeys = {MessageKeys::RefreshOwnMoneyText, MessageKeys::RefreshDiamondText,
                                        MessageKeys::MoneyEffectPlayUpdate, MessageKeys::CombinationCar,
                                        "LeftOverProbe"};

Snapshot Take(GameHarness& game) {
    Snapshot s;
    for (const auto& r : game.Rt().Roots()) s.roots.push_back(r->Name());
    for (const auto& [name, page] : UIPageMgr::GetAllPages()) s.pages.push_back(name);
    if (TimerMgr* t = TimerMgr::Instance()) s.timers = t->ActiveCount() + t->WaitingCount();
    for (const char* k : kKeys) s.listeners[k] = MessageMgr::ListenerCount(k);
    return s;
}

class GameContextTest : public ::testing::Test {
protected:
    TempDataFolder m_folder;
};

TEST_F(GameContextTest, ASecondGameStartsFromNothingLeftByTheFirst) {
    int probeCalls = 0;
    int timerFired = 0;
    Snapshot first;
    Context* firstState = nullptr;
    {
        GameHarness game;
        firstState = &game.Game().State();
        EXPECT_EQ(Context::Current(), firstState);
        game.SavePlayerPastTutorial();
        ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
        game.StepSeconds(1);
        first = Take(game);
        // Play: buy a car, leave a listener and a timer behind on purpose.
        UIGameMain* main = UIGameMain::Instance();
        ASSERT_NE(main, nullptr);
        const int carsBefore = main->m_MergeCarMgr->GetFilledSlotCount();
        ASSERT_TRUE(game.Drive().Tap("*/btns/btnOneKeyBuy"));
        game.StepSeconds(1);
        EXPECT_EQ(main->m_MergeCarMgr->GetFilledSlotCount(), carsBefore + 1);
        MessageMgr::AddListener("LeftOverProbe", &probeCalls, "probe", [&probeCalls] { ++probeCalls; });
        ASSERT_NE(TimerMgr::Instance(), nullptr);
        TimerMgr::Instance()->AddTimer("LeftOverTimer", 2.0f, [&timerFired] { ++timerFired; });
    }
    // The first game is gone with everything it owned.
    EXPECT_EQ(Context::Current(), nullptr);
    EXPECT_TRUE(SaveTool::WaitForPendingSaves());

    GameHarness game;
    EXPECT_EQ(MessageMgr::ListenerCount("LeftOverProbe"), 0);
    EXPECT_EQ(TimerMgr::Instance(), nullptr);
    EXPECT_TRUE(UIPageMgr::GetAllPages().empty());
    EXPECT_EQ(UIGameMain::Instance(), nullptr);
    ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
    game.StepSeconds(1);
    const Snapshot second = Take(game);
    EXPECT_EQ(second.roots, first.roots);
    EXPECT_EQ(second.pages, first.pages);
    EXPECT_EQ(second.timers, first.timers);
    EXPECT_EQ(second.listeners, first.listeners);
    // The second game loaded the first one's save (the bought car) and plays on its own.
    EXPECT_FALSE(TimerMgr::Instance()->IsRunning("LeftOverTimer"));
    MessageMgr::Send("LeftOverProbe");
    game.StepSeconds(3);
    EXPECT_EQ(probeCalls, 0);
    EXPECT_EQ(timerFired, 0);
    ASSERT_TRUE(game.Drive().Tap("*/btns/btnOneKeyBuy"));
    game.StepSeconds(1);
}

TEST(ContextTest, ObjectsGoNewestFirstAndNestedContextsRestoreTheOuterOne) {
    std::vector<std::string> order;
    struct A {
        std::vector<std::string>* log = nullptr;
        ~A() {
            if (log) log->push_back("A");
        }
    };
    struct B {
        std::vector<std::string>* log = nullptr;
        ~B() {
            if (log) log->push_back("B");
        }
    };
    {
        Context outer;
        outer.Get<A>().log = &order;
        {
            Context inner;
            EXPECT_EQ(Context::Current(), &inner);
            EXPECT_EQ(Context::FindOf<A>(), nullptr);
            inner.Get<B>().log = &order;
        }
        EXPECT_EQ(Context::Current(), &outer);
        EXPECT_EQ(order, std::vector<std::string>{"B"});
        outer.Get<B>().log = &order;
        std::weak_ptr<A> weak = outer.Weak<A>();
        EXPECT_FALSE(weak.expired());
        outer.Drop<A>();
        EXPECT_TRUE(weak.expired());
        outer.Get<A>().log = &order;  // made again: now the newest
    }
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "A", "B"}));
    EXPECT_EQ(Context::Current(), nullptr);
    EXPECT_THROW(Context::Require(), std::logic_error);
}

// The start-up replays store their flags a moment later (Prefs::SaveSoon); a pause writes them
// at once.
TEST_F(GameContextTest, APauseWritesTheStoredFlagsWaitingForTheirWrite) {
    GameHarness game;
    game.SavePlayerPastTutorial();
    ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
    game.StepSeconds(20);  // the first version's attribution replays
    ASSERT_EQ(eng::Prefs::Instance().GetInt("CAR_LEVEL36"), 1);
    game.Drive().Pause();
    game.Step();
    EXPECT_FALSE(eng::Prefs::Instance().SavePending());
    eng::Prefs onDisk(m_folder.Path() / eng::Prefs::kFileName);
    ASSERT_TRUE(onDisk.Load().ok);
    for (const char* key : {"LEVEL12", "LEVEL27", "CAR_LEVEL15", "CAR_LEVEL36"})
        EXPECT_EQ(onDisk.GetInt(key), 1) << key;
}

}  // namespace
