// The HTTP request queue against a loopback server: delivery in a later frame on the main
// thread, failures, pooling, header mapping, throwing callbacks and cancellation at quit.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "foundation/Context.h"
#include "services/HttpTool.h"
#include "services/ServerSettings.h"
#include "tests/services/LoopbackServer.h"

namespace {

using services_test::LoopbackServer;
using services_test::PumpUntil;
using services_test::RefusedPort;

// Posts real HTTP requests through the queue and steps a runtime with PumpUntil until the
// callbacks have run, since answers are handed out from a frame and not from the transfer itself.
// SetUp resets the queue, sets short timeouts and then gives the queue a raw pointer to a client
// that the fixture owns. TearDown resets the queue first, while that client still exists, and only
// then clears the runtime and shuts the client down. Callbacks write into locals of the test by
// reference, so a test must wait for its answers, or cancel them, before it returns.
class HttpToolTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the server, the runtime and the client below.
    Context m_ctx;  // the test's own game state, gone with the test
    void SetUp() override {
        HttpTool::ResetForTests();
        ServerSettings s;
        s.connectTimeoutSec = 2;
        s.totalTimeoutSec = 5;
        ServerSettings::SetCurrent(s);
        client = std::make_unique<eng::HttpClient>(2);
        HttpTool::SetClient(client.get());
        tool = HttpTool::GetInstance();
    }
    void TearDown() override {
        HttpTool::ResetForTests();
        rt.Clear();
        client->Shutdown();
        ServerSettings::SetCurrent({});
    }

    std::unique_ptr<eng::HttpClient> client;
    eng::Runtime rt;
    LoopbackServer server;
    HttpTool* tool = nullptr;
};

// Two slots instead of one flag, so a test can tell which callback ran. Done() looks at presence
// and not content: an empty reply still counts.
struct Outcome {
    std::optional<std::string> success;
    std::optional<std::string> failure;
    bool Done() const { return success || failure; }
};

// The returned callback keeps a reference to the slot, which must outlive the request. A second
// call would overwrite the first text.
HttpTool::TextCallback Into(std::optional<std::string>& slot) {
    return [&slot](const std::string& text) { slot = text; };
}

TEST_F(HttpToolTest, SixRequestsInOneFrameGrowThePoolToSix) {
    EXPECT_EQ(tool->PoolCount(), 5u);
    int delivered = 0;
    for (int i = 0; i < 6; ++i)
        tool->Post(server.Url("/echo"), "{}", [&](const std::string&) { ++delivered; }, {});
    // The pool starts with 5 records; six posts take those and one more, and none returns before a
    // frame has run.
    EXPECT_EQ(tool->PoolCount(), 0u);
    ASSERT_TRUE(PumpUntil(rt, [&] { return delivered == 6; }));
    EXPECT_EQ(tool->PoolCount(), 6u);
    EXPECT_EQ(tool->InFlightCount(), 0u);
}

TEST_F(HttpToolTest, ReplyComesInALaterFrameOnTheMainThread) {
    Outcome out;
    const auto mainThread = std::this_thread::get_id();
    // A default-constructed id equals that of no running thread, so the comparison below cannot
    // pass if the callback never set it.
    std::thread::id calledOn;
    tool->Post(
        server.Url("/echo"), R"({"a":1})",
        [&](const std::string& body) {
            calledOn = std::this_thread::get_id();
            out.success = body;
        },
        Into(out.failure));
    // Even a finished transfer waits for a later frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // No frame has been stepped since the Post, so this must hold even though the pause gave the
    // transfer time to finish.
    EXPECT_FALSE(out.Done());
    ASSERT_TRUE(PumpUntil(rt, [&] { return out.Done(); }));
    ASSERT_TRUE(out.success);
    EXPECT_EQ(calledOn, mainThread);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "POST");
    EXPECT_EQ(server.Requests()[0].body, R"({"a":1})");
}

TEST_F(HttpToolTest, ErrorStatusesAndUnreachableHostsTakeTheFailureCallback) {
    server.SetResponder([](const httplib::Request& req, httplib::Response& res) {
        res.status = req.path == "/404" ? 404 : 500;
        res.set_content("nope", "text/plain");
    });
    // Lives outside the loop so that the port stays bound, and refused, until the last URL has
    // been tried.
    RefusedPort dead;
    ASSERT_GT(dead.Port(), 0);
    for (const std::string& url :
         {server.Url("/404"), server.Url("/500"), "http://127.0.0.1:" + std::to_string(dead.Port()) + "/x"}) {
        SCOPED_TRACE(url);
        // Fresh for each URL; a failure left from the round before would satisfy Done() at once.
        Outcome out;
        tool->Post(url, "{}", Into(out.success), Into(out.failure));
        ASSERT_TRUE(PumpUntil(rt, [&] { return out.Done(); }));
        EXPECT_FALSE(out.success);
        ASSERT_TRUE(out.failure);
        EXPECT_FALSE(out.failure->empty());
    }
}

