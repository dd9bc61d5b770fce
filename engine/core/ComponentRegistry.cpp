/*
 * Makes components by registered name and names existing ones by type, through two maps that are
 * filled together.
 */
#include "engine/core/ComponentRegistry.h"

namespace eng {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry r;
    return r;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    auto it = m_factories.find(name);
    if (it == m_factories.end()) return nullptr;
    return it->second();
}

std::string ComponentRegistry::NameOf(const Component& c) const {
    // Looks up the dynamic type, so an unregistered subclass does not get its base's name.
    auto it = m_names.find(std::type_index(typeid(c)));
    return it == m_names.end() ? std::string() : it->second;
}

}  // namespace eng
