// Tests of the HTTP client against a real server on loopback: replies and errors, what a POST
// sends, time-outs, reply size limits, frame-delayed delivery, throwing callbacks, cancel and
// shutdown, and certificate checks.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "TestServer.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

namespace {

using namespace std::chrono_literals;
using net_test::TestServer;

// Drives frames against a client: each frame sets the frame number, delivers and checks.
class FrameDriver {
public:
    // Keeps a reference, so the client has to outlive the driver.
    explicit FrameDriver(eng::HttpClient& client) : m_client(client) {}
    std::uint64_t Frame() const { return m_frame; }
    // Counting up before the number is set makes the first frame 1. Requests sent afterwards
    // belong to that frame.
    void Begin() { m_client.SetFrame(++m_frame); }
    // Returns how many requests were delivered. Those sent in the current frame are held back, so
    // a test must call Begin again before it can see their replies.
    std::size_t Deliver() { return m_client.DeliverFinished(m_frame); }
    // Runs frames until `done` holds or about 10 s of frames have passed; says which.
    template <class Pred>
    bool RunUntil(Pred done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            // Each turn opens a new frame before delivering, so whatever was sent before the call
            // is no longer from the current frame and can be delivered as soon as it has finished.
            Begin();
            Deliver();
            // Asked after delivery, so that callbacks run in this frame already count.
            if (done()) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

private:
    eng::HttpClient& m_client;
    std::uint64_t m_frame = 0;
};

// Waits (at most 10 s) until `count` finished requests wait for delivery.
bool WaitFinished(const eng::HttpClient& client, std::size_t count) {
    // Polls without starting a frame or delivering. Tests use this to reach the point where a
    // reply has come in but is still being held.
    for (int i = 0; i < 2000; ++i) {
        if (client.FinishedWaiting() >= count) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// A loopback port nothing listens on.
int DeadPort() {
    // The port is left at 0 so that the system picks a free one. getsockname then tells which, and
    // closing the socket leaves nobody listening there, so a connection is refused.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

eng::HttpRequest Get(const std::string& url) {
    // Everything but the URL stays at its default, and tests change single fields on the result.
    eng::HttpRequest r;
    r.url = url;
    return r;
}

// The order of the members matters. The driver needs the client to exist first, and since
// destruction runs backwards the client is gone before the server it talks to.
class HttpClientTest : public ::testing::Test {
protected:
    TestServer m_server;
    eng::HttpClient m_client;
    FrameDriver m_frames{m_client};
};

TEST_F(HttpClientTest, RepliesAndFailuresReachTheirCallbacks) {
    struct Case {
        std::string url;
        bool ok;
        long status;
        std::string body;
        std::string error;
    };
    // An HTTP error still hands over its status and body, with ok false. When no HTTP reply came
    // at all, the status is 0 and the body empty.
    const std::vector<Case> cases = {
        {m_server.Url("/hello"), true, 200, "hello body", ""},
        {m_server.Url("/status/404"), false, 404, "status body", "HTTP 404"},
        {m_server.Url("/status/500"), false, 500, "status body", "HTTP 500"},
        {"http://127.0.0.1:" + std::to_string(DeadPort()) + "/hello", false, 0, "", "Couldn't connect"},
        {"ftp://127.0.0.1:" + std::to_string(m_server.Port()) + "/x", false, 0, "", "Unsupported protocol"},
    };
    // An empty slot means that callback has not run yet. The vector has its full size from the
    // start, so the callbacks can write to their slots through a reference.
    std::vector<std::optional<eng::HttpResponse>> got(cases.size());
    // Opens frame 1 for the requests below; RunUntil starts with frame 2, the first in which they
    // may be delivered.
    m_frames.Begin();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // `i` is copied because the callback runs long after the loop has moved on.
        m_client.Send(Get(cases[i].url), [&got, i](const eng::HttpResponse& r) { got[i] = r; });
    }
    ASSERT_TRUE(m_frames.RunUntil(
        [&] { return std::all_of(got.begin(), got.end(), [](const auto& r) { return r.has_value(); }); }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        EXPECT_EQ(got[i]->ok, cases[i].ok);
        EXPECT_EQ(got[i]->status, cases[i].status);
        EXPECT_EQ(got[i]->body, cases[i].body);
        // Searching for an empty text succeeds in any string, so "no error" has to be compared
        // exactly.
        if (cases[i].error.empty()) {
            EXPECT_EQ(got[i]->error, "");
        } else {
            EXPECT_NE(got[i]->error.find(cases[i].error), std::string::npos) << got[i]->error;
        }
    }
}

TEST_F(HttpClientTest, RequestsSendTheirMethodHeadersBodyAndContentType) {
    struct Case {
        const char* name;
        eng::HttpRequest req;
        std::string body;
        std::string contentType;  // "" = none sent
        std::string contentLength;
    };
    // The other POST cases are copies of this one with a field or two changed. Its body is 7 bytes
    // long, which is the Content-Length expected below.
    eng::HttpRequest post;
    post.method = "POST";
    post.url = m_server.Url("/echo");
    post.headers = {{"X-Test", "abc"}};
    post.body = "{\"a\":1}";
    post.contentType = "application/json";
    eng::HttpRequest emptyPost = post;
    emptyPost.body.clear();
    emptyPost.contentType.clear();
    eng::HttpRequest bigPost = post;  // past curl's 100-continue threshold
    bigPost.body.assign(200000, 'z');
    eng::HttpRequest headerType = post;  // content type given as a plain header
    headerType.contentType.clear();
    // Written in lower case on purpose: the type has to arrive once as text/csv, whatever the
    // spelling of the name.
    headerType.headers.push_back({"content-type", "text/csv"});
    eng::HttpRequest get = Get(m_server.Url("/echo"));
    get.headers = {{"X-Test", "abc"}};

    const std::vector<Case> cases = {
        {"post", post, post.body, "application/json", "7"},
        {"empty post", emptyPost, "", "", "0"},
        {"big post", bigPost, bigPost.body, "application/json", "200000"},
        {"header content type", headerType, post.body, "text/csv", "7"},
        {"get", get, "", "", ""},
    };
    std::vector<std::optional<eng::HttpResponse>> got(cases.size());
    m_frames.Begin();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        m_client.Send(cases[i].req, [&got, i](const eng::HttpResponse& r) { got[i] = r; });
    }
    ASSERT_TRUE(m_frames.RunUntil(
        [&] { return std::all_of(got.begin(), got.end(), [](const auto& r) { return r.has_value(); }); }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(got[i]->ok) << got[i]->error;
        // The reply of /echo is a JSON object that describes the request as the server saw it, so
        // the checks below are about what was really sent.
        auto echo = nlohmann::json::parse(got[i]->body);
        const auto& headers = echo["headers"];
        EXPECT_EQ(echo["method"], cases[i].req.method);
        EXPECT_EQ(echo["body"], cases[i].body);
        EXPECT_EQ(headers.value("X-Test", "?"), "abc");
        // libcurl adds "Expect: 100-continue" to large POSTs by itself and then waits for the
        // server's go-ahead. No request may carry it, the 200000-byte one included.
        EXPECT_FALSE(headers.contains("Expect"));
        // libcurl gives a POST a form content type when none is set. The empty POST must go out
        // without one.
        if (cases[i].contentType.empty()) {
            EXPECT_FALSE(headers.contains("Content-Type") || headers.contains("content-type")) << headers;
        } else {
            // JSON keys are case-sensitive while header names are not, so both spellings are
            // looked up.
            std::string sent = headers.value("Content-Type", headers.value("content-type", ""));
            EXPECT_EQ(sent, cases[i].contentType);
        }
        // A header that was not sent reads as empty here, which is what the GET case expects.
        EXPECT_EQ(headers.value("Content-Length", ""), cases[i].contentLength);
    }
}

TEST_F(HttpClientTest, BadRequestsFailWithoutReachingTheServer) {
    struct Case {
        const char* name;
        eng::HttpRequest req;
        std::string error;
    };
    eng::HttpRequest put = Get(m_server.Url("/echo"));
    put.method = "PUT";
    eng::HttpRequest injected = Get(m_server.Url("/echo"));
    // The line break would end this header and start a second one, so the whole request has to be
    // refused rather than sent with part of the value.
    injected.headers = {{"X-Token", "a\r\nX-Injected: 1"}};
    eng::HttpRequest badName = Get(m_server.Url("/echo"));
    // A space and a colon cannot be part of a header name; the colon would move the point where
    // the value begins.
    badName.headers = {{"X Bad: x", "v"}};
    eng::HttpRequest badType = Get(m_server.Url("/echo"));
    badType.method = "POST";
    badType.contentType = "text/plain\r\nX-Injected: 1";
    const std::vector<Case> cases = {
        {"method", put, "unsupported HTTP method \"PUT\""},
        {"header value", injected, "invalid HTTP header \"X-Token\""},
        {"header name", badName, "invalid HTTP header"},
        {"content type", badType, "invalid content type"},
        {"url", Get(m_server.Url("/echo") + "\r\nX-Injected: 1"), "invalid URL"},
    };
    std::vector<std::optional<eng::HttpResponse>> got(cases.size());
    m_frames.Begin();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        m_client.Send(cases[i].req, [&got, i](const eng::HttpResponse& r) { got[i] = r; });
    }
    // Refused requests report through their callback like any other failure, so the caller needs
    // no second error path.
    ASSERT_TRUE(m_frames.RunUntil(
        [&] { return std::all_of(got.begin(), got.end(), [](const auto& r) { return r.has_value(); }); }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FALSE(got[i]->ok);
        EXPECT_NE(got[i]->error.find(cases[i].error), std::string::npos) << got[i]->error;
    }
    // All five requests are aimed at /echo, so a count of zero means that none of them got there.
    EXPECT_EQ(m_server.EchoCount(), 0);
}

TEST_F(HttpClientTest, StalledServerHitsTheTotalTimeOut) {
    // One request with its own limit, one that takes the client's default.
    m_client.SetDefaultTimeouts(5, 1);
    eng::HttpRequest own = Get(m_server.Url("/stall"));
    // Set on the request itself. The second request leaves the field alone and has to time out
    // through the client's defaults.
    own.totalTimeoutSec = 1;
    std::optional<eng::HttpResponse> a, b;
    m_frames.Begin();
    m_client.Send(own, [&](const eng::HttpResponse& r) { a = r; });
    m_client.Send(Get(m_server.Url("/stall")), [&](const eng::HttpResponse& r) { b = r; });
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_frames.RunUntil([&] { return a && b; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    // Both optionals hold a value here, since the ASSERT above ends the test otherwise.
    for (const auto& r : {*a, *b}) {
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("Timeout was reached"), std::string::npos) << r.error;
    }
}

TEST_F(HttpClientTest, DeliveryNeverHappensInTheFrameOfTheRequest) {
    std::vector<std::uint64_t> deliveredIn;
    // Lives outside the callback so that the handle made in there can still be checked in the
    // later frames.
    std::shared_ptr<eng::HttpHandle> second;
    m_frames.Begin();  // frame 1
    auto first = m_client.Send(Get(m_server.Url("/hello")), [&](const eng::HttpResponse& r) {
        EXPECT_TRUE(r.ok);
        deliveredIn.push_back(m_frames.Frame());
        // Sent from a callback during frame 2's delivery: belongs to frame 2.
        second = m_client.Send(Get(m_server.Url("/hello")),
                               [&](const eng::HttpResponse&) { deliveredIn.push_back(m_frames.Frame()); });
    });
    // The reply must already be in before Deliver is called. Otherwise the zero below could simply
    // mean that the server was slow.
    ASSERT_TRUE(WaitFinished(m_client, 1));
    EXPECT_EQ(m_frames.Deliver(), 0u);
    // Done means delivered, not received: the reply is waiting, but the callback has not run.
    EXPECT_FALSE(first->Done());
    EXPECT_TRUE(deliveredIn.empty());

    m_frames.Begin();  // frame 2
    // Just the first one counts. Its callback sends the second request while this delivery is
    // running, and that one must not join it.
    EXPECT_EQ(m_frames.Deliver(), 1u);
    EXPECT_TRUE(first->Done());
    ASSERT_TRUE(second);
    ASSERT_TRUE(WaitFinished(m_client, 1));
    // The second reply has arrived too, but it was sent in frame 2 and frame 2 is still going on.
    EXPECT_EQ(m_frames.Deliver(), 0u);
    EXPECT_FALSE(second->Done());

    m_frames.Begin();  // frame 3
    EXPECT_EQ(m_frames.Deliver(), 1u);
    EXPECT_TRUE(second->Done());
    // Each callback ran one frame after its request was sent: sent in 1 and 2, delivered in 2 and
    // 3.
    EXPECT_EQ(deliveredIn, (std::vector<std::uint64_t>{2, 3}));
}

TEST_F(HttpClientTest, FrameSourceStampsRequests) {
    std::uint64_t frame = 40;
    // The frame number now comes from this function. No frame is begun through the driver, so the
    // stamp of 40 can come from nowhere else.
    m_client.SetFrameSource([&] { return frame; });
    bool called = false;
    m_client.Send(Get(m_server.Url("/hello")), [&](const eng::HttpResponse&) { called = true; });
    ASSERT_TRUE(WaitFinished(m_client, 1));
    // Stamped 40, so delivery in frame 40 holds the request back and frame 41 lets it go.
    EXPECT_EQ(m_client.DeliverFinished(40), 0u);
    EXPECT_EQ(m_client.DeliverFinished(41), 1u);
    EXPECT_TRUE(called);
}

TEST_F(HttpClientTest, ThrowingCallbackIsLoggedAndTheOthersAreStillDelivered) {
    eng::LogCapture cap;
    std::vector<std::string> order;
    // All four requests belong to this one frame, so a single delivery later has to handle them
    // together.
    m_frames.Begin();
    m_client.Send(Get(m_server.Url("/hello?token=secret")),
                  [](const eng::HttpResponse&) { throw std::runtime_error("boom"); });
    // Waiting for each reply before sending the next fixes the order in which they finish. Without
    // it the "a", "b" order checked below would depend on timing. Nothing is delivered meanwhile,
    // so the waiting count climbs from 1 to 4.
    ASSERT_TRUE(WaitFinished(m_client, 1));
    m_client.Send(Get(m_server.Url("/hello")), [&](const eng::HttpResponse&) { order.push_back("a"); });
    ASSERT_TRUE(WaitFinished(m_client, 2));
    // An int is not a std::exception and has no message, so it takes the other path and gets the
    // "unknown exception" line.
    m_client.Send(Get(m_server.Url("/hello")), [](const eng::HttpResponse&) { throw 42; });
    ASSERT_TRUE(WaitFinished(m_client, 3));
    m_client.Send(Get(m_server.Url("/hello")), [&](const eng::HttpResponse&) { order.push_back("b"); });
    ASSERT_TRUE(WaitFinished(m_client, 4));
    m_frames.Begin();
    // The two that throw count as delivered as well.
    EXPECT_EQ(m_frames.Deliver(), 4u);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    // The logged URL ends before the query, which is why the token sent in it must not turn up in
    // the log.
    EXPECT_TRUE(cap.Contains("HTTP callback for " + m_server.Url("/hello") + " threw: boom"));
    EXPECT_TRUE(cap.Contains("threw an unknown exception"));
    EXPECT_FALSE(cap.Contains("secret"));
}

// Replies past the client's limit fail as requests with nothing of their body kept: one that
// announces more is refused before its body, one that streams more without announcing a length
// is cut off near the limit (the server stops sending long before the end of its stream).
TEST(HttpClientReplyLimit, RepliesPastTheLimitFailAndStopNearIt) {
    constexpr std::size_t kLimit = 64 * 1024;
    // 1024 times the limit, so a client that read the whole stream would stand out clearly in the
    // count of bytes sent.
    constexpr std::size_t kStreamed = 64 * 1024 * 1024;  // far more than socket buffers hold
    constexpr std::size_t kChunk = 16 * 1024;
    // The handlers write these from the server's threads while the test reads them, hence the
    // atomics. They are declared before the server so that they outlive the handlers that refer to
    // them.
    std::atomic<std::size_t> announcedSent{0};
    std::atomic<std::size_t> streamedSent{0};
    std::atomic<bool> streamEnded{false};
    auto http = std::make_unique<httplib::Server>();
    http->Get("/announced", [&](const httplib::Request&, httplib::Response& res) {
        // Announces 2 GB and has a megabyte to send.
        res.set_content_provider(std::size_t{2} << 30, "application/json",
                                 [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     // Returning false breaks the transfer off, so a client that
                                     // did wait for the announced 2 GB would not wait forever.
                                     if (offset >= std::size_t{1} << 20) return false;
                                     const std::string chunk(kChunk, ' ');
                                     // The write fails once the client has closed the connection.
                                     // Counting after it means that just the chunks it accepted
                                     // are added.
                                     if (!sink.write(chunk.data(), chunk.size())) return false;
                                     announcedSent += chunk.size();
                                     return true;
                                 });
    });
    http->Get("/streamed", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(
            "application/json",
            [&](std::size_t offset, httplib::DataSink& sink) {
                // Reached when the client read everything: done() ends the reply properly, and the
                // byte count then shows that nothing was cut off.
                if (offset >= kStreamed) {
                    sink.done();
                    return true;
                }
                const std::string chunk(kChunk, ' ');
                if (!sink.write(chunk.data(), chunk.size())) return false;
                streamedSent += chunk.size();
                return true;
            },
            [&](bool) { streamEnded = true; });
    });
    // This path and the next sit on both sides of the edge: 65536 bytes are allowed and 65537 are
    // not.
    http->Get("/exact", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(kLimit, 'x'), "text/plain");
    });
    http->Get("/oneMore", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(kLimit + 1, 'x'), "text/plain");
    });
    TestServer server(std::move(http));
    eng::HttpClient client(2);
    // Applies to the requests below that set no limit of their own.
    client.SetMaxReplyBytes(kLimit);
    FrameDriver frames(client);
    // Sends one request and runs frames until its answer is there. EXPECT is used since ASSERT
    // cannot be used in a lambda that returns a value; if no answer comes, the default response
    // goes back instead of an empty optional being read.
    auto fetch = [&](const eng::HttpRequest& req) {
        std::optional<eng::HttpResponse> got;
        frames.Begin();
        client.Send(req, [&](const eng::HttpResponse& r) { got = r; });
        EXPECT_TRUE(frames.RunUntil([&] { return got.has_value(); }));
        return got.value_or(eng::HttpResponse{});
    };
    const std::string tooLarge = "the reply is larger than the limit of " + std::to_string(kLimit) + " bytes";

