/*
 * Sends HTTP requests through a client and runs their callbacks from the frame update. Send takes
 * a record from the pool and keeps it in m_inFlight beside the client's handle; OnFinished adds
 * the outcome and moves it to m_CallBackList; Deliver invokes it and returns it to the pool. Each
 * step moves the unique_ptr, so a record has one owner at a time. cfg_LockObj guards the pool and
 * the waiting list, not m_inFlight.
 */
#include "services/HttpTool.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "foundation/Context.h"
#include "services/ServerSettings.h"
#include "services/ThirdPartNotifacation.h"

namespace {

// The client the game context's requests go through (null: the engine's default client).
struct HttpClientSlot {
    eng::HttpClient* client = nullptr;
};
eng::HttpClient*& ClientSlot() {
    return Context::Of<HttpClientSlot>().client;
}

}  // namespace

HttpTool* HttpTool::GetInstance() {
    if (HttpTool* tool = g_Instance().Get()) return tool;
    if (!eng::Runtime::Current()) return nullptr;  // no frame loop to deliver replies in
    eng::GameObject* host = nullptr;
    // The tool shares the notice's scene object when there is one; otherwise it gets its own,
    // which must survive scene loads so that requests outlast a scene change.
    if (ThirdPartNotifacation* notice = ThirdPartNotifacation::g_Notice().Get())
        host = &notice->GetGameObject();
    if (!host) {
        host = eng::GameObject::Create("HttpTool");
        host->SetSurvivesSceneLoad(true);
    }
    return host->AddComponent<HttpTool>();
}

void HttpTool::SetClient(eng::HttpClient* client) {
    ClientSlot() = client;
}

void HttpTool::ResetForTests() {
    // Cancelled before the reference is dropped, since the tool can't be reached through
    // g_Instance afterwards.
    if (HttpTool* tool = g_Instance().Get()) tool->CancelAll();
    g_Instance() = eng::Ref<HttpTool>();
    ClientSlot() = nullptr;
}

void HttpTool::OnCreated() {
    if (g_Instance().Get() && g_Instance().Get() != this) {
        eng::Log::Warn("HttpTool: a second instance was added; the first stays in use");
    } else {
        g_Instance() = eng::Ref<HttpTool>(this);
    }
    // The client is picked when the tool is created, so SetClient has to be called before the
    // first GetInstance to take effect here.
    m_client = ClientSlot() ? ClientSlot() : &eng::HttpClient::Default();
    std::lock_guard lock(cfg_LockObj);
    for (int i = 0; i < HttpCallbackDesc::cfg_CacheCount; ++i)
        m_DataCache.push_back(std::make_unique<HttpCallbackDesc>());
}

void HttpTool::Post(const std::string& url, const std::string& data, TextCallback success, TextCallback fail,
                    const HeaderMap& headers) {
    Send("POST", url, data, std::move(success), std::move(fail), headers);
}

void HttpTool::Get(const std::string& url, TextCallback success, TextCallback fail) {
    Send("GET", url, "", std::move(success), std::move(fail), {});
}

void HttpTool::Send(const std::string& method, const std::string& url, const std::string& data,
                    TextCallback success, TextCallback fail, const HeaderMap& headers) {
    std::unique_ptr<HttpCallbackDesc> record;
    {
        std::lock_guard lock(cfg_LockObj);
        if (!m_DataCache.empty()) {
            record = std::move(m_DataCache.front());
            m_DataCache.pop_front();
        }
    }
    // The pool grows with demand: with five records made at creation, a sixth request at the same
    // time gets a new one, and once all are delivered the pool holds six.
    if (!record) record = std::make_unique<HttpCallbackDesc>();
    // The callbacks ride on the record from the start, so a finished request only adds its text.
    record->SuccessFunc = std::move(success);
    record->FailFunc = std::move(fail);

    eng::HttpRequest request;
    request.method = method;
    request.url = url;
    if (method == "POST") request.body = data;
    for (const auto& [key, value] : headers) {
        // Content-Type has a field of its own in the request, and the key "UserAgent" is sent
        // under its HTTP spelling, "User-Agent".
        if (key == "Content-Type")
            request.contentType = value;
        else if (key == "UserAgent")
            request.headers.emplace_back("User-Agent", value);
        else
            request.headers.emplace_back(key, value);  // "Accept", "Connection" and plain headers
    }
    const ServerSettings& settings = ServerSettings::Current();
    request.connectTimeoutSec = settings.connectTimeoutSec;
    request.totalTimeoutSec = settings.totalTimeoutSec;
    request.maxReplyBytes = settings.maxReplyBytes;

    // Moving the unique_ptr into m_inFlight leaves the record's address unchanged, so the raw
    // pointer can serve as the key by which OnFinished finds the entry.
    HttpCallbackDesc* raw = record.get();
    auto handle = m_client->Send(
        std::move(request), [this, raw](const eng::HttpResponse& response) { OnFinished(raw, response); });
    m_inFlight.push_back({std::move(handle), std::move(record)});
}

