/*
 * Owns the game state objects of a run, at most one slot per kind of state, and tracks which
 * Context is current. Contexts nest: construction makes the new one current and remembers the one
 * before, and destruction empties the entries and then puts that one back.
 */
#include "foundation/Context.h"

#include <string>

std::atomic<Context*> Context::s_current{nullptr};

Context::Context() : m_previous(s_current.exchange(this, std::memory_order_acq_rel)) {}

Context::~Context() {
    // Newest first; a destructor that reaches for something already gone finds null, and one that
    // makes something new gets it destroyed in a later round.
    for (;;) {
        Entry last;
        {
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            if (m_entries.empty()) break;
            last = std::move(m_entries.back());
            m_entries.pop_back();
            m_slots[last.index].store(nullptr, std::memory_order_release);
        }
        // The object is destroyed after the lock is released, so other threads are not held up by
        // its destructor.
        last.object.reset();
    }
    Context* expected = this;
    // Restores the previous context only if this one is still current.
    s_current.compare_exchange_strong(expected, m_previous, std::memory_order_acq_rel);
}

Context& Context::Require() {
    Context* c = Current();
    if (!c) throw std::logic_error("no game context: game state is reached only inside a Context");
    return *c;
}

// Indices are shared by the whole process and never reused.
int Context::NextIndex() {
    static std::atomic<int> next{0};
    const int i = next.fetch_add(1, std::memory_order_relaxed);
    if (i >= kMaxTypes)
        throw std::logic_error("Context: more than " + std::to_string(kMaxTypes) + " kinds of state");
    return i;
}

void Context::Adopt(int index, std::shared_ptr<void> object, void* raw) {
    m_entries.push_back({index, std::move(object)});
    m_slots[index].store(raw, std::memory_order_release);
}

std::shared_ptr<void> Context::Release(int index) {
    // The slot is cleared first, and the caller receives the ownership.
    m_slots[index].store(nullptr, std::memory_order_release);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->index == index) {
            std::shared_ptr<void> old = std::move(it->object);
            m_entries.erase(it);
            return old;
        }
    return {};
}
