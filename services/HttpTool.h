// HttpTool: the game's one way to talk HTTP to its game server. A main-thread caller posts a
// URL, a body, optional headers and two text callbacks; the transfer runs on the engine HTTP
// client's workers, and the outcome is handed to one of the callbacks on the main thread in a
// later frame (this component's update), never while the queue's lock is held. Finished
// requests wait in m_CallBackList in the order they finished; their records come from and
// return to the pool m_DataCache.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/HttpCallbackDesc.h"

namespace eng {
class HttpClient;
class HttpHandle;
struct HttpResponse;
}  // namespace eng

class HttpTool : public eng::Component {
public:
    using TextCallback = HttpCallbackDesc::TextCallback;
    using HeaderMap = std::map<std::string, std::string>;

    static eng::Ref<HttpTool>& g_Instance();

    // The instance, made on first use on the object of the registered ThirdPartNotifacation
    // (the start-up's persistent object) or else on a root object of its own that survives
    // scene loads. Null when no runtime is current (nothing could deliver the replies).
    static HttpTool* GetInstance();
    // The engine client requests go through (null: eng::HttpClient::Default()). Set it before
    // the instance is made.
    static void SetClient(eng::HttpClient* client);
    // Forgets the instance (its object stays) and the client choice (test isolation).
    static void ResetForTests();

    // Starts a POST and returns at once. "Content-Type", "Accept", "UserAgent" and
    // "Connection" (exact case) set those parts of the request; other keys are plain headers.
    // An empty body sends no body. Either callback may be empty.
    void Post(const std::string& url, const std::string& data, TextCallback success, TextCallback fail,
              const HeaderMap& headers = {});
    // A GET with the same pooling and delivery (no headers, no body).
    void Get(const std::string& url, TextCallback success, TextCallback fail);

    // Cancels every request still in flight; their callbacks are never called.
    void CancelAll();

    std::size_t PoolCount() const;
    std::size_t WaitingCount() const;
    // The queues' lock (tests check that callbacks run outside it).
    std::mutex& LockObj() const { return cfg_LockObj; }
    std::size_t InFlightCount() const { return m_inFlight.size(); }

    void OnCreated() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroyed() override;

private:
    struct InFlight {
        std::shared_ptr<eng::HttpHandle> handle;
        std::unique_ptr<HttpCallbackDesc> record;
    };

    void Send(const std::string& method, const std::string& url, const std::string& data,
              TextCallback success, TextCallback fail, const HeaderMap& headers);
    void OnFinished(HttpCallbackDesc* record, const eng::HttpResponse& response);
    void Deliver();

    eng::HttpClient* m_client = nullptr;
    // The one lock of the queues (callbacks never run under it).
    mutable std::mutex cfg_LockObj;
    std::deque<std::unique_ptr<HttpCallbackDesc>> m_CallBackList;  // under cfg_LockObj
    std::deque<std::unique_ptr<HttpCallbackDesc>> m_DataCache;     // under cfg_LockObj
    std::vector<InFlight> m_inFlight;                              // main thread only
};
