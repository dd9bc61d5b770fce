// The HTTP client's workers. Each worker owns one libcurl easy handle (reused, so connections
// are kept alive) inside its own multi handle: the multi lets Cancel() and Shutdown() wake a
// transfer that is waiting on a silent server at once instead of at curl's next progress tick.
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

#include "engine/log/Log.h"

namespace eng {

// One request on its way through the client: Send fills it, a worker writes `response`, and
// DeliverFinished hands that to `callback`. It is held by shared_ptr because the queue lists, the
// worker and Shutdown can refer to it at the same time.
struct HttpClient::Job {
    HttpRequest request;
    HttpCallback callback;
    std::shared_ptr<HttpHandle> handle;
    // Frame stamp taken in Send; DeliverFinished holds the job back until it is called with a
    // larger frame number.
    std::uint64_t sentFrame = 0;
    // When the loop's clock passes `due`, the request has outlived its time-out there; the
    // wait for it ends at `waitLimit` in real time whatever happens.
    double due = std::numeric_limits<double>::infinity();
    // Set only together with a finite `due`. With `due` left at infinity WaitForDue skips the job
    // and does not look at this.
    std::chrono::steady_clock::time_point waitLimit;
    HttpResponse response;
};

namespace {

constexpr const char* kShutDownError = "HTTP client shut down";
constexpr int kPollMs = 1000;  // a wake-up comes sooner on cancel and shutdown

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// The function-local static makes the global initialisation run once, even when several clients
// are constructed at the same time.
void InitCurlOnce() {
    static CurlGlobal global;
}

// Converts seconds to curl's whole milliseconds. A tiny positive limit must not round down to 0,
// which stands for no limit: 0.0004 s rounds to 0 ms and is raised to 1.
long ToMs(double sec) {
    if (!(sec > 0)) return 0;  // no limit (also for NaN)
    return std::max(1L, static_cast<long>(std::llround(std::min(sec, 1e9) * 1000.0)));
}

bool HasLineBreakOrNul(const std::string& s) {
    // The length 3 is given explicitly because the set itself contains a NUL; without it the
    // string would end after "\r\n" and NULs would go unnoticed.
    return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// Accepts visible ASCII except the colon, which separates name from value. Spaces, control
// characters and bytes from 127 up are refused, as is an empty name.
bool ValidHeaderName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return c > 32 && c < 127 && c != ':'; });
}

bool EqualsIgnoreCase(const std::string& a, const char* b) {
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The URL without query or fragment, for log lines (queries may carry tokens).
std::string UrlForLog(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

// A server on this machine ("127.x.x.x", "localhost", "[::1]"), from the URL's host.
bool IsLoopbackUrl(const std::string& url) {
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    std::size_t at = url.find('@', start);
    const std::size_t end0 = url.find_first_of("/?#", start);
    // An '@' counts as the end of user information only when it comes before the first '/', '?' or
    // '#'; later ones belong to the path or query.
    if (at != std::string::npos && (end0 == std::string::npos || at < end0)) start = at + 1;
    const std::size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Tested before the cut at ':' below, since the IPv6 form contains colons itself.
    if (host.rfind("[::1]", 0) == 0) return true;
    host = host.substr(0, host.find(':'));
    if (EqualsIgnoreCase(host, "localhost")) return true;
    // The prefix is not enough: "127.0.0.1.example.com" is an ordinary host name, and the loop
    // below rejects it at its first letter.
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char ch : host) {
        if (ch == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(ch)))
            return false;
    }
    return dots == 3;
}

// The reply body as it comes, up to the request's limit: past it the transfer stops (a short
// count makes curl end it with a write error).
struct BodySink {
    std::string* body;
    std::size_t limit;
    bool overLimit = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    // The subtraction cannot wrap, because the body never grows past the limit. With a limit of 10
    // and 8 bytes held, a chunk of 2 is taken, while a chunk of 3 is refused whole.
    if (n > sink->limit - sink->body->size()) {
        // Recorded so that Perform can tell this stop from other write errors and report the limit
        // instead.
        sink->overLimit = true;
        return 0;
    }
    sink->body->append(data, n);
    return n;
}

