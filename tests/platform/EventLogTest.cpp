// The event file of the desktop analytics and attribution stand-ins: one JSON object a line with
// the injected clock's time, appended across instances, no key in it, whole lines only when the
// disk refuses a line, and a failure to write logged once.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "platform/DesktopAnalytics.h"
#include "platform/DesktopAttribution.h"
#include "platform/DesktopClipboard.h"
#include "platform/DesktopNotifier.h"
#include "platform/EventLog.h"
#include "tests/common/SourceTree.h"
#include "tests/common/TempDataFolder.h"

namespace plat {
namespace {

using nlohmann::json;

class EventLogTest : public ::testing::Test {
protected:
    EventLogTest() : clock(std::make_shared<eng::ManualClock>(eng::DateTime(2026, 3, 4, 5, 6, 7))) {
        rt.SetClock(clock);
    }

    std::vector<json> Events() {
        std::vector<json> out;
        std::istringstream in(testdata::ReadFile(folder.Path() / EventLog::kFileName));
        std::string line;
        while (std::getline(in, line)) {
            // The last argument makes the parser return a discarded value instead of throwing.
            // Such a line fails the test but is still added, so counts and indexes keep matching
            // the lines of the file.
            json j = json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
            out.push_back(j);
        }
        return out;
    }

    TempDataFolder folder;
    eng::Runtime rt;
    std::shared_ptr<eng::ManualClock> clock;
};

// The headless stand-ins of the clipboard and the local notifications write what they are given.
TEST_F(EventLogTest, TheClipboardAndNotificationStandInsWriteTheirLines) {
    auto log = std::make_shared<EventLog>(rt);
    DesktopClipboard clipboard(log);
    EXPECT_TRUE(clipboard.CopyText("10000001"));
    EXPECT_EQ(clipboard.Text(), "10000001");
    DesktopNotifier(log).ShowNotification({"Drift", "", "Your free spins are full.", 3600, false});
    // Gives up only the test's own handle. The clipboard is still alive when the file is read, so
    // its line must not wait for its destruction.
    log.reset();
    const std::vector<json> events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["channel"], "clipboard");
    EXPECT_EQ(events[0]["params"]["text"], "10000001");
    EXPECT_EQ(events[1]["channel"], "notification");
    EXPECT_EQ(events[1]["name"], "scheduled");
    EXPECT_EQ(events[1]["params"]["seconds"], 3600);
    EXPECT_EQ(events[1]["params"]["message"], "Your free spins are full.");
    EXPECT_EQ(events[1]["params"]["repeatDaily"], false);
}

TEST_F(EventLogTest, AnalyticsAndAttributionWriteOneObjectALineAppendedAcrossInstancesWithoutKeys) {
    eng::LogCapture captured;
    {
        EventLog log(rt);  // the data folder
        DesktopAnalytics analytics(log);
        DesktopAttribution attribution(log);
        analytics.Initialize({"game-key-123", "secret-456"});
        analytics.AdEvent(AdAction::Show, AdKind::Rewarded, "StandIn", "unit-r");
        // 61 seconds move both fields: 05:06:07 becomes 05:07:08.
        clock->Advance(61);
        analytics.ProgressionEvent(ProgressionStatus::Complete, "LevelUp", "Level12", {{"coins", 40}});
        attribution.Start("dev-key-789", "8626937743", "AttributionCallbacks");
        EXPECT_TRUE(attribution.Started());
    }
    // A second log on the same file, its folder now given outright. It must append: four lines
    // from the first log and one from this.
    EventLog again(rt, folder.Path());
    DesktopAttribution attribution(again);
    // This attribution was never started, yet its event is written all the same.
    attribution.SendEvent("af_purchase", {{"af_revenue", "0.99"}, {"af_currency", "USD"}});

    const std::vector<json> events = Events();
    ASSERT_EQ(events.size(), 5u);
    // Whole objects are compared, so an extra field fails as well as a missing one. The empty
    // params of init show that the keys were left out, and the revenue stays a string while coins
    // is a number.
    const json expected[] = {
        {{"time", "2026-03-04T05:06:07"},
         {"channel", "analytics"},
         {"name", "init"},
         {"params", json::object()}},
        {{"time", "2026-03-04T05:06:07"},
         {"channel", "analytics"},
         {"name", "ad"},
         {"params", {{"action", "Show"}, {"kind", "Rewarded"}, {"network", "StandIn"}, {"unit", "unit-r"}}}},
        {{"time", "2026-03-04T05:07:08"},
         {"channel", "analytics"},
         {"name", "progression"},
         {"params",
          {{"status", "Complete"}, {"part1", "LevelUp"}, {"part2", "Level12"}, {"fields", {{"coins", 40}}}}}},
        {{"time", "2026-03-04T05:07:08"},
         {"channel", "attribution"},
         {"name", "start"},
         {"params", {{"appId", "8626937743"}}}},
        {{"time", "2026-03-04T05:07:08"},
         {"channel", "attribution"},
         {"name", "af_purchase"},
         {"params", {{"af_revenue", "0.99"}, {"af_currency", "USD"}}}},
    };
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i], expected[i]) << "line " << i;

    // Searches the raw text, so a key would be found in any field of any line.
    const std::string text = testdata::ReadFile(again.File());
    for (const char* key : {"game-key-123", "secret-456", "dev-key-789"}) {
        EXPECT_EQ(text.find(key), std::string::npos) << key;
        EXPECT_EQ(captured.Count(key), 0u) << key;
    }
    // Three analytics calls and two attribution calls, matching the five lines in the file.
    EXPECT_EQ(captured.Count("analytics: "), 3u) << "a log line per call";
    EXPECT_EQ(captured.Count("attribution: "), 2u);
}

