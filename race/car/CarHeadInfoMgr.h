// CarHeadInfoMgr: the marks over race cars. The first mark of a template loads it (from
// "Prefab/CarHeadInfo/") under the root object "CarHeadInfoRoot" and keeps it there inactive;
// each mark is a pooled copy of it under the root, with a BillBoard that follows the car it was
// spawned for. A root lost with a scene load is made again, with its templates.
#pragma once

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/Context.h"

class CarHeadInfoMgr {
public:
    static constexpr const char* kRootName = "CarHeadInfoRoot";
    static CarHeadInfoMgr& Instance() { return Context::Of<CarHeadInfoMgr>(); }

    // A mark of template `name` following `bind`; null when the template is missing.
    eng::GameObject* SpawnHeadInfo(const std::string& name, eng::GameObject* bind);
    // Gives a mark back to the pool of its template.
    void RecycleHeadInfo(eng::GameObject* mark);

    eng::GameObject* Root();

private:
    eng::GameObject* Template(const std::string& name);

    eng::Ref<eng::GameObject> m_CarHeadInfoObjRoot;
    std::map<std::string, eng::Ref<eng::GameObject>> m_CarHeadInfoObj;  // by template name
    std::map<eng::GameObject*, std::string> m_spawned;                  // mark -> template name
};
