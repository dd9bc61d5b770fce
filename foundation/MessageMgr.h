// MessageMgr: the game's one notification channel between features. A sender names an event by
// a key and passes zero to four values; every listener registered under that key with a handler
// taking exactly that many values is called, in registration order, over the list as it stood
// when the send began (a handler may add or remove listeners, also of the key being sent); a
// record removed during the send is not called after its removal, as its owner may be gone.
//
// A listener is identified by its owner and its handler: a member function of the owner, a free
// function (no owner), or a callable registered under a handler name. RemoveListener removes
// every record of that owner, handler and value count, so a page removes exactly its own.
// Values are passed by value; a listener whose value types differ from the sent ones is a
// programming error, logged and skipped. Main thread only; no locks.
//
// Listen registers a callable and returns a Subscription, a handle that removes exactly that
// record when it is destroyed or reset; an owner keeps its handles in a SubscriptionSet, so its
// listeners go with it and no list of keys is kept by hand. A handle that outlives the bus's
// lists (MessageMgr::ResetForTests, or the bus gone) does nothing when it goes.
#pragma once

#include <any>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "foundation/MessageKeys.h"

struct MessageListener {
    std::any info;                 // std::function<void(Values...)> with the handler's value types
    const void* Target = nullptr;  // the owner; null for a free function
    std::string Handler;           // identity of the handler within its owner
    int ParamCount = 0;
    // Set when the record is removed, so that a send already under way no longer calls it.
    mutable bool Removed = false;
};

struct MessageBusState;

// One listener record of the bus, removed when the handle is destroyed or reset. Move-only.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the record (not called again, also by a send under way); then empty.
    void Reset();
    // True while the handle holds a record that is still on the bus.
    bool Active() const;
    explicit operator bool() const { return Active(); }

private:
    friend class MessageMgr;
    Subscription(std::weak_ptr<MessageBusState> bus, std::string key,
                 std::weak_ptr<const MessageListener> record)
        : m_bus(std::move(bus)), m_key(std::move(key)), m_record(std::move(record)) {}

    std::weak_ptr<MessageBusState> m_bus;
    std::string m_key;
    std::weak_ptr<const MessageListener> m_record;
};

// The handles of one owner: its listeners leave the bus when the set is cleared or destroyed.
class SubscriptionSet {
public:
    SubscriptionSet() = default;
    SubscriptionSet(SubscriptionSet&&) noexcept = default;
    SubscriptionSet& operator=(SubscriptionSet&& other) noexcept {
        Clear();
        m_handles = std::move(other.m_handles);
        return *this;
    }
    ~SubscriptionSet() { Clear(); }

    void Add(Subscription handle) { m_handles.push_back(std::move(handle)); }
    // MessageMgr::Listen, kept in the set.
    template <class F>
    void Listen(std::string_view key, F&& callable);
    // Removes every record of the set, newest first.
    void Clear() {
        while (!m_handles.empty()) m_handles.pop_back();
    }
    bool Empty() const { return m_handles.empty(); }
    int Size() const { return int(m_handles.size()); }

private:
    std::vector<Subscription> m_handles;
};

class MessageMgr {
public:
    static constexpr int kMaxValues = 4;

    // A member function of `owner`.
    template <class Owner, class... Args>
    static void AddListener(std::string_view key, Owner* owner, void (Owner::*method)(Args...)) {
        static_assert(sizeof...(Args) <= kMaxValues, "at most four values");
        Fn<Args...> fn = [owner, method](std::decay_t<Args>... v) { (owner->*method)(v...); };
        Add(key, MakeRecord<Args...>(std::move(fn), owner, MemberId(method)));
    }
    template <class Owner, class... Args>
    static void RemoveListener(std::string_view key, Owner* owner, void (Owner::*method)(Args...)) {
        Remove(key, owner, MemberId(method), int(sizeof...(Args)));
    }

    // A free function.
    template <class... Args>
    static void AddListener(std::string_view key, void (*fn)(Args...)) {
        static_assert(sizeof...(Args) <= kMaxValues, "at most four values");
        Add(key, MakeRecord<Args...>(Fn<Args...>(fn), nullptr, FreeId(fn)));
    }
    template <class... Args>
    static void RemoveListener(std::string_view key, void (*fn)(Args...)) {
        Remove(key, nullptr, FreeId(fn), int(sizeof...(Args)));
    }

    // A callable (a lambda) of `owner`, known by `handlerName` within that owner.
    template <class F>
    static void AddListener(std::string_view key, const void* owner, std::string_view handlerName,
                            F&& callable) {
        AddCallable(key, owner, handlerName, std::forward<F>(callable), &std::decay_t<F>::operator());
    }
    // Removes the records of `owner` under `handlerName` taking `valueCount` values.
    static void RemoveListener(std::string_view key, const void* owner, std::string_view handlerName,
                               int valueCount) {
        Remove(key, owner, NameId(handlerName), valueCount);
    }