struct TransferFlags {
    const HttpHandle* handle;
    const std::atomic<bool>* stopping;
    // Two reasons to stop, read from atomics because they are set on other threads: this one
    // request was cancelled, or the whole client is shutting down.
    bool Abort() const { return handle->Cancelled() || stopping->load(); }
};

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK, which Perform
    // treats like an abort seen in its own loop.
    return static_cast<TransferFlags*>(user)->Abort() ? 1 : 0;
}

// Runs one request on the worker's handles and fills job.response.
void Perform(HttpClient::Job& job, CURLM* multi, CURL* easy, const std::atomic<bool>& stopping) {
    const HttpRequest& req = job.request;
    HttpResponse& resp = job.response;
    resp = {};

    const bool post = req.method == "POST";
    if (!post && req.method != "GET") {
        resp.error = "unsupported HTTP method \"" + req.method + "\"";
        return;
    }
    // Checked before use because the URL is passed as a C string and headers are written as lines:
    // a NUL would cut the text short, and a line break could start another header.
    if (HasLineBreakOrNul(req.url)) {
        resp.error = "invalid URL";
        return;
    }
    if (HasLineBreakOrNul(req.contentType)) {
        resp.error = "invalid content type";
        return;
    }
    bool contentTypeGiven = !req.contentType.empty();
    for (const auto& [name, value] : req.headers) {
        if (!ValidHeaderName(name) || HasLineBreakOrNul(value)) {
            resp.error = "invalid HTTP header \"" + name + "\"";
            return;
        }
        if (EqualsIgnoreCase(name, "Content-Type")) contentTypeGiven = true;
    }

    // The handle is reused, so options of the previous request must go, including pointers to that
    // call's local variables. Live connections survive the reset.
    curl_easy_reset(easy);
    char errorText[CURL_ERROR_SIZE] = {0};
    TransferFlags flags{job.handle.get(), &stopping};
    BodySink sink{&resp.body, *req.maxReplyBytes};
    // curl does not copy this list, so it must stay allocated until the transfer is over.
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip
    if (!req.contentType.empty())
        headers = curl_slist_append(headers, ("Content-Type: " + req.contentType).c_str());
    // curl adds a form content type to every POST; without one from the caller send none.
    if (post && !contentTypeGiven) headers = curl_slist_append(headers, "Content-Type:");
    for (const auto& [name, value] : req.headers) {
        // "Name;" is curl's way of sending a header with an empty value.
        headers = curl_slist_append(headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }

    curl_easy_setopt(easy, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for time-outs, which do not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    // A size announced past the limit ends the transfer before the body (0 would mean no limit
    // to curl; the write callback refuses every byte then).
    if (sink.limit > 0 && sink.limit < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &flags);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ToMs(*req.connectTimeoutSec));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ToMs(*req.totalTimeoutSec));
    if (post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets a body contain NUL bytes; without it curl would measure the data
        // with strlen.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
        // curl keeps this pointer without copying the data. The body belongs to the job, which the
        // worker holds until Perform has returned.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, req.body.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    CURLcode result = CURLE_OK;
    bool aborted = false;
    curl_multi_add_handle(multi, easy);
    for (;;) {
        int running = 0;
        CURLMcode mc = curl_multi_perform(multi, &running);
        if (mc != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            // Written into curl's error buffer so that the common failure branch below adds it to
            // the message.
            std::snprintf(errorText, sizeof errorText, "%s", curl_multi_strerror(mc));
            break;
        }
        // No transfer is running any more, so the outcome is in the multi's message queue; it is
        // read there because curl_multi_perform reports only errors of the multi itself.
        if (running == 0) {
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg == CURLMSG_DONE) result = msg->data.result;
            }
            break;
        }
        // Checked after each perform and before sleeping. This also catches a cancel or shutdown
        // that came before the worker had published its multi handle and so could wake nobody.
        if (flags.Abort()) {
            aborted = true;
            break;
        }
        // Sleeps until there is socket activity, a curl timer, a wake-up or the end of kPollMs. A
        // wake-up sent just before this call is not lost: curl makes the next poll return at once.
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    if (result == CURLE_ABORTED_BY_CALLBACK) aborted = true;
    // Read whatever the outcome, so a failed response may still carry a status, such as 200 for a
    // reply that broke the size limit.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &resp.status);
    // The easy handle leaves the multi before its header list is freed. The multi itself lives on
    // with the worker and keeps connections for later requests.
    curl_multi_remove_handle(multi, easy);
    curl_slist_free_all(headers);

    // Aborts are tested first, so a cancelled or stopped request is not reported as a transport
    // error.
    if (aborted) {
        resp.ok = false;
        resp.error = job.handle->Cancelled() ? "cancelled" : kShutDownError;
    } else if (sink.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        resp.ok = false;
        resp.error = "the reply is larger than the limit of " + std::to_string(sink.limit) + " bytes";
        std::string().swap(resp.body);  // nothing of it is kept
    } else if (result != CURLE_OK) {
        resp.ok = false;
        resp.error = curl_easy_strerror(result);
        if (errorText[0]) resp.error += std::string(": ") + errorText;
    } else if (resp.status >= 400) {
        // The body is kept, so the callback can read what the server said about the error.
        resp.ok = false;
        resp.error = "HTTP " + std::to_string(resp.status);
    } else {
        // Redirects are not followed, so a 3xx status also arrives here as a success.
        resp.ok = true;
    }
}

}  // namespace

