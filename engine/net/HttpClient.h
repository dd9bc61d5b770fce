// HTTP client on a small pool of worker threads (libcurl). Requests are sent from the main
// thread; their results wait in a queue and are handed to their callbacks by DeliverFinished,
// which the frame loop calls once per frame, never in the frame the request was sent.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;         // sent with POST (an empty body is sent as an empty body)
    std::string contentType;  // sent as the Content-Type header when not empty
    // Seconds; unset takes the client's default (10 s to connect, 30 s in all at start).
    // Zero means no limit of our own.
    std::optional<double> connectTimeoutSec;
    std::optional<double> totalTimeoutSec;
    // Bytes of reply body the request takes; unset takes the client's default. A reply that
    // announces more is refused before its body comes, one that sends more is cut off there,
    // and either fails with nothing of its body kept.
    std::optional<std::size_t> maxReplyBytes;
};

struct HttpResponse {
    bool ok = false;  // false for transport errors, time-outs, cancellation, status >= 400 and
                      // replies past their size limit
    long status = 0;  // the HTTP status, 0 when no response came
    std::string body;
    std::string error;  // what went wrong, when !ok
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// The caller's view of one request.
class HttpHandle {
public:
    // True once the callback has been delivered, or once the request has been cancelled.
    bool Done() const { return m_done.load(); }
    bool Cancelled() const { return m_cancelled.load(); }
    // Stops the transfer if it is running; the callback is then never called.
    void Cancel();

private:
    friend class HttpClient;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    void* m_multi = nullptr;  // the worker's libcurl multi handle while the transfer runs
};

class HttpClient {
public:
    static constexpr std::size_t kDefaultWorkers = 4;
    // Seconds of the loop's clock after which a request to this machine counts as due for
    // WaitForDue, however long its time-out (a loopback reply takes well under a frame).
    static constexpr double kLoopbackReplySec = 0.1;
    // The reply body limit of requests that leave theirs unset, until SetMaxReplyBytes.
    static constexpr std::size_t kDefaultMaxReplyBytes = 1024 * 1024;

    explicit HttpClient(std::size_t workers = kDefaultWorkers);
    ~HttpClient();  // Shutdown(); results not yet delivered are dropped
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The game's client, made on first use.
    static HttpClient& Default();

    // Queues the request; `callback` (may be empty) runs on the thread calling DeliverFinished.
    std::shared_ptr<HttpHandle> Send(HttpRequest request, HttpCallback callback);

    // The frame the loop is in; Send stamps each request with it. The loop sets it at the
    // start of every frame (or installs a source to read it from).
    void SetFrame(std::uint64_t frame);
    void SetFrameSource(std::function<std::uint64_t()> source);

    // Hands every finished request sent before `frameNow` to its callback, in the order they
    // finished; callbacks run outside the lock. A callback that throws is logged and the rest
    // are still delivered. Returns the number of callbacks run.
    std::size_t DeliverFinished(std::uint64_t frameNow);

    // Number of finished requests waiting for delivery (diagnostics and tests).
    std::size_t FinishedWaiting() const;
    // Requests queued or running on a worker.
    std::size_t InFlight() const;

    // The clock of the loop (seconds), read when a request is sent: a request with a total
    // time-out is due on that clock once its time-out has passed there (or, for a server on
    // this machine, kLoopbackReplySec).
    void SetTimeSource(std::function<double()> source);
    // For a loop that steps faster than real time: blocks, without spinning, while a request
    // still in flight is due at or before `time` on the loop's clock, so that its reply is
    // there before the loop's clock runs past the request's time-out. Bounded by the requests'
    // own time-outs in real time (and a second's grace). Returns at once when nothing is due.
    void WaitForDue(double time);

    // Time-outs for requests that leave theirs unset (from the settings).
    void SetDefaultTimeouts(double connectSec, double totalSec);
    // The reply body limit for requests that leave theirs unset (from the settings).
    void SetMaxReplyBytes(std::size_t bytes);

    // Cancels queued and running transfers and joins the workers. Their requests, and any sent
    // afterwards, finish as failures ("HTTP client shut down") that DeliverFinished still
    // hands over. Safe to call more than once.
    void Shutdown();

    struct Job;

private:
    void WorkerMain();
    void Finish(std::shared_ptr<Job> job);
    std::uint64_t CurrentFrame();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finishedCv;         // a request left the queue or a worker
    std::deque<std::shared_ptr<Job>> m_queue;     // waiting for a worker
    std::vector<std::shared_ptr<Job>> m_running;  // on a worker now
    std::deque<std::shared_ptr<Job>> m_finished;  // waiting for delivery, oldest first
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
    std::atomic<bool> m_stopFlag{false};  // m_stopping, readable by running transfers
    std::uint64_t m_frame = 0;
    std::function<std::uint64_t()> m_frameSource;
    std::function<double()> m_timeSource;
    double m_connectTimeoutSec = 10.0;
    double m_totalTimeoutSec = 30.0;
    std::size_t m_maxReplyBytes = kDefaultMaxReplyBytes;
    std::mutex m_joinMutex;
};

}  // namespace eng
