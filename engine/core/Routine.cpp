/*
 * Runs coroutines as a stack of frames in which the top one is resumed when its wait is met. A
 * co_await stores what it waits for in the promise and suspends; RoutineState::Tick later compares
 * that with the clocks it is given. Awaiting another routine pushes its frame, and the caller goes
 * on once that frame has finished. A frame has one owner at a time, first a Routine, then the
 * awaiting promise, then the stack.
 */
#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace eng {

namespace {
// Needs a live Runtime: the time and frame waits read its clock without a null check.
Runtime& Rt() {
    return *Runtime::Current();
}
}  // namespace

// Rethrows to get at the message. The exception goes no further and the coroutine ends at its
// final suspend point, so Tick pops it and an awaiting caller continues as if it had returned.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

// Stores a deadline, not a countdown: 0.5 seconds awaited at time 10 is due at 10.5. With a time
// scale of 0 the clock stands still and so does the wait.
std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::Scaled;
    until = Rt().GetTime().time + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = WaitKind::Real;
    until = Rt().GetTime().realTime + w.seconds;
    return {};
}
// Tick wants a frame count above the stored one, so ticking again within the same frame does not
// resume it.
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    frame = Rt().GetTime().frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine&& c) {
    wait = WaitKind::Child;
    // Release hands the frame over. Otherwise the awaited Routine and the stack would both destroy
    // it.
    child = c.Release();
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

RoutineState::~RoutineState() {
    for (auto h : m_stack) h.destroy();
}

// Stop may be called from the routine's own body. Destroying a coroutine that is executing is
// undefined behaviour, so the request is noted and Tick carries it out after the resume returns.
void RoutineState::Stop() {
    if (m_running) {
        m_stopRequested = true;
        return;
    }
    for (auto h : m_stack) h.destroy();
    m_stack.clear();
}

void RoutineState::Tick(double now, double realNow, unsigned long long frame) {
    m_running = true;
    // Bounded: each pass either resumes a frame or stops at an unmet wait.
    for (int guard = 0; guard < 10000 && !m_stack.empty() && !m_stopRequested; ++guard) {
        Routine::Handle top = m_stack.back();
        auto& p = top.promise();
        if (top.done()) {
            top.destroy();
            m_stack.pop_back();
            // Clears the caller's Child wait, so the next pass resumes it within this same Tick.
            if (!m_stack.empty()) m_stack.back().promise().wait = Routine::WaitKind::None;
            continue;
        }
        bool ready = false;
        switch (p.wait) {
            case Routine::WaitKind::Start:
            case Routine::WaitKind::None:
                ready = true;
                break;
            case Routine::WaitKind::Scaled:
                ready = now >= p.until;
                break;
            case Routine::WaitKind::Real:
                ready = realNow >= p.until;
                break;
            case Routine::WaitKind::Frame:
                ready = frame > p.frame;
                break;
            case Routine::WaitKind::Until:
                ready = !p.condition || p.condition();
                break;
            case Routine::WaitKind::Child:
                // The child goes on top and starts in the next pass without losing a frame. An
                // empty Routine has no frame to push, so the caller just continues.
                if (p.child) {
                    m_stack.push_back(p.child);
                    p.child = {};
                    continue;
                }
                ready = true;
                break;
        }
        if (!ready) break;
        // Must come before the resume, because the body stores its next wait in these same fields.
        p.wait = Routine::WaitKind::None;
        p.condition = nullptr;
        top.resume();
        if (!top.done() && top.promise().wait == Routine::WaitKind::None) break;  // defensive
        // One ordinary wait ends the Tick even if it is already met, so a loop awaiting
        // WaitSeconds{0} runs once per Tick. Finished frames and child waits keep the loop going.
        if (!top.done() && top.promise().wait != Routine::WaitKind::Child) break;
    }
    m_running = false;
    // `m_running` is already false here, so Stop destroys the frames this time.
    if (m_stopRequested) {
        m_stopRequested = false;
        Stop();
    }
}

}  // namespace eng
