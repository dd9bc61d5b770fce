// Wires an HTTP client into a runtime's frame loop: results are handed to their callbacks in
// the Delivery phase on the main thread, always in a later frame than the request. Header-only
// so that the net module stays free of the object model.
#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"

namespace eng {

// Returns the system id (for RemoveSystem).
inline int AttachHttpDelivery(Runtime& rt, HttpClient& client) {
    Runtime* r = &rt;
    client.SetFrameSource([r] { return r->GetTime().frameCount; });
    HttpClient* c = &client;
    return rt.AddSystem(FramePhase::Delivery, [r, c](float) { c->DeliverFinished(r->GetTime().frameCount); });
}

// For routines: `co_await WaitRequest(handle);` resumes once the request has finished.
inline WaitUntil WaitRequest(std::shared_ptr<HttpHandle> handle) {
    return WaitUntil{[handle] { return !handle || handle->Done(); }};
}

}  // namespace eng
