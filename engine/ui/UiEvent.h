// A list of listeners that widgets invoke (clicks, value changes). Listeners may add or remove
// listeners, or replace the whole event, while it is being invoked: the call works on a copy.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        if (!fn) return 0;
        int id = ++m_nextId;
        m_listeners.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int ListenerCount() const { return int(m_listeners.size()); }

    void Invoke(Args... args) const {
        auto copy = m_listeners;
        for (auto& e : copy) (*e.fn)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> m_listeners;
    int m_nextId = 0;
};

}  // namespace eng
