// The web view's event queue, the message links of registered schemes, the origin check's
// helper and the address redaction that keeps the web token and the device id out of logs; the
// desktop view fetching a page's links from a server on loopback.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "platform/WebView.h"

namespace plat {
namespace {

TEST(WebViewTest, RedactedUrlHidesTokenAndDeviceId) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"https://p.test/game_channel/x?token=abc+/=", "https://p.test/game_channel/x?token=<redacted>"},
        {"https://p.test/a?device_id=42&x=1", "https://p.test/a?device_id=<redacted>&x=1"},
        {"https://p.test/a?x=1&TOKEN=s#f", "https://p.test/a?x=1&TOKEN=<redacted>#f"},
        {"https://p.test/a", "https://p.test/a"},
        {"https://p.test/a?tokenx=1&flag", "https://p.test/a?tokenx=1&flag"},
    };
    for (const Case& c : cases) EXPECT_EQ(RedactedUrl(c.in), c.out) << c.in;
}

TEST(WebViewTest, ParsesMessageLinksAndOrigins) {
    WebMessage m;
    std::string scheme;
    ASSERT_TRUE(ParseWebMessage("uniwebview://get-gem?token=a=b&x&y=", m, &scheme));
    EXPECT_EQ(scheme, "uniwebview");
    EXPECT_EQ(m.path, "get-gem");
    EXPECT_EQ(m.args.at("token"), "a=b");  // only the first '=' splits
    EXPECT_EQ(m.args.at("x"), "");
    EXPECT_EQ(m.args.at("y"), "");
    EXPECT_FALSE(ParseWebMessage("no-scheme", m));

    EXPECT_EQ(UrlOrigin("HTTP://127.0.0.1:8080/game?x=1"), "http://127.0.0.1:8080");
    EXPECT_EQ(UrlOrigin("https://p.test"), "https://p.test");
    EXPECT_EQ(UrlOrigin("https://p.test@evil.test/"), "");  // credentials hide the real host
    EXPECT_EQ(UrlOrigin("about:blank"), "");
}

TEST(WebViewTest, EventsWaitForPumpAndFollowRegisteredSchemes) {
    ScriptedWebViewFactory factory;
    auto view = factory.Create();
    auto* sv = factory.made.at(0);
    std::vector<std::string> seen;
    view->SetEvents({[&](const std::string& u) { seen.push_back("start " + u); },
                     [&](const std::string& u) { seen.push_back("done " + u); },
                     [&](const std::string& e) { seen.push_back("fail " + e); },
                     [&](const WebMessage& m) { seen.push_back("msg " + m.path); },
                     [&] {
                         seen.push_back("close");
                         view->ClearEvents();  // a handler may drop the handlers
                         sv->Fail("late");     // queued by a handler: waits for the next pump
                         return true;
                     }});
    view->AddUrlScheme("byted");
    view->Load("https://p.test/a");
    sv->Finish();
    sv->Follow("byted://close_webview");
    sv->Follow("https://p.test/b");
    sv->AskToClose();
    EXPECT_TRUE(seen.empty());
    view->Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"start https://p.test/a", "done https://p.test/a",
                                              "msg close_webview", "start https://p.test/b", "close"}));
    EXPECT_EQ(view->Url(), "https://p.test/b");
    view->Pump();  // the late failure finds no handler
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(sv->loads.size(), 2u);
}

TEST(WebViewTest, DesktopStandInWithoutAClientReportsTheLoadAsFailed) {
    DesktopWebViewFactory factory;
    auto view = factory.Create();
    std::string failed;
    int started = 0;
    WebViewEvents e;
    e.started = [&](const std::string&) { ++started; };
    e.failed = [&](const std::string& err) { failed = err; };
    view->SetEvents(e);
    view->Load("https://p.test/x?device_id=1");
    view->Pump();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(failed, "no web engine on this platform");
}

// The desktop view against a page server on loopback: the reply's links of registered schemes
// arrive in order as messages (others are left alone, "+" and "=" kept), an HTTP error is a
// failed load, a new load drops the fetch still out, and a view gone before its reply is safe.
TEST(WebViewTest, DesktopViewFetchesThePagesLinks) {
    httplib::Server pages;
    pages.Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "uniwebview://get-gem?token=a+b/c==\n\nhttps://elsewhere.test/x\r\nbyted://close_webview\n"
            "uniwebview://close_webview",
            "text/plain");
    });
    pages.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    const int port = pages.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { pages.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    eng::HttpClient http(1);
    std::uint64_t frame = 1;
    DesktopWebViewFactory factory(&http);
    std::vector<std::string> seen;
    WebViewEvents e;
    e.started = [&](const std::string& u) { seen.push_back("start " + u.substr(base.size())); };
    e.finished = [&](const std::string& u) { seen.push_back("done " + u.substr(base.size())); };
    e.failed = [&](const std::string& err) { seen.push_back("fail " + err); };
    e.message = [&](const WebMessage& m) {
        seen.push_back("msg " + m.path + (m.args.count("token") ? " " + m.args.at("token") : ""));
    };
    // Runs frames until `n` events have come (or two seconds have passed).
    const auto until = [&](WebView& view, std::size_t n) {
        for (int i = 0; i < 400 && seen.size() < n; ++i) {
            http.SetFrame(frame);
            http.DeliverFinished(++frame);
            view.Pump();
            if (seen.size() < n) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };

    auto view = factory.Create();
    view->SetEvents(e);
    view->Load(base + "/page");
    until(*view, 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"start /page", "done /page",
                                              "msg get-gem a+b/c==", "msg close_webview"}));
    seen.clear();
    view->AddUrlScheme("byted");
    view->Load(base + "/broken");
    view->Load(base + "/page");  // the first fetch is dropped
    until(*view, 6);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"start /broken", "start /page", "done /page",
                                        "msg get-gem a+b/c==", "msg close_webview", "msg close_webview"}));
    seen.clear();
    view->Load(base + "/broken");
    until(*view, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"start /broken", "fail HTTP 500"}));

    view->Load(base + "/page");
    view.reset();  // its reply finds no view
    for (int i = 0; i < 20; ++i) {
        http.SetFrame(frame);
        http.DeliverFinished(++frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    http.Shutdown();
    pages.stop();
    serving.join();
}

}  // namespace
}  // namespace plat
