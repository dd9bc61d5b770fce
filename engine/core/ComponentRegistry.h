// Component types by name, so that templates can carry components and copies can be made.
// Modules register their types explicitly (RegisterXxxComponents functions), which keeps
// registration independent of what the static linker happens to keep.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"

namespace eng {

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T>
    void Add(const std::string& name) {
        m_factories[name] = [] { return std::unique_ptr<Component>(new T()); };
        m_names[std::type_index(typeid(T))] = name;
    }
    bool Has(const std::string& name) const { return m_factories.count(name) > 0; }
    std::unique_ptr<Component> Create(const std::string& name) const;
    // The registered name of a component's type; empty when unregistered.
    std::string NameOf(const Component& c) const;

private:
    std::map<std::string, std::function<std::unique_ptr<Component>()>> m_factories;
    std::map<std::type_index, std::string> m_names;
};

}  // namespace eng
