/*
 * Routes clicks and setter calls through Set, which consults the group, changes the flag, lets the
 * group turn the others off, updates the check graphic and tells listeners last. Enabling and
 * disabling the toggle, or giving it another group, keeps the group's list in step.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace eng {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = m_group.Get();
    // In a group that must keep one on, the last toggle on stays on.
    if (!on && m_isOn && g && g->IsActiveAndEnabled() && !g->AllowSwitchOff()) {
        bool otherOn = false;
        for (Toggle* t : g->Toggles())
            if (t != this && t->m_isOn) otherOn = true;
        if (!otherOn) return;
    }
    if (m_isOn == on) return;
    // The flag changes before the group is told, so listeners of the toggles being turned off
    // already see this one on.
    m_isOn = on;
    if (on && g && g->IsActiveAndEnabled()) g->NotifyToggleOn(this);
    ShowState();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (m_group.Get() == group) return;
    if (ToggleGroup* old = m_group.Get()) old->UnregisterToggle(this);
    m_group = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (m_isOn) group->NotifyToggleOn(this);
    }
}

void Toggle::SetCheckGraphic(Graphic* g) {
    m_graphic = g;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    if (ToggleGroup* g = m_group.Get()) {
        g->RegisterToggle(this);
        // A toggle that is enabled while on takes over: the group's other toggles go off and their
        // listeners are told.
        if (m_isOn && g->IsActiveAndEnabled()) g->NotifyToggleOn(this);
    }
    ShowState();
}

void Toggle::OnDisabled() {
    Selectable::OnDisabled();
    if (ToggleGroup* g = m_group.Get()) g->UnregisterToggle(this);
}

void Toggle::Serialize(Archive& ar) {
    Selectable::Serialize(ar);
    ar("isOn", m_isOn);
    ar("group", m_group);
    ar("graphic", m_graphic);
}

}  // namespace eng
