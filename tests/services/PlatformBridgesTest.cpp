// The platform bridges: the notification times (the slots of the next day, the quiet hours,
// hours already gone today, the month and year ends), what reaches the notifier, and the
// clipboard made once and reached once per copy.
#include <gtest/gtest.h>

#include <memory>

#include "data/PlayerDataHolder.h"
#include "engine/core/DateTime.h"
#include "engine/log/Log.h"
#include "platform/Recorders.h"
#include "services/AdSdks.h"
#include "services/ClipboardHelper.h"
#include "services/PlatformBridges.h"
#include "services/ThirdPartLocalNotifacation.h"
#include "tests/common/GameHarness.h"

namespace {

using eng::DateTime;
using N = ThirdPartLocalNotifacation;

TEST(LocalNotifications, SlotsAndQuietHoursFromATableOfTimes) {
    struct Case {
        DateTime in, slot, shifted;
    };
    const Case cases[] = {
        {{2026, 3, 10, 8, 0, 0}, {2026, 3, 10, 8, 59, 59}, {2026, 3, 10, 8, 0, 0}},
        {{2026, 3, 10, 10, 0, 0}, {2026, 3, 10, 14, 59, 59}, {2026, 3, 10, 10, 0, 0}},
        {{2026, 3, 10, 15, 0, 0}, {2026, 3, 11, 8, 59, 59}, {2026, 3, 10, 15, 0, 0}},
        {{2026, 3, 10, 8, 59, 59}, {2026, 3, 10, 14, 59, 59}, {2026, 3, 10, 8, 59, 59}},
        {{2026, 3, 10, 13, 30, 0}, {2026, 3, 10, 14, 59, 59}, {2026, 3, 10, 14, 59, 59}},
        {{2026, 3, 10, 13, 0, 0}, {2026, 3, 10, 14, 59, 59}, {2026, 3, 10, 14, 59, 59}},
        {{2026, 3, 10, 12, 59, 59}, {2026, 3, 10, 14, 59, 59}, {2026, 3, 10, 12, 59, 59}},
        {{2026, 3, 10, 14, 59, 59}, {2026, 3, 11, 8, 59, 59}, {2026, 3, 10, 14, 59, 59}},
        {{2026, 3, 10, 22, 0, 0}, {2026, 3, 11, 8, 59, 59}, {2026, 3, 11, 8, 59, 59}},
        {{2026, 3, 10, 23, 0, 0}, {2026, 3, 11, 8, 59, 59}, {2026, 3, 11, 8, 59, 59}},
        {{2026, 3, 10, 21, 59, 59}, {2026, 3, 11, 8, 59, 59}, {2026, 3, 10, 21, 59, 59}},
        // The quiet window counts from 22:00 of the time's own day: 03:00 stays.
        {{2026, 3, 10, 3, 0, 0}, {2026, 3, 10, 8, 59, 59}, {2026, 3, 10, 3, 0, 0}},
        // Month, leap-free February and year ends.
        {{2026, 1, 31, 23, 0, 0}, {2026, 2, 1, 8, 59, 59}, {2026, 2, 1, 8, 59, 59}},
        {{2026, 2, 28, 15, 0, 0}, {2026, 3, 1, 8, 59, 59}, {2026, 2, 28, 15, 0, 0}},
        {{2026, 12, 31, 23, 30, 0}, {2027, 1, 1, 8, 59, 59}, {2027, 1, 1, 8, 59, 59}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.ToString());
        EXPECT_EQ(N::NextDaySlot(c.in).ToString(), c.slot.ToString());
        EXPECT_EQ(N::ShiftOutOfQuietHours(c.in).ToString(), c.shifted.ToString());
    }
}

class PlatformBridgesTest : public ::testing::Test {
protected:
    // 2026-03-31 10:00, the last day of a month.
    GameHarness game{DateTime(2026, 3, 31, 10, 0, 0)};
    std::shared_ptr<plat::RecordingNotifier> notifier = std::make_shared<plat::RecordingNotifier>();

