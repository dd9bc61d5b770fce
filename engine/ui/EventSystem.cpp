/*
 * Keeps the UiSystem's counts of existing and of active event systems. A flag for each count makes
 * every increment pair with at most one decrement, even when a callback repeats.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/UiSystem.h"

namespace eng {

void EventSystem::OnCreated() {
    if (UiSystem* ui = UiSystem::Current()) {
        ++ui->m_eventSystems;
        m_counted = true;
    }
}

void EventSystem::OnEnabled() {
    if (!m_active)
        if (UiSystem* ui = UiSystem::Current()) {
            ++ui->m_activeEventSystems;
            m_active = true;
        }
}

void EventSystem::OnDisabled() {
    if (m_active)
        if (UiSystem* ui = UiSystem::Current()) {
            --ui->m_activeEventSystems;
            m_active = false;
        }
}

void EventSystem::OnDestroyed() {
    // Gives back the active count if it is still held; after an earlier disable this does nothing.
    OnDisabled();
    if (m_counted)
        if (UiSystem* ui = UiSystem::Current()) {
            --ui->m_eventSystems;
            m_counted = false;
        }
}

}  // namespace eng