// Runs on the main thread inside the client's delivery: files the outcome for Deliver.
void HttpTool::OnFinished(HttpCallbackDesc* raw, const eng::HttpResponse& response) {
    auto it = std::find_if(m_inFlight.begin(), m_inFlight.end(),
                           [raw](const InFlight& f) { return f.record.get() == raw; });
    // A request that CancelAll has removed has no entry any more, so its outcome is dropped.
    if (it == m_inFlight.end()) return;
    std::unique_ptr<HttpCallbackDesc> record = std::move(it->record);
    m_inFlight.erase(it);
    TextCallback success = std::move(record->SuccessFunc);
    TextCallback fail = std::move(record->FailFunc);
    if (response.ok) {
        record->Set(true, response.body, std::move(success), std::move(fail));
    } else {
        // Gives the fail callback a readable text even when the client reports no reason.
        std::string error = response.error.empty() ? "request failed" : response.error;
        record->Set(false, std::move(error), std::move(success), std::move(fail));
    }
    std::lock_guard lock(cfg_LockObj);
    m_CallBackList.push_back(std::move(record));
}

void HttpTool::Update() {
    // Hand the client's finished transfers over (harmless when the frame loop does it too),
    // then deliver what has finished.
    m_client->DeliverFinished(eng::Time::FrameCount());
    // Comes after DeliverFinished so that replies filed by OnFinished during that call reach their
    // callbacks in the same frame.
    Deliver();
}

void HttpTool::Deliver() {
    // Most frames have nothing to deliver; no deque is made for them (making one allocates).
    {
        std::lock_guard lock(cfg_LockObj);
        if (m_CallBackList.empty()) return;
    }
    std::deque<std::unique_ptr<HttpCallbackDesc>> ready;
    {
        std::lock_guard lock(cfg_LockObj);
        // The list is emptied under the lock but the callbacks run without it, because a callback
        // may start a new request and Send takes the same lock. Outcomes filed meanwhile wait for
        // the next Deliver.
        ready.swap(m_CallBackList);
    }
    for (auto& record : ready) {
        // Caught per record, so one throwing callback neither stops the others nor keeps the
        // records from returning to the pool.
        try {
            record->Invoke();
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("HttpTool: a request callback threw: ") + e.what());
        } catch (...) {
            eng::Log::Error("HttpTool: a request callback threw an unknown exception");
        }
    }
    std::lock_guard lock(cfg_LockObj);
    for (auto& record : ready) m_DataCache.push_back(std::move(record));
}

// Ends the requests in flight without calling either callback. Outcomes already in m_CallBackList
// are left there.
void HttpTool::CancelAll() {
    for (auto& f : m_inFlight) {
        if (f.handle) f.handle->Cancel();
        std::lock_guard lock(cfg_LockObj);
        // Dropping the callbacks also releases whatever they captured, instead of holding it while
        // the record sits in the pool.
        f.record->SuccessFunc = nullptr;
        f.record->FailFunc = nullptr;
        m_DataCache.push_back(std::move(f.record));
    }
    m_inFlight.clear();
}

void HttpTool::OnApplicationQuit() {
    // The game is closing: stop every transfer and join the client's workers.
    CancelAll();
    m_client->Shutdown();
}

void HttpTool::OnDestroyed() {
    // The lambdas given to the client capture `this`, so open requests are cancelled before the
    // tool goes away.
    CancelAll();
    // Only the registered tool clears the reference; destroying a second instance leaves the first
    // in use.
    if (g_Instance().Get() == this) g_Instance() = eng::Ref<HttpTool>();
}

std::size_t HttpTool::PoolCount() const {
    std::lock_guard lock(cfg_LockObj);
    return m_DataCache.size();
}

// Counts finished requests whose callbacks are still due, not those in flight.
std::size_t HttpTool::WaitingCount() const {
    std::lock_guard lock(cfg_LockObj);
    return m_CallBackList.size();
}

namespace {
struct HttpToolState_g_Instance {
    eng::Ref<HttpTool> value;
};
}  // namespace

eng::Ref<HttpTool>& HttpTool::g_Instance() {
    return Context::Of<HttpToolState_g_Instance>().value;
}