TEST_F(EventLogTest, TextThatIsNotUtf8IsWrittenReplacedInsteadOfThrowing) {
    EventLog log(rt);
    // The byte ff is never valid in UTF-8, and c3 needs a continuation byte that 28 is not. The
    // JSON library throws on such text by default when it writes it out.
    EXPECT_TRUE(log.Write("analytics", "ad\xff", {{"unit", std::string("a\xc3\x28", 3)}}));
    const std::vector<json> events = Events();
    ASSERT_EQ(events.size(), 1u);
    // The three bytes are U+FFFD, the replacement character, standing in for the single bad byte.
    EXPECT_EQ(events[0]["name"], "ad\xEF\xBF\xBD");
}

TEST_F(EventLogTest, AFailureToWriteIsLoggedOnceAndNeverThrows) {
    eng::LogCapture captured;
    // The folder does not exist and is not created, so all three writes below fail, yet only one
    // message may be logged.
    EventLog log(rt, folder.Path() / "missing" / "folder");
    DesktopAnalytics analytics(log);
    analytics.Initialize({});
    analytics.AdEvent(AdAction::Click, AdKind::Banner, "n", "u");
    EXPECT_FALSE(log.Write("analytics", "x", json::object()));
    EXPECT_EQ(captured.Count("event log: cannot write"), 1u);
}

TEST_F(EventLogTest, ALineTheFileSystemCutsShortIsTakenBackWhole) {
    EventLog log(rt);
    ASSERT_TRUE(log.Write("analytics", "first", json::object()));
    const auto size = std::filesystem::file_size(log.File());

    // A file-size limit a little past the first line: the next line fits only in part.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
    // without privileges.
    rlimit small = old;
    small.rlim_cur = rlim_t(size + 20);
    // Going past this limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write comes up short or fails instead.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, so that the limit is lifted again before the test
    // framework may have to write output of its own.
    const bool written =
        log.Write("analytics", "second, far too long to fit in twenty bytes", json::object());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    // The part that did fit, up to 20 bytes, must be gone again.
    EXPECT_EQ(std::filesystem::file_size(log.File()), size);
    EXPECT_TRUE(log.Write("analytics", "third", json::object()));
    const std::vector<json> events = Events();
    // Had a fragment been left behind, the third line would be glued to it and would not parse.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "third");
}

}  // namespace
}  // namespace plat
