/*
 * Keeps the list of registered toggles and turns the others off when one comes on. The list holds
 * Refs that can become empty, so Toggles() hands out the live ones.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace eng {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (!t) return;
    for (auto& r : m_toggles)
        if (r.Get() == t) return;
    m_toggles.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(m_toggles, [t](const Ref<Toggle>& r) { return r.Get() == t || !r; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : m_toggles)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    for (Toggle* t : Toggles())
        if (t != on && t->IsOn()) {
            // Written directly, past the keep-one-on check in Toggle::Set; listeners are still
            // told.
            t->m_isOn = false;
            t->ShowState();
            t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    bool old = m_allowSwitchOff;
    // Toggle::Set reads this switch and would keep the last toggle on, so it is lifted during the
    // loop.
    m_allowSwitchOff = true;
    for (Toggle* t : Toggles()) t->SetIsOn(false);
    m_allowSwitchOff = old;
}

void ToggleGroup::Serialize(Archive& ar) {
    Component::Serialize(ar);
    ar("allowSwitchOff", m_allowSwitchOff);
}

}  // namespace eng