    // A callable (a lambda) held by the returned handle; removed when the handle goes.
    template <class F>
    [[nodiscard]] static Subscription Listen(std::string_view key, F&& callable) {
        return ListenCallable(key, std::forward<F>(callable), &std::decay_t<F>::operator());
    }
    // A member function of `owner`, held by the returned handle.
    template <class Owner, class... Args>
    [[nodiscard]] static Subscription Listen(std::string_view key, Owner* owner,
                                             void (Owner::*method)(Args...)) {
        static_assert(sizeof...(Args) <= kMaxValues, "at most four values");
        Fn<Args...> fn = [owner, method](std::decay_t<Args>... v) { (owner->*method)(v...); };
        return Hold(key, MakeRecord<Args...>(std::move(fn), owner, "s:"));
    }

    // Dispatches the values, in order, to the key's listeners taking that many values.
    template <class... Vs>
    static void Send(std::string_view key, Vs&&... values) {
        static_assert(sizeof...(Vs) <= kMaxValues, "at most four values");
        const auto* list = Find(key);
        if (!list || list->empty()) return;
        const std::vector<std::shared_ptr<const MessageListener>> snapshot = *list;
        using Wanted = Fn<std::decay_t<Vs>...>;
        for (const auto& rec : snapshot) {
            if (rec->Removed || rec->ParamCount != int(sizeof...(Vs))) continue;
            if (const auto* fn = std::any_cast<Wanted>(&rec->info))
                (*fn)(values...);
            else
                ReportTypeMismatch(key, *rec);
        }
    }

    // True once the key got its list (its first AddListener).
    static bool HasList(std::string_view key) { return Find(key) != nullptr; }
    static int ListenerCount(std::string_view key) {
        const auto* list = Find(key);
        return list ? int(list->size()) : 0;
    }

    // Forgets every list (test isolation; the game never clears the bus). Handles of the old
    // lists then do nothing.
    static void ResetForTests();

private:
    friend class Subscription;
    template <class... Args>
    using Fn = std::function<void(std::decay_t<Args>...)>;
    using List = std::vector<std::shared_ptr<const MessageListener>>;

    template <class... Args>
    static std::shared_ptr<const MessageListener> MakeRecord(Fn<Args...> fn, const void* target,
                                                             std::string id) {
        auto rec = std::make_shared<MessageListener>();
        rec->info = std::move(fn);
        rec->Target = target;
        rec->Handler = std::move(id);
        rec->ParamCount = int(sizeof...(Args));
        return rec;
    }

    template <class F, class C, class... Args>
    static void AddCallable(std::string_view key, const void* owner, std::string_view name, F&& callable,
                            void (C::*)(Args...) const) {
        static_assert(sizeof...(Args) <= kMaxValues, "at most four values");
        Fn<Args...> fn(std::forward<F>(callable));
        Add(key, MakeRecord<Args...>(std::move(fn), owner, NameId(name)));
    }
    template <class F, class C, class... Args>
    static void AddCallable(std::string_view key, const void* owner, std::string_view name, F&& callable,
                            void (C::*)(Args...)) {
        static_assert(sizeof...(Args) <= kMaxValues, "at most four values");
        Fn<Args...> fn(std::forward<F>(callable));
        Add(key, MakeRecord<Args...>(std::move(fn), owner, NameId(name)));
    }

    template <class F, class C, class... Args>
    static Subscription ListenCallable(std::string_view key, F&& callable, void (C::*)(Args...) const) {
        static_assert(sizeof...(Args) <= kMaxValues, "at most four values");
        return Hold(key, MakeRecord<Args...>(Fn<Args...>(std::forward<F>(callable)), nullptr, "s:"));
    }
    template <class F, class C, class... Args>
    static Subscription ListenCallable(std::string_view key, F&& callable, void (C::*)(Args...)) {
        static_assert(sizeof...(Args) <= kMaxValues, "at most four values");
        return Hold(key, MakeRecord<Args...>(Fn<Args...>(std::forward<F>(callable)), nullptr, "s:"));
    }

    template <class M>
    static std::string MemberId(M method) {
        std::string id = "m:";
        id += typeid(M).name();
        id += ':';
        char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        id.append(bytes, sizeof(M));
        return id;
    }
    template <class P>
    static std::string FreeId(P fn) {
        std::string id = "f:";
        char bytes[sizeof(P)];
        std::memcpy(bytes, &fn, sizeof(P));
        id.append(bytes, sizeof(P));
        return id;
    }
    static std::string NameId(std::string_view name) { return "n:" + std::string(name); }

    static void Add(std::string_view key, std::shared_ptr<const MessageListener> rec);
    // Adds the record and hands back its handle.
    static Subscription Hold(std::string_view key, std::shared_ptr<const MessageListener> rec);
    // Takes exactly `rec` off the key's list of `bus`, when both are still there.
    static void RemoveRecord(MessageBusState& bus, std::string_view key, const MessageListener* rec);
    static void Remove(std::string_view key, const void* target, const std::string& handler, int count);
    static const List* Find(std::string_view key);
    static void ReportTypeMismatch(std::string_view key, const MessageListener& rec);
};

template <class F>
void SubscriptionSet::Listen(std::string_view key, F&& callable) {
    Add(MessageMgr::Listen(key, std::forward<F>(callable)));
}