// The flag is set before the wake-up, so the woken worker sees it in Abort(). The handle's mutex
// keeps `m_multi` from being withdrawn during the wake-up; when it is null there is no transfer to
// wake.
void HttpHandle::Cancel() {
    m_cancelled = true;
    m_done = true;
    std::lock_guard lock(m_mutex);
    if (m_multi) curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

HttpClient::HttpClient(std::size_t workers) {
    // curl's global set-up has to be finished before a worker thread creates its handles.
    InitCurlOnce();
    // With no worker, queued requests would never run, so 0 becomes 1.
    workers = std::max<std::size_t>(1, workers);
    for (std::size_t i = 0; i < workers; ++i) m_workers.emplace_back([this] { WorkerMain(); });
}

HttpClient::~HttpClient() {
    Shutdown();
}

HttpClient& HttpClient::Default() {
    static HttpClient client;
    return client;
}

std::uint64_t HttpClient::CurrentFrame() {
    std::function<std::uint64_t()> source;
    {
        std::lock_guard lock(m_mutex);
        if (!m_frameSource) return m_frame;
        // The source is copied and then called without the lock, so it may itself use this client;
        // the mutex is not recursive.
        source = m_frameSource;
    }
    return source();
}

std::shared_ptr<HttpHandle> HttpClient::Send(HttpRequest request, HttpCallback callback) {
    auto job = std::make_shared<Job>();
    job->handle = std::make_shared<HttpHandle>();
    job->callback = std::move(callback);
    // Done before the locks below, because CurrentFrame takes m_mutex itself.
    job->sentFrame = CurrentFrame();
    std::function<double()> timeSource;
    {
        std::lock_guard lock(m_mutex);
        timeSource = m_timeSource;
    }
    const double sentTime = timeSource ? timeSource() : 0.0;
    // Kept separately because `job` is moved into a queue before the handle is returned.
    std::shared_ptr<HttpHandle> handle = job->handle;
    {
        std::lock_guard lock(m_mutex);
        // Defaults are copied into the request at this point, so later changes to them affect only
        // requests sent afterwards.
        if (!request.connectTimeoutSec) request.connectTimeoutSec = m_connectTimeoutSec;
        if (!request.totalTimeoutSec) request.totalTimeoutSec = m_totalTimeoutSec;
        if (!request.maxReplyBytes) request.maxReplyBytes = m_maxReplyBytes;
        const double total = *request.totalTimeoutSec;
        // Without a time source or a positive limit `due` stays infinite and WaitForDue ignores
        // the request. Sent at 12.0 with a limit of 30, a remote request is due at 42.0 and a
        // loopback one at 12.1; the real-time bound is 31 s from now for both.
        if (timeSource && total > 0 && total < 1e6) {
            // A loopback reply takes a fraction of a frame in real time: the loop's clock must
            // not pass it by more than a device's frames would.
            job->due = sentTime + (IsLoopbackUrl(request.url) ? std::min(total, kLoopbackReplySec) : total);
            job->waitLimit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ToMs(total)) +
                             std::chrono::seconds(1);
        }
        job->request = std::move(request);
        // Tested under the lock in which Shutdown sets the flag and empties the queue, so no job
        // can enter the queue after that and be left there.
        if (!m_stopping) {
            m_queue.push_back(std::move(job));
            m_wake.notify_one();
            return handle;
        }
        job->response.error = kShutDownError;
        m_finished.push_back(std::move(job));
    }
    return handle;
}

