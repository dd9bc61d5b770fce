// Routines: C++20 coroutines hosted by a component and resumed by the frame loop. A routine
// waits for scaled seconds, real seconds, the next frame, a condition, or another routine, and
// stops when its host's object is deactivated or destroyed.
//
// Hand-written rather than taken from a library: the waits follow the frame loop's clocks and
// the stop rules of the host's lifecycle. GCC 12 has coroutine bugs around temporaries alive
// across a suspension: keep routine bodies simple (no capturing lambdas alive across co_await).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Component;

struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { Start, None, Scaled, Real, Frame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::Start;
        double until = 0.0;
        unsigned long long frame = 0;
        std::function<bool()> condition;
        Handle child;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Routine&& child);
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }

private:
    Handle m_handle;
};

// The running state of one started routine: its stack of coroutine frames.
class RoutineState {
public:
    explicit RoutineState(Routine::Handle root) { m_stack.push_back(root); }
    ~RoutineState();
    RoutineState(const RoutineState&) = delete;

    bool Done() const { return m_stack.empty(); }
    // Resumes as far as the waits allow; `now`/`realNow` are the clocks, `frame` the frame count.
    void Tick(double now, double realNow, unsigned long long frame);
    void Stop();

private:
    std::vector<Routine::Handle> m_stack;
    bool m_running = false;
    bool m_stopRequested = false;
};

// A started routine, as seen by the code that started it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : m_state(std::move(s)) {}
    bool IsRunning() const {
        auto s = m_state.lock();
        return s && !s->Done();
    }
    void Stop() {
        if (auto s = m_state.lock()) s->Stop();
    }

private:
    std::weak_ptr<RoutineState> m_state;
};

}  // namespace eng
