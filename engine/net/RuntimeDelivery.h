// Wires an HTTP client into a runtime's frame loop: results are handed to their callbacks in
// the Delivery phase on the main thread, always in a later frame than the request. A loop not
// paced by a display runs faster than real time: before delivering, it waits for the replies
// that would otherwise come only after the next frame had carried the runtime's clock past
// their requests' time-outs (and for nothing else). Header-only so that the net module stays
// free of the object model.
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
    client.SetTimeSource([r] { return r->GetTime().realTime; });
    HttpClient* c = &client;
    return rt.AddSystem(FramePhase::Delivery, [r, c](float dt) {
        // This frame's length stands in for the next one's.
        if (!r->PacedByDisplay()) c->WaitForDue(r->GetTime().realTime + dt);
        c->DeliverFinished(r->GetTime().frameCount);
    });
}

// For routines: `co_await WaitRequest(handle);` resumes once the request has finished.
inline WaitUntil WaitRequest(std::shared_ptr<HttpHandle> handle) {
    return WaitUntil{[handle] { return !handle || handle->Done(); }};
}

}  // namespace eng
