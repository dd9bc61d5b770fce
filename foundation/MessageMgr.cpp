// The message bus's lists, kept by the game context, and the subscription handles (see
// MessageMgr.h).
#include "foundation/MessageMgr.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "foundation/Context.h"

// The lists of one bus. Handles keep a weak reference, so a handle that outlives the lists (a
// reset for tests, or the bus gone) finds nothing to remove.
struct MessageBusState {
    std::map<std::string, std::vector<std::shared_ptr<const MessageListener>>, std::less<>> lists;
};

namespace {

// The game context's bus. A page or manager destroyed after its context finds no lists and has
// nothing to remove; a handle that outlives them holds only a weak reference.
struct BusHolder {
    std::shared_ptr<MessageBusState> bus = std::make_shared<MessageBusState>();
};
std::shared_ptr<MessageBusState>& Bus() {
    return Context::Of<BusHolder>().bus;
}
MessageBusState* FindBus() {
    BusHolder* h = Context::FindOf<BusHolder>();
    return h ? h->bus.get() : nullptr;
}

}  // namespace

Subscription::Subscription(Subscription&& other) noexcept
    : m_bus(std::move(other.m_bus)), m_key(std::move(other.m_key)), m_record(std::move(other.m_record)) {
    other.m_bus.reset();
    other.m_record.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this == &other) return *this;
    Reset();
    m_bus = std::move(other.m_bus);
    m_key = std::move(other.m_key);
    m_record = std::move(other.m_record);
    other.m_bus.reset();
    other.m_record.reset();
    return *this;
}

void Subscription::Reset() {
    std::shared_ptr<const MessageListener> rec = m_record.lock();
    std::shared_ptr<MessageBusState> bus = m_bus.lock();
    m_record.reset();
    m_bus.reset();
    if (!rec) return;
    rec->Removed = true;  // a send under way that holds the record skips it from now on
    if (bus) MessageMgr::RemoveRecord(*bus, m_key, rec.get());
}

bool Subscription::Active() const {
    const std::shared_ptr<const MessageListener> rec = m_record.lock();
    return rec && !rec->Removed && !m_bus.expired();
}

void MessageMgr::Add(std::string_view key, std::shared_ptr<const MessageListener> rec) {
    auto& lists = Bus()->lists;
    auto it = lists.find(key);
    if (it == lists.end()) it = lists.emplace(std::string(key), List{}).first;
    it->second.push_back(std::move(rec));
}

Subscription MessageMgr::Hold(std::string_view key, std::shared_ptr<const MessageListener> rec) {
    std::weak_ptr<const MessageListener> weak = rec;
    Add(key, std::move(rec));
    return Subscription(Bus(), std::string(key), std::move(weak));
}

void MessageMgr::RemoveRecord(MessageBusState& bus, std::string_view key, const MessageListener* rec) {
    auto it = bus.lists.find(key);
    if (it == bus.lists.end()) return;
    std::erase_if(it->second,
                  [rec](const std::shared_ptr<const MessageListener>& r) { return r.get() == rec; });
}

void MessageMgr::Remove(std::string_view key, const void* target, const std::string& handler, int count) {
    MessageBusState* bus = FindBus();
    if (!bus) return;
    auto& lists = bus->lists;
    auto it = lists.find(key);
    if (it == lists.end()) return;
    std::erase_if(it->second, [&](const std::shared_ptr<const MessageListener>& r) {
        const bool match = r->Target == target && r->ParamCount == count && r->Handler == handler;
        if (match) r->Removed = true;
        return match;
    });
}

const MessageMgr::List* MessageMgr::Find(std::string_view key) {
    MessageBusState* bus = FindBus();
    if (!bus) return nullptr;
    auto& lists = bus->lists;
    auto it = lists.find(key);
    return it == lists.end() ? nullptr : &it->second;
}

void MessageMgr::ReportTypeMismatch(std::string_view key, const MessageListener& rec) {
    eng::Log::Error("MessageMgr: a listener of \"" + std::string(key) + "\" takes other value types than " +
                    "the send (" + std::to_string(rec.ParamCount) + " values); skipped");
}

void MessageMgr::ResetForTests() {
    // The old lists go with their state (a send under way keeps its own copy of its list), and
    // with them every handle's weak reference.
    if (FindBus()) Bus() = std::make_shared<MessageBusState>();
}
