// The road-piece pool (see GridBuffer.h).
#include "race/track/GridBuffer.h"

#include "engine/core/Runtime.h"
#include "foundation/ResourceMgr.h"
#include "race/track/RoadItem.h"

// Pools road pieces under one root object. The constructor creates a fixed stock of inactive
// pieces, GetRoad hands out an inactive one of the wanted type or makes another, and the recycle
// methods switch pieces off again. Being inactive is the only mark of a free piece, so switching
// off one that is in use offers it to the next GetRoad call.
const std::vector<std::pair<std::string, int>>& GridBuffer::PreLoadDict() {
    static const std::vector<std::pair<std::string, int>> dict = {
        {"lu01", 18},  {"lu02", 5},   {"lu02_r", 5}, {"lu03", 5},      {"lu03_r", 5},
        {"lu04", 5},   {"lu04_r", 5}, {"lu05", 5},   {"lu05_r", 5},    {"lu06", 5},
        {"lu06_r", 5}, {"lu07", 5},   {"lu07_r", 5}, {"zhongdian", 1},
    };
    return dict;
}

GridBuffer::GridBuffer(eng::GameObject* mapRoot) {
    RoadItem::InstallPieceSetup();
    if (!mapRoot)
        if (eng::Runtime* rt = eng::Runtime::Current()) mapRoot = rt->FindRoot(kMapRootName);
    if (!mapRoot) {
        mapRoot = eng::GameObject::Create(kMapRootName);
        m_ownsRoot = true;
    }
    m_MapRoot = mapRoot;
    // The stock comes to 79 pieces: 18 of the first type, 5 each of twelve others and 1 of the
    // last.
    size_t total = 0;
    for (const auto& [type, count] : PreLoadDict()) total += size_t(count);
    m_pieces.reserve(total);
    m_DataList.reserve(total);
    for (const auto& [type, count] : PreLoadDict())
        for (int i = 0; i < count; ++i) CreateRoad(type);
}

GridBuffer::~GridBuffer() {
    // A root that was passed in or found in the scene is left alone.
    if (m_ownsRoot)
        if (eng::GameObject* root = m_MapRoot.Get()) eng::GameObject::Destroy(root);
}

eng::GameObject* GridBuffer::CreateRoad(std::string_view type) {
    eng::GameObject* piece = ResourceMgr::LoadRoad(type);
    if (!piece) return nullptr;
    piece->SetParent(m_MapRoot.Get(), false);
    m_pieces.push_back({piece, std::string(type)});
    m_DataList.emplace_back(piece);
    // A new piece starts out free; GetRoad activates the one it returns.
    Recycle(m_pieces.back());
    return piece;
}

void GridBuffer::Recycle(const Piece& piece) {
    eng::GameObject* go = piece.object.Get();
    if (!go) return;
    go->SetActive(false);
    go->SetName(piece.type);
}

eng::GameObject* GridBuffer::GetRoad(std::string_view type) {
    eng::GameObject* found = nullptr;
    for (const Piece& p : m_pieces) {
        if (p.type != type) continue;
        eng::GameObject* go = p.object.Get();
        // The handle may be empty, so it is checked before the state is read.
        if (go && !go->ActiveSelf()) {
            found = go;
            break;
        }
    }
    // The pool has no upper limit: a piece added here stays listed and is reused later.
    if (!found) found = CreateRoad(type);
    if (found) found->SetActive(true);
    return found;
}

void GridBuffer::RecycleRoad(eng::GameObject* piece) {
    if (!piece) return;
    piece->SetActive(false);
    // The type is restored as the name from the piece's own RoadItem, since only the object is
    // known here.
    if (auto* item = piece->GetComponent<RoadItem>()) piece->SetName(item->type);
}

// Looks at direct children only and recycles the first match, so with equal names the others stay
// as they are.
void GridBuffer::RecycleRoadByName(std::string_view name) {
    eng::GameObject* root = m_MapRoot.Get();
    if (!root) return;
    for (int i = 0; i < root->ChildCount(); ++i) {
        eng::GameObject* child = root->Child(i);
        if (child && child->Name() == name) {
            RecycleRoad(child);
            return;
        }
    }
}

// Frees the whole pool for reuse, but leaves the names unchanged, unlike recycling.
void GridBuffer::HideAll() {
    for (const Piece& p : m_pieces)
        if (eng::GameObject* go = p.object.Get()) go->SetActive(false);
}