TEST_F(HttpToolTest, HeadersMapOntoTheRequestAndAnEmptyBodySendsNone) {
    Outcome out;
    tool->Post(server.Url("/h"), "", Into(out.success), Into(out.failure),
               {{"Content-Type", "application/json"},
                {"UserAgent", "drift-test"},
                {"Accept", "text/plain"},
                {"X-Extra", "1"}});
    ASSERT_TRUE(PumpUntil(rt, [&] { return out.Done(); }));
    ASSERT_TRUE(out.success);
    // Requests() returns a temporary copy, so the record is copied out of it rather than referred
    // to.
    auto r = server.Requests().at(0);
    EXPECT_EQ(r.body, "");
    auto header = [&](const char* name) {
        auto it = r.headers.find(name);
        return it == r.headers.end() ? std::string("<none>") : it->second;
    };
    EXPECT_EQ(header("Content-Type"), "application/json");
    // Posted under the key "UserAgent", without the hyphen; the other three arrive under the names
    // they were posted with.
    EXPECT_EQ(header("User-Agent"), "drift-test");
    EXPECT_EQ(header("Accept"), "text/plain");
    EXPECT_EQ(header("X-Extra"), "1");
}

TEST_F(HttpToolTest, MissingCallbackIsSkippedAndTheRecordReturns) {
    Outcome out;
    tool->Post(server.Url("/a"), "{}", nullptr, nullptr);
    tool->Post(server.Url("/b"), "{}", Into(out.success), Into(out.failure));
    // Done() speaks only for the second request. The first has no callback to observe, so the two
    // counts at zero show that it has ended too.
    ASSERT_TRUE(
        PumpUntil(rt, [&] { return out.Done() && tool->InFlightCount() == 0 && tool->WaitingCount() == 0; }));
    EXPECT_EQ(tool->PoolCount(), 5u);
}

TEST_F(HttpToolTest, ThrowingCallbackIsLoggedAndTheRestAreStillDelivered) {
    eng::LogCapture log;
    int after = 0;
    tool->Post(server.Url("/a"), "{}", [](const std::string&) { throw std::runtime_error("boom"); }, {});
    tool->Post(server.Url("/b"), "{}", [&](const std::string&) { ++after; }, {});
    tool->Post(server.Url("/c"), "{}", [&](const std::string&) { ++after; }, {});
    // The three answers may arrive in any order: wait for the throwing one as well.
    const char* logged = "HttpTool: a request callback threw: boom";
    // Not an ASSERT, so that on a timeout the two checks below still tell which half was missing.
    EXPECT_TRUE(PumpUntil(rt, [&] { return after == 2 && log.Contains(logged); }));
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(log.Contains(logged));
    // A throw must not cost the pool a record: all three come back, which makes 5 again.
    ASSERT_TRUE(PumpUntil(rt, [&] { return tool->PoolCount() == 5u; }));
}

TEST_F(HttpToolTest, CallbacksRunOutsideTheQueueLockAndMayPostAgain) {
    bool lockFree = false;
    std::optional<std::string> second;
    tool->Post(server.Url("/first"), "{}",
               [&](const std::string&) {
                   lockFree = tool->LockObj().try_lock();
                   if (lockFree) tool->LockObj().unlock();
                   // The nested callback refers to a local of the test, not of the outer callback,
                   // so it stays valid after the outer one has returned.
                   tool->Post(server.Url("/second"), "{}", [&](const std::string& reply) { second = reply; },
                              {});
               },
               {});
    ASSERT_TRUE(PumpUntil(rt, [&] { return second.has_value(); }));
    EXPECT_TRUE(lockFree);
}

TEST_F(HttpToolTest, QuitCancelsRequestsInFlightAndJoinsTheWorkers) {
    // The stalled handler may still be waking up on the server's thread after the test body has
    // returned, so what it touches is shared rather than local.
    struct Gate {
        std::mutex m;
        std::condition_variable cv;
        bool release = false;
        std::atomic<int> arrived{0};
    };
    auto gate = std::make_shared<Gate>();
    server.SetResponder([gate](const httplib::Request&, httplib::Response& res) {
        // Counted before blocking, so a count of 1 means that the request is inside the handler
        // and not merely queued.
        ++gate->arrived;
        std::unique_lock lock(gate->m);
        // The predicate also covers a release that comes before the wait. The limit lets the
        // server's thread end even if a failed ASSERT skips the release.
        gate->cv.wait_for(lock, std::chrono::seconds(10), [&] { return gate->release; });
        res.set_content("late", "text/plain");
    });
    Outcome out;
    tool->Post(server.Url("/stall"), "{}", Into(out.success), Into(out.failure));
    ASSERT_TRUE(PumpUntil(rt, [&] { return gate->arrived.load() == 1; }));
    const auto start = std::chrono::steady_clock::now();
    rt.SendQuit();
    // 3 s is less than both the 5 s total timeout and the 10 s stall, so a quit that sat out
    // either one would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(tool->InFlightCount(), 0u);
    // Ten more frames give a cancelled request the chance to deliver; neither callback may run.
    for (int i = 0; i < 10; ++i) rt.Step(1.0f / 60.0f);
    EXPECT_FALSE(out.Done());
    {
        // Set under the mutex, so the handler cannot miss the change between testing the flag and
        // going to sleep.
        std::lock_guard lock(gate->m);
        gate->release = true;
    }
    gate->cv.notify_all();
}

}  // namespace
