// StatEvent: the counter-event sender of the analytics road. No analytics back end is connected
// yet: it keeps the names of the events it was asked to send, in order, so the game's callers
// can be checked.
#pragma once
#include <string>
#include <vector>

namespace eng {
class Transform;
}

class StatEvent {
public:
    // Started once by the start-up with its object's transform.
    static void Init(eng::Transform* owner);
    static void SendEvent(const std::string& name);
    // An event with one integer value (kept as "name:value").
    static void SendEvent(const std::string& name, int value);
    static const std::vector<std::string>& SentEvents() { return s_sent(); }
    static void ResetForTests() { s_sent().clear(); }

private:
    static std::vector<std::string>& s_sent();
};
