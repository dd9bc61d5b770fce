// A cache by text key that keeps at most a number of entries, dropping the least recently used
// one first. Entries are used by frame: one used in the frame at hand is never dropped, so a
// frame that uses more entries than the cache keeps grows it until the frame ends (Trim).
// When the cache is full a new entry takes the storage of the one it replaces (its key's and
// value's), so a full cache stops allocating. Entries can also be dropped once unused for a
// number of frames; their storage is kept for new entries, so a cache whose entries come and go
// at a steady pace stops allocating too.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng::frontend {

template <class Value>
class LruCache {
public:
    explicit LruCache(size_t capacity) : m_capacity(capacity) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    size_t size() const { return m_index.size(); }

    // The value under `key`, marked used in `frame`; null when there is none.
    Value* Find(std::string_view key, uint64_t frame) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return nullptr;
        Touch(it->second, frame);
        return &it->second->value;
    }

    // A value for `key`, which has none, marked used in `frame`. It is a default value, or, in a
    // full cache, the value of the least recently used entry as it stands: `release` is called
    // on it first (to free what it holds) and the caller fills it in either case.
    template <class Release>
    Value& Add(std::string_view key, uint64_t frame, Release&& release) {
        if (m_index.size() >= m_capacity && !m_order.empty() && m_order.front().lastUsed != frame) {
            auto entry = m_order.begin();
            release(entry->value);
            auto node = m_index.extract(std::string_view(entry->key));
            entry->key.assign(key);
            node.key() = entry->key;
            m_index.insert(std::move(node));
            Touch(entry, frame);
            return entry->value;
        }
        if (m_spare.empty())
            m_order.emplace_back();
        else
            m_order.splice(m_order.end(), m_spare, m_spare.begin());
        auto entry = std::prev(m_order.end());
        entry->key.assign(key);
        entry->lastUsed = frame;
        if (m_spareNodes.empty()) {
            m_index.emplace(std::string_view(entry->key), entry);
        } else {
            auto node = std::move(m_spareNodes.back());
            m_spareNodes.pop_back();
            node.key() = entry->key;
            node.mapped() = entry;
            m_index.insert(std::move(node));
        }
        return entry->value;
    }

    // Drops least recently used entries, never one used in `frame`, until at most the capacity
    // is left and none was last used more than `maxIdle` frames before `frame`; `release` frees
    // what each holds (the storage of the entry is kept for a new one).
    template <class Release>
    void Trim(uint64_t frame, Release&& release, uint64_t maxIdle = UINT64_MAX) {
        while (!m_order.empty() && m_order.front().lastUsed != frame &&
               (m_index.size() > m_capacity || frame - m_order.front().lastUsed > maxIdle)) {
            release(m_order.front().value);
            m_spareNodes.push_back(m_index.extract(std::string_view(m_order.front().key)));
            m_spare.splice(m_spare.end(), m_order, m_order.begin());
        }
    }

    template <class F>
    void ForEach(F&& f) {
        for (Entry& e : m_order) f(e.value);
    }

private:
    struct Entry {
        std::string key;
        Value value{};
        uint64_t lastUsed = 0;
    };
    using Order = std::list<Entry>;  // least recently used first

    void Touch(typename Order::iterator entry, uint64_t frame) {
        entry->lastUsed = frame;
        m_order.splice(m_order.end(), m_order, entry);
    }

    size_t m_capacity;
    Order m_order;
    Order m_spare;  // dropped entries, kept for their storage
    // Keys view the entries' own strings, which stay where they are while the entry lives.
    using Index = std::unordered_map<std::string_view, typename Order::iterator>;
    Index m_index;
    std::vector<typename Index::node_type> m_spareNodes;  // of dropped entries
};

}  // namespace eng::frontend