void HttpClient::SetFrame(std::uint64_t frame) {
    std::lock_guard lock(m_mutex);
    m_frame = frame;
}

void HttpClient::SetFrameSource(std::function<std::uint64_t()> source) {
    std::lock_guard lock(m_mutex);
    m_frameSource = std::move(source);
}

void HttpClient::SetDefaultTimeouts(double connectSec, double totalSec) {
    std::lock_guard lock(m_mutex);
    m_connectTimeoutSec = connectSec;
    m_totalTimeoutSec = totalSec;
}

void HttpClient::SetMaxReplyBytes(std::size_t bytes) {
    std::lock_guard lock(m_mutex);
    m_maxReplyBytes = bytes;
}

void HttpClient::SetTimeSource(std::function<double()> source) {
    std::lock_guard lock(m_mutex);
    m_timeSource = std::move(source);
}

// Looks through all jobs in flight, sleeps until one finishes or the earliest real-time bound
// passes, then looks again. For a job due at 42.0, a call with 41.9 does not wait for it and a
// call with 42.0 does.
void HttpClient::WaitForDue(double time) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        auto until = std::chrono::steady_clock::time_point::max();
        auto consider = [&](const std::shared_ptr<Job>& job) {
            // A job past its bound no longer counts, so a transfer that hangs cannot hold the loop
            // here for good.
            if (job->due <= time && now < job->waitLimit && !job->handle->Cancelled())
                until = std::min(until, job->waitLimit);
        };
        for (auto& job : m_queue) consider(job);
        for (auto& job : m_running) consider(job);
        if (until == std::chrono::steady_clock::time_point::max()) return;
        m_finishedCv.wait_until(lock, until);
    }
}

std::size_t HttpClient::InFlight() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size() + m_running.size();
}

std::size_t HttpClient::FinishedWaiting() const {
    std::lock_guard lock(m_mutex);
    return m_finished.size();
}

std::size_t HttpClient::DeliverFinished(std::uint64_t frameNow) {
    std::vector<std::shared_ptr<Job>> ready;
    {
        std::lock_guard lock(m_mutex);
        // Without SetFrame calls, requests sent after this delivery belong to this frame.
        if (!m_frameSource && frameNow > m_frame) m_frame = frameNow;
        // Jobs sent in this frame or later move to the front and stay; the rest are taken out.
        // With frameNow 7, a job stamped 7 waits and one stamped 6 is delivered. The stable
        // version keeps both groups in finishing order.
        auto keep = std::stable_partition(m_finished.begin(), m_finished.end(),
                                          [&](const auto& job) { return job->sentFrame >= frameNow; });
        ready.assign(std::make_move_iterator(keep), std::make_move_iterator(m_finished.end()));
        m_finished.erase(keep, m_finished.end());
    }
    std::size_t delivered = 0;
    for (auto& job : ready) {
        // Checked again here because a request can be cancelled after it finished, for instance by
        // an earlier callback of this same batch.
        if (job->handle->Cancelled()) continue;
        // Set before the callback runs, so Done() is already true inside it.
        job->handle->m_done = true;
        ++delivered;
        if (!job->callback) continue;
        try {
            job->callback(job->response);
        } catch (const std::exception& e) {
            Log::Error("HTTP callback for " + UrlForLog(job->request.url) + " threw: " + e.what());
        } catch (...) {
            Log::Error("HTTP callback for " + UrlForLog(job->request.url) + " threw an unknown exception");
        }
    }
    return delivered;
}

