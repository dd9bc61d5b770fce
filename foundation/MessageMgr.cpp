// The message bus's lists, kept for the whole run (see MessageMgr.h).
#include "foundation/MessageMgr.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace {

// Never destroyed: pages and managers kept in other static stores remove their listeners in
// their destructors, which may run after this file's statics would have been destroyed.
std::map<std::string, std::vector<std::shared_ptr<const MessageListener>>, std::less<>>& Lists() {
    static auto* lists =
        new std::map<std::string, std::vector<std::shared_ptr<const MessageListener>>, std::less<>>;
    return *lists;
}

}  // namespace

void MessageMgr::Add(std::string_view key, std::shared_ptr<const MessageListener> rec) {
    auto& lists = Lists();
    auto it = lists.find(key);
    if (it == lists.end()) it = lists.emplace(std::string(key), List{}).first;
    it->second.push_back(std::move(rec));
}

void MessageMgr::Remove(std::string_view key, const void* target, const std::string& handler, int count) {
    auto& lists = Lists();
    auto it = lists.find(key);
    if (it == lists.end()) return;
    std::erase_if(it->second, [&](const std::shared_ptr<const MessageListener>& r) {
        const bool match = r->Target == target && r->ParamCount == count && r->Handler == handler;
        if (match) r->Removed = true;
        return match;
    });
}

const MessageMgr::List* MessageMgr::Find(std::string_view key) {
    auto& lists = Lists();
    auto it = lists.find(key);
    return it == lists.end() ? nullptr : &it->second;
}

void MessageMgr::ReportTypeMismatch(std::string_view key, const MessageListener& rec) {
    eng::Log::Error("MessageMgr: a listener of \"" + std::string(key) + "\" takes other value types than " +
                    "the send (" + std::to_string(rec.ParamCount) + " values); skipped");
}

void MessageMgr::ResetForTests() {
    Lists().clear();
}