    const eng::HttpResponse exact = fetch(Get(server.Url("/exact")));
    EXPECT_TRUE(exact.ok) << exact.error;
    EXPECT_EQ(exact.body.size(), kLimit);
    for (const char* path : {"/oneMore", "/announced", "/streamed"}) {
        SCOPED_TRACE(path);
        const eng::HttpResponse r = fetch(Get(server.Url(path)));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, tooLarge);
        EXPECT_TRUE(r.body.empty());
        // The status arrived before the body was refused, so it is kept although the request
        // failed.
        EXPECT_EQ(r.status, 200);
    }
    // The stream ended early: what the server got out is its socket buffers' worth past the
    // limit, not the 64 MB it had.
    for (int i = 0; i < 1000 && !streamEnded; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(streamEnded);
    // A quarter is 16 MB. That is far above the 64 KB limit, to leave room for what socket buffers
    // take in, and still far below the full stream.
    EXPECT_LT(streamedSent.load(), kStreamed / 4);
    EXPECT_LE(announcedSent.load(), std::size_t{1} << 20);

    // A request's own limit wins over the client's.
    eng::HttpRequest own = Get(server.Url("/oneMore"));
    // The request may raise the limit, so the reply that failed above now passes, or lower it, and
    // then the error names the request's number.
    own.maxReplyBytes = kLimit + 1;
    EXPECT_TRUE(fetch(own).ok);
    own.maxReplyBytes = 16;
    EXPECT_EQ(fetch(own).error, "the reply is larger than the limit of 16 bytes");
}

TEST(HttpClientCancel, CancelStopsTheTransferAndFreesTheWorker) {
    TestServer server;
    // With a single worker, a transfer that is not really stopped would block the request sent
    // after it.
    eng::HttpClient client(1);
    FrameDriver frames(client);
    bool stalledCalled = false;
    std::optional<eng::HttpResponse> after;
    frames.Begin();
    auto stalled =
        client.Send(Get(server.Url("/stall")), [&](const eng::HttpResponse&) { stalledCalled = true; });
    // Makes sure the transfer has reached the server. Cancelling earlier might catch it while
    // still queued, which is a different case.
    ASSERT_TRUE(server.WaitStalled(1));
    stalled->Cancel();
    // Cancelling finishes the handle at once, without waiting for a frame or a delivery.
    EXPECT_TRUE(stalled->Done());
    EXPECT_TRUE(stalled->Cancelled());
    // The only worker is free again long before the 30 s time-out.
    client.Send(Get(server.Url("/hello")), [&](const eng::HttpResponse& r) { after = r; });
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(frames.RunUntil([&] { return after.has_value(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(after->ok);
    // The condition never holds, so this just runs five more frames, in which a late callback for
    // the cancelled request would show up.
    frames.RunUntil([] { return false; }, 5);
    EXPECT_FALSE(stalledCalled);
}

TEST(HttpClientShutdown, ShutdownWithTransfersInFlightReturnsPromptly) {
    TestServer server;
    eng::HttpClient client(1);
    FrameDriver frames(client);
    std::vector<std::string> errors;
    // Shared by all three requests, as each of them has to fail in the same way whether it was
    // running, queued or sent too late.
    auto record = [&](const eng::HttpResponse& r) {
        EXPECT_FALSE(r.ok);
        errors.push_back(r.error);
    };
    frames.Begin();
    client.Send(Get(server.Url("/stall")), record);  // running
    client.Send(Get(server.Url("/hello")), record);  // queued behind it
    // Once the server holds the first request, the single worker is busy and the second has to be
    // in the queue.
    ASSERT_TRUE(server.WaitStalled(1));

    auto start = std::chrono::steady_clock::now();
    client.Shutdown();
    // /stall gives no answer, so a shutdown that waited for the transfer would go past this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    client.Shutdown();  // again: nothing happens

    frames.Begin();
    // Sending after the shutdown still gives a handle and a callback with an error.
    auto late = client.Send(Get(server.Url("/hello")), record);
    // The late request fails without any transfer, yet it was sent in this frame and so keeps to
    // the rule of waiting for the next one.
    EXPECT_EQ(frames.Deliver(), 2u);  // the two from the earlier frame
    frames.Begin();
    EXPECT_EQ(frames.Deliver(), 1u);
    EXPECT_TRUE(late->Done());
    EXPECT_EQ(errors, std::vector<std::string>(3, "HTTP client shut down"));
}

// A self-signed certificate for 127.0.0.1, written as PEM files.
bool WriteSelfSignedCert(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // Either call may return null, and the steps below need both objects.
    bool ok = key && cert;
    if (ok) {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now for 3600 seconds, so the refusal in the test is not about an expired
        // certificate.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same and the certificate is signed with its own key, so no
        // authority known to the client vouches for it.
        X509_set_issuer_name(cert, name);
        // X509_sign returns the size of the signature, or 0 when it fails.
        ok = X509_sign(cert, key, EVP_sha256()) > 0;
    }
    FILE* c = ok ? std::fopen(certPath.c_str(), "w") : nullptr;
    FILE* k = ok ? std::fopen(keyPath.c_str(), "w") : nullptr;
    // The null checks come first, so nothing is written unless both files opened.
    ok = c && k && PEM_write_X509(c, cert) &&
         PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    // Closing flushes the PEM text, which has to be on disk before the server loads it.
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    // Both free functions accept null, so this also cleans up after a failed allocation.
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST(HttpClientTls, UntrustedCertificateIsRefused) {
    auto dir = std::filesystem::temp_directory_path();
    std::string tag = std::to_string(getpid());
    std::string certPath = (dir / ("drift-net-cert-" + tag + ".pem")).string();
    std::string keyPath = (dir / ("drift-net-key-" + tag + ".pem")).string();
    ASSERT_TRUE(WriteSelfSignedCert(certPath, keyPath));
    {
        // The inner block ends the client and the server before the certificate files are removed.
        TestServer server(std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str()));
        // Stops here if the server did not come up; otherwise a plain connection failure would be
        // tested instead of the certificate check.
        ASSERT_GT(server.Port(), 0);
        eng::HttpClient client(1);
        FrameDriver frames(client);
        std::optional<eng::HttpResponse> got;
        frames.Begin();
        client.Send(Get(server.Url("/hello", "https")), [&](const eng::HttpResponse& r) { got = r; });
        ASSERT_TRUE(frames.RunUntil([&] { return got.has_value(); }));
        EXPECT_FALSE(got->ok);
        // The connection fails during the TLS handshake, before any HTTP is exchanged, so there is
        // no status to report.
        EXPECT_EQ(got->status, 0);
        EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
    }
    std::filesystem::remove(certPath);
    std::filesystem::remove(keyPath);
}

}  // namespace
