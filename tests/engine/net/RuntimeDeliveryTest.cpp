#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestServer.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/net/RuntimeDelivery.h"

using namespace eng;

namespace {

struct Fetcher : Component {
    std::shared_ptr<HttpHandle> handle;
    std::string body;
    uint64_t deliveredFrame = 0;
    bool resumed = false;
    Routine Fetch(std::string url, HttpClient* client) {
        HttpRequest req;
        req.method = "GET";
        req.url = url;
        handle = client->Send(req, [this](const HttpResponse& r) {
            body = r.body;
            deliveredFrame = Time::FrameCount();
        });
        co_await WaitRequest(handle);
        resumed = true;
    }
};

TEST(RuntimeDeliveryTest, RoutineWaitsForARequestDeliveredInALaterFrame) {
    net_test::TestServer server;
    Runtime rt;
    HttpClient client;
    AttachHttpDelivery(rt, client);
    auto* f = GameObject::Create("F")->AddComponent<Fetcher>();
    rt.Step(kFixedFrame);
    uint64_t sentFrame = rt.GetTime().frameCount;
    f->StartRoutine(f->Fetch(server.Url("/hello"), &client));
    // Frames step much faster than a transfer: give the worker real time between frames.
    bool ok = StepUntil(
        rt,
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return f->resumed;
        },
        2500);
    ASSERT_TRUE(ok);
    EXPECT_EQ(f->body, "hello body");
    EXPECT_GT(f->deliveredFrame, sentFrame);
}

// A reply that takes 150 ms of real time. A headless loop steps on while the request is young
// and waits for it once the runtime's clock would carry it past its loopback allowance; a loop
// paced by a display never waits.
TEST(RuntimeDeliveryTest, HeadlessLoopWaitsForALoopbackReplyOnlyOnceItIsDue) {
    net_test::TestServer server;
    const int dueFrames = int(HttpClient::kLoopbackReplySec * 60.0 + 0.5);
    for (bool paced : {false, true}) {
        SCOPED_TRACE(paced ? "paced by a display" : "headless");
        Runtime rt;
        rt.SetPacedByDisplay(paced);
        HttpClient client;
        AttachHttpDelivery(rt, client);
        auto* f = GameObject::Create("F")->AddComponent<Fetcher>();
        rt.Step(kFixedFrame);
        const uint64_t sentFrame = rt.GetTime().frameCount;
        f->StartRoutine(f->Fetch(server.Url("/slow"), &client));
        if (paced) {
            for (int i = 0; i < 3 * dueFrames; ++i) rt.Step(kFixedFrame);
            EXPECT_FALSE(f->resumed);
            client.Shutdown();
            continue;
        }
        ASSERT_TRUE(StepUntil(
            rt, [&] { return f->resumed; }, 600));
        EXPECT_EQ(f->body, "slow body");
        EXPECT_GE(f->deliveredFrame, sentFrame + uint64_t(dueFrames) - 1);  // no wait while young
        EXPECT_LE(f->deliveredFrame, sentFrame + uint64_t(dueFrames) + 1);
    }
}

}  // namespace