// Used by Shutdown for requests that never reached a worker; workers do the same steps inline,
// together with leaving m_running.
void HttpClient::Finish(std::shared_ptr<Job> job) {
    std::lock_guard lock(m_mutex);
    if (!job->handle->Cancelled()) m_finished.push_back(std::move(job));  // cancelled: never delivered
    m_finishedCv.notify_all();
}

// Thread body: takes one job at a time, runs it and files the result until shutdown. The handle's
// mutex and m_mutex are taken one after the other and never nested, so they cannot deadlock
// against Cancel or Shutdown.
void HttpClient::WorkerMain() {
    CURLM* multi = curl_multi_init();
    CURL* easy = curl_easy_init();
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            // Stopping wins over queued work; what is still queued is finished by Shutdown.
            if (m_stopping) break;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            if (job->handle->Cancelled()) continue;
            // Added under the same lock that took it off the queue, so InFlight and WaitForDue do
            // not miss it in between.
            m_running.push_back(job);
        }
        {
            std::lock_guard lock(job->handle->m_mutex);
            // From here Cancel and Shutdown can wake this transfer.
            job->handle->m_multi = multi;
        }
        if (multi && easy) {
            Perform(*job, multi, easy, m_stopFlag);
        } else {
            job->response.error = "cannot create a libcurl handle";
        }
        {
            std::lock_guard lock(job->handle->m_mutex);
            // Withdrawn before the next job uses the same multi, so a late Cancel on this handle
            // cannot disturb another request, and before the multi is destroyed.
            job->handle->m_multi = nullptr;
        }
        {
            // Off the worker and into the finished queue in one step, so that a waiting loop
            // never sees the request in neither.
            std::lock_guard lock(m_mutex);
            // The search always finds the job: this worker added it above, and no other code
            // removes it.
            m_running.erase(std::find(m_running.begin(), m_running.end(), job));
            if (!job->handle->Cancelled()) m_finished.push_back(std::move(job));
            m_finishedCv.notify_all();
        }
    }
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
}

void HttpClient::Shutdown() {
    // Makes concurrent calls take turns, so each thread is joined once. A later call finds no
    // workers and nothing queued.
    std::lock_guard joinLock(m_joinMutex);
    std::deque<std::shared_ptr<Job>> queued;
    std::vector<std::shared_ptr<Job>> running;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Set alongside m_stopping because a running transfer polls it without taking m_mutex.
        m_stopFlag = true;
        queued.swap(m_queue);
        // Copied so that the wake-ups below can lock each handle after m_mutex has been released.
        running = m_running;
    }
    m_wake.notify_all();
    for (auto& job : running) {
        std::lock_guard lock(job->handle->m_mutex);
        // Null when the worker has not published its multi yet or is already done; in the first
        // case the stop flag ends the transfer at its first check.
        if (job->handle->m_multi) curl_multi_wakeup(static_cast<CURLM*>(job->handle->m_multi));
    }
    for (auto& worker : m_workers) worker.join();
    m_workers.clear();
    // Runs after the join, so the requests that were on workers are already filed and these follow
    // them in delivery order. Cancelled ones are dropped by Finish.
    for (auto& job : queued) {
        job->response = {};
        job->response.error = kShutDownError;
        Finish(std::move(job));
    }
}

}  // namespace eng
