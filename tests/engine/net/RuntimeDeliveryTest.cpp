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

}  // namespace
