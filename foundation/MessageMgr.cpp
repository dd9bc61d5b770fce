// The message bus's lists, kept by the game context (see MessageMgr.h).
#include "foundation/MessageMgr.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "foundation/Context.h"

namespace {

// The lists of the game context. A page or manager destroyed after its context finds no lists
// and has nothing to remove.
struct BusLists {
    std::map<std::string, std::vector<std::shared_ptr<const MessageListener>>, std::less<>> lists;
};
std::map<std::string, std::vector<std::shared_ptr<const MessageListener>>, std::less<>>& Lists() {
    return Context::Of<BusLists>().lists;
}
BusLists* FindLists() {
    return Context::FindOf<BusLists>();
}

}  // namespace

void MessageMgr::Add(std::string_view key, std::shared_ptr<const MessageListener> rec) {
    auto& lists = Lists();
    auto it = lists.find(key);
    if (it == lists.end()) it = lists.emplace(std::string(key), List{}).first;
    it->second.push_back(std::move(rec));
}

void MessageMgr::Remove(std::string_view key, const void* target, const std::string& handler, int count) {
    BusLists* bus = FindLists();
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
    BusLists* bus = FindLists();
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
    if (BusLists* bus = FindLists()) bus->lists.clear();
}