    void SetUp() override {
        game.LoadTables();
        AdSdks::Get().notifier = notifier;
    }
    long long LastSeconds() const {
        return notifier->Scheduled().empty() ? -1 : notifier->Scheduled().back().seconds;
    }
};

TEST_F(PlatformBridgesTest, NotificationsAreScheduledInWholeSecondsAndNeverInThePast) {
    struct Case {
        int hour;
        long long seconds;
    };
    // At 10:00: noon is 2 h away; 09:00 and 10:00 itself have gone today, so they are tomorrow's
    // (the next month's first day).
    for (const Case& c : {Case{12, 7200}, Case{9, 23 * 3600}, Case{10, 24 * 3600}, Case{0, 14 * 3600}}) {
        SCOPED_TRACE(c.hour);
        N::NotificationMessage("hour", c.hour, true);
        EXPECT_EQ(LastSeconds(), c.seconds);
    }
    EXPECT_EQ(notifier->Scheduled().back().title, "Drift");
    EXPECT_EQ(notifier->Scheduled().back().subtitle, "");
    EXPECT_TRUE(notifier->Scheduled().back().repeatDaily);

    N::NotificationMessage("soon", 90.75, false);
    EXPECT_EQ(LastSeconds(), 90);  // the fraction dropped
    EXPECT_EQ(notifier->Scheduled().back().message, "soon");
    const std::size_t before = notifier->Scheduled().size();
    N::NotificationMessage("gone", DateTime(2026, 3, 31, 9, 0, 0), false);
    N::NotificationMessage("now", -5.0, false);
    EXPECT_EQ(notifier->Scheduled().size(), before);  // nothing scheduled in the past
}

TEST_F(PlatformBridgesTest, TheTwoSchedulersPickTheirTimes) {
    // Free spins all back in the past: the next slot after 10:00, 14:59:59.
    N::ScheduleSpinFull(DateTime(2026, 3, 31, 9, 0, 0));
    EXPECT_EQ(LastSeconds(), 4 * 3600 + 59 * 60 + 59);
    EXPECT_FALSE(notifier->Scheduled().back().repeatDaily);
    EXPECT_NE(notifier->Scheduled().back().message.find("spin"), std::string::npos);
    // Back at 23:00, in the quiet hours: 08:59:59 of the next day (April 1st).
    N::ScheduleSpinFull(DateTime(2026, 3, 31, 23, 0, 0));
    EXPECT_EQ(LastSeconds(), 22 * 3600 + 59 * 60 + 59);
    // Offline earnings full: today's noon, with the earnings text for the seconds until then.
    double asked = -1;
    N::ScheduleOfflineRewardFull([&](double s) {
        asked = s;
        return std::string("1.5K");
    });
    EXPECT_DOUBLE_EQ(asked, 7200);
    EXPECT_EQ(LastSeconds(), 7200);
    EXPECT_NE(notifier->Scheduled().back().message.find("1.5K"), std::string::npos);
}

TEST_F(PlatformBridgesTest, TheClipboardIsMadeOnceAndReachedOncePerCopy) {
    auto clipboard = std::make_shared<plat::RecordingClipboard>();
    int made = 0;
    AdSdks::Get().makeClipboard = [&] {
        ++made;
        return clipboard;
    };
    ClipboardHelper::CopyText("10000001");
    ClipboardHelper::CopyText("10000001");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clipboard->Copies(), (std::vector<std::string>{"10000001", "10000001"}));
}

TEST_F(PlatformBridgesTest, TheSignInCallbackWaitsForASuccessAndTheDebugLogForItsSwitch) {
    eng::LogCapture log;
    GameCenterMgr& gc = GameCenterMgr::Instance();
    EXPECT_EQ(&gc, &GameCenterMgr::Instance());
    int first = 0, second = 0;
    gc.RunWhenAuthenticated([&] { ++first; });
    gc.RunWhenAuthenticated([&] { ++second; });  // replaces the first
    gc.HandleAuthenticated(false);
    EXPECT_EQ(second, 0);
    gc.HandleAuthenticated(true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    gc.HandleAuthenticated(true);  // cleared: not run twice
    EXPECT_EQ(second, 1);
    gc.RunWhenAuthenticated([&] { ++first; });  // signed in: at once
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(log.Contains("*** HandleAuthenticated: success = False"));
    EXPECT_TRUE(log.Contains("*** HandleAuthenticated: success = True"));

    SdkDebugLog::Instance().Log("quiet line");
    SdkDebugLog::Instance().SetDebugMode(true);
    SdkDebugLog::Instance().Log("loud line");
    EXPECT_FALSE(log.Contains("quiet line"));
    EXPECT_TRUE(log.Contains("loud line"));
}

}  // namespace
