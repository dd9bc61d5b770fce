// The counter-event sender (no back end yet).
#include "services/StatEvent.h"

#include "foundation/Context.h"

void StatEvent::Init(eng::Transform* /*owner*/) {}

void StatEvent::SendEvent(const std::string& name) {
    s_sent().push_back(name);
}

void StatEvent::SendEvent(const std::string& name, int value) {
    s_sent().push_back(name + ":" + std::to_string(value));
}

namespace {
struct StatEventState_s_sent {
    std::vector<std::string> value;
};
}  // namespace

std::vector<std::string>& StatEvent::s_sent() {
    return Context::Of<StatEventState_s_sent>().value;
}
