// The car marks (see CarHeadInfoMgr.h).
#include "race/car/CarHeadInfoMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/PoolHelper.h"
#include "foundation/ResourceMgr.h"
#include "race/world/BillBoard.h"

// A root destroyed with its scene leaves the reference empty, and the next call builds a new one.
eng::GameObject* CarHeadInfoMgr::Root() {
    if (!m_CarHeadInfoObjRoot) {
        // The old templates and marks hung below the lost root; kept, m_spawned would hold keys to
        // dead objects.
        m_CarHeadInfoObj.clear();
        m_spawned.clear();
        eng::GameObject* root = eng::GameObject::Create(kRootName);
        root->GetTransform().SetPosition(glm::vec3(0));
        root->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
        m_CarHeadInfoObjRoot = root;
    }
    return m_CarHeadInfoObjRoot.Get();
}

eng::GameObject* CarHeadInfoMgr::Template(const std::string& name) {
    // Root goes first because making a new one clears m_CarHeadInfoObj, which has to happen before
    // the lookup and the store below.
    eng::GameObject* root = Root();
    // An unknown name leaves an empty entry here, and a failed load keeps it empty, so the next
    // call tries to load again.
    if (eng::GameObject* t = m_CarHeadInfoObj[name].Get()) return t;
    eng::GameObject* t = ResourceMgr::LoadHeadInfo(name);
    if (!t) return nullptr;
    t->SetParent(root, false);
    t->SetActive(false);
    m_CarHeadInfoObj[name] = t;
    return t;
}

eng::GameObject* CarHeadInfoMgr::SpawnHeadInfo(const std::string& name, eng::GameObject* bind) {
    eng::GameObject* tmpl = Template(name);
    PoolHelper* pool = PoolHelper::Inst();
    if (!tmpl || !pool) return nullptr;
    eng::GameObject* mark = pool->Spawn(tmpl);
    if (!mark) return nullptr;
    mark->SetParent(Root(), false);
    mark->SetActive(true);
    BillBoard* board = mark->GetComponent<BillBoard>();
    if (!board) board = mark->AddComponent<BillBoard>();
    board->SetEnabled(true);
    board->SetBindTrans(bind);
    if (bind) mark->GetTransform().SetPosition(bind->GetTransform().Position());
    m_spawned[mark] = name;
    return mark;
}

// Takes only marks recorded by SpawnHeadInfo: null, a foreign object or a mark handed back twice
// changes nothing.
void CarHeadInfoMgr::RecycleHeadInfo(eng::GameObject* mark) {
    auto it = m_spawned.find(mark);
    if (!mark || it == m_spawned.end()) return;
    eng::GameObject* tmpl = m_CarHeadInfoObj[it->second].Get();
    m_spawned.erase(it);
    if (BillBoard* board = mark->GetComponent<BillBoard>()) board->SetBindTrans(nullptr);
    if (PoolHelper* pool = PoolHelper::Inst(); pool && tmpl) pool->Recycle(tmpl, mark);
}
