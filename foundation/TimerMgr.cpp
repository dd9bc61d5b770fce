// Timer records and their frame passes (see TimerMgr.h).
#include "foundation/TimerMgr.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/Context.h"

namespace {
// The context's handle to the one TimerMgr.
struct TimerMgrHandle {
    eng::Ref<TimerMgr> ref;
};
eng::Ref<TimerMgr>& Handle() {
    return Context::Of<TimerMgrHandle>().ref;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

double TimerItem::TimeLeft(double now) const {
    // Breaks push the end back: a duration of 10 started at 100, with 2 seconds of finished
    // breaks, has 10 - 7 + 2 = 5 left at 107. The result stops at 0 however late it is asked for.
    return std::max(0.0, double(m_duration) - (now - m_StartTime) + m_BreakDuration);
}

TimerMgr* TimerMgr::Instance() {
    // A manager already asked to be destroyed no longer counts; the search through the runtime
    // then takes over, and its result is not stored in the handle.
    if (TimerMgr* t = Handle().Get(); t && !t->IsDestroyRequested()) return t;
    if (eng::Runtime* rt = eng::Runtime::Current()) return rt->FindFirst<TimerMgr>();
    return nullptr;
}

void TimerMgr::ResetForTests() {
    // FindOf is used rather than Handle(), so that clearing does not create the state it is meant
    // to clear.
    if (auto* h = Context::FindOf<TimerMgrHandle>()) h->ref.Reset();
}

void TimerMgr::OnCreated() {
    TimerMgr* stored = Handle().Get();
    // The first live manager keeps the handle and a later one destroys itself. The call is
    // qualified because this class has a Destroy of its own, which takes a timer key.
    if (stored && stored != this && !stored->IsDestroyRequested()) {
        eng::GameObject::Destroy(this);
        return;
    }
    Handle() = this;
}

void TimerMgr::OnDestroyed() {
    // The comparison matters when a rejected duplicate goes away: it must not clear the handle of
    // the manager that stayed.
    if (auto* h = Context::FindOf<TimerMgrHandle>(); h && h->ref.Get() == this) h->ref.Reset();
}

double TimerMgr::Now() {
    return eng::Time::Elapsed();
}

// Only records still waiting for the next Update are searched. Two adds of one key before that
// leave a single record with the later start and duration; if the key is already active, a second
// record is made beside it. The start time is taken here, so the wait for Update counts towards
// the duration.
TimerItem& TimerMgr::AddOrOverwrite(std::string_view key, TimerMode mode, float duration) {
    TimerItem* item = nullptr;
    for (auto& w : m_AddTimerList)
        if (w->m_Name == key) {
            item = w.get();
            break;
        }
    if (!item) {
        m_AddTimerList.push_back(std::make_shared<TimerItem>());
        item = m_AddTimerList.back().get();
    }
    item->m_Name = std::string(key);
    item->m_Mode = mode;
    item->m_StartTime = Now();
    item->m_duration = duration;
    item->m_Manger = this;
    return *item;
}

bool TimerMgr::AddTimer(std::string_view key, float duration, std::function<void()> handler) {
    // Zero is a valid duration: such a timer fires in LateUpdate instead of Update.
    if (key.empty() || duration < 0) return false;
    AddOrOverwrite(key, TimerMode::NORMAL, duration).m_TimerEvent = std::move(handler);
    return true;
}

bool TimerMgr::AddTimerRepeat(std::string_view key, float period, std::function<void()> handler) {
    if (key.empty() || period < 0) return false;
    AddOrOverwrite(key, TimerMode::REPEAT, period).m_TimerEvent = std::move(handler);
    return true;
}

bool TimerMgr::AddTimer(std::string_view key, float duration, std::function<void(const TimerArgs&)> handler,
                        TimerArgs args) {
    if (key.empty() || duration < 0) return false;
    TimerItem& t = AddOrOverwrite(key, TimerMode::NORMAL, duration);
    t.m_TimerArgsEvent = std::move(handler);
    t.m_Args = std::move(args);
    t.m_Times = 0;
    return true;
}

bool TimerMgr::AddTimerRepeat(std::string_view key, float period,
                              std::function<void(const TimerArgs&)> handler, TimerArgs args) {
    // A count of 0 means no limit, since Tick counts runs only when m_Times is above 0.
    return AddTimerRepeat(key, period, std::move(handler), 0, std::move(args));
}

bool TimerMgr::AddTimerRepeat(std::string_view key, float period,
                              std::function<void(const TimerArgs&)> handler, int times, TimerArgs args) {
    if (key.empty() || period < 0) return false;
    TimerItem& t = AddOrOverwrite(key, TimerMode::REPEAT, period);
    t.m_TimerArgsEvent = std::move(handler);
    t.m_Args = std::move(args);
    t.m_Times = times;
    return true;
}

// Sees only records that an Update has taken in, so a timer just added is not yet found by
// IsRunning, Destroy, BreakTimer and the other calls by key. A record marked for removal is still
// found until the next Update.
TimerItem* TimerMgr::FirstActive(std::string_view key) const {
    for (auto& t : m_TimerList)
        if (t->m_Name == key) return t.get();
    return nullptr;
}

// Removal is only noted here and carried out at the start of the next Update, so m_TimerList does
// not shift under a pass that is running. Records are compared by identity, not by key.
void TimerMgr::RequestRemoval(const Item& item) {
    if (std::find(m_DestroyTimerList.begin(), m_DestroyTimerList.end(), item) == m_DestroyTimerList.end())
        m_DestroyTimerList.push_back(item);
}

bool TimerMgr::Destroy(std::string_view key) {
    for (auto& t : m_TimerList)
        if (t->m_Name == key) {
            RequestRemoval(t);
            return true;
        }
    return false;
}

bool TimerMgr::IsRunning(std::string_view key) const {
    return FirstActive(key) != nullptr;
}

float TimerMgr::GetTimerLeft(std::string_view key) const {
    const TimerItem* t = FirstActive(key);
    return t ? float(t->TimeLeft(Now())) : 0.0f;
}

void TimerMgr::BreakTimer(std::string_view key) {
    TimerItem* t = FirstActive(key);
    // A second break is ignored, because it would move m_BreakStart forward and lose the time
    // already spent in the break.
    if (!t || t->m_Break) return;
    t->m_Break = true;
    t->m_BreakStart = Now();
}

void TimerMgr::ResumeTimer(std::string_view key) {
    TimerItem* t = FirstActive(key);
    if (!t || !t->m_Break) return;
    t->m_Break = false;
    // Breaks add up: one from 5 to 8 adds 3 seconds to whatever earlier ones left.
    t->m_BreakDuration += Now() - t->m_BreakStart;
}

void TimerMgr::setTimerDuration(std::string_view key, float duration) {
    // The start time stays, so the new duration counts from the original start: going from 10 to
    // 15 after 4 seconds leaves 11.
    if (TimerItem* t = FirstActive(key)) t->m_duration = duration;
}

void TimerMgr::BreakTimerWithPrefix(std::string_view prefix) {
    std::vector<std::string> keys;
    for (auto& t : m_TimerList)
        if (StartsWith(t->m_Name, prefix)) keys.push_back(t->m_Name);
    for (auto& k : keys) BreakTimer(k);
}

void TimerMgr::ResumeTimerWithPrefix(std::string_view prefix) {
    std::vector<std::string> keys;
    for (auto& t : m_TimerList)
        if (StartsWith(t->m_Name, prefix)) keys.push_back(t->m_Name);
    for (auto& k : keys) ResumeTimer(k);
}

void TimerMgr::ClearTimerWithPrefix(std::string_view prefix) {
    // Unlike Destroy, which takes the first record of a key, this marks every active match.
    for (auto& t : m_TimerList)
        if (StartsWith(t->m_Name, prefix)) RequestRemoval(t);
}

float TimerMgr::GetTimerLeftWithPrefix(std::string_view prefix) const {
    // The first match in list order decides, not the one with the least time left.
    for (auto& t : m_TimerList)
        if (StartsWith(t->m_Name, prefix)) return GetTimerLeft(t->m_Name);
    return 0.0f;
}

void TimerMgr::Tick(const Item& item) {
    const double now = Now();
    if (item->m_Break || item->TimeLeft(now) > 0) return;
    // Each handler is moved out while it runs (a copy would allocate for a large capture): a
    // handler may add a timer of the same key, which gives the record a handler of its own and
    // must not change this call; the moved one goes back unless that happened.
    if (item->m_TimerEvent) {
        auto fn = std::exchange(item->m_TimerEvent, nullptr);
        fn();
        if (!item->m_TimerEvent) item->m_TimerEvent = std::move(fn);
    }
    if (item->m_TimerArgsEvent) {
        auto fn = std::exchange(item->m_TimerArgsEvent, nullptr);
        fn(item->m_Args);
        if (!item->m_TimerArgsEvent) item->m_TimerArgsEvent = std::move(fn);
    }
    if (item->m_Mode == TimerMode::NORMAL) {
        // The fired record itself leaves, not the first active one of its key.
        RequestRemoval(item);
        return;
    }
    // The next period starts now, not when this one was due: a period of 1 that fires at 1.02 is
    // next due at 2.02, and periods missed in a long frame are not made up.
    item->m_StartTime = Now();
    item->m_BreakDuration = 0;
    // With m_Times at 3 the count goes 1, 2, 3 and the third run requests the removal.
    if (item->m_Times > 0 && ++item->m_CurrentTimes >= item->m_Times) {
        RequestRemoval(item);
        item->m_CurrentTimes = 0;
    }
}

void TimerMgr::Update() {
    if (!m_DestroyTimerList.empty()) {
        // Removals come before additions, so destroying an active key and adding it again in the
        // same frame drops the old record and keeps the new one.
        for (auto& d : m_DestroyTimerList) std::erase(m_TimerList, d);
        m_DestroyTimerList.clear();
    }
    if (!m_AddTimerList.empty()) {
        for (auto& a : m_AddTimerList) {
            // Erasing first keeps a record from being listed twice; one already there moves to the
            // end.
            std::erase(m_TimerList, a);
            m_TimerList.push_back(a);
        }
        m_AddTimerList.clear();
    }
    // The pass stops at the first zero-duration record; those fire in the late update.
    for (size_t i = 0; i < m_TimerList.size(); ++i) {
        // The copied pointer keeps the record alive while its handler runs. Timers that a handler
        // adds or destroys go to the two waiting lists, so they take effect at the next Update.
        Item item = m_TimerList[i];
        if (!item || item->m_duration == 0) break;
        Tick(item);
    }
}

void TimerMgr::LateUpdate() {
    for (size_t i = 0; i < m_TimerList.size(); ++i) {
        Item item = m_TimerList[i];
        // A zero-duration repeat therefore fires once in each late pass until it is removed or
        // broken.
        if (item && item->m_duration == 0) Tick(item);
    }
}
