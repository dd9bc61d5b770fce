// GridBuffer: the road-piece pool. Every piece lives under the scene object "MapRoot" for the
// whole run; a piece is never destroyed, only hidden and handed out again. The pool creates the
// pieces of its preload table up front (79 in all) and grows when a template runs out. Pieces
// come from the resource loader's road folder ("Prefab/Road/" + type); a missing template is
// logged there and gives no piece.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

class GridBuffer {
public:
    // Uses `mapRoot` as the parent of the pieces; without one, the scene root named "MapRoot"
    // when there is one, else a new "MapRoot" at the origin without rotation (which the pool
    // destroys with itself). Then creates the preloaded pieces, hidden.
    explicit GridBuffer(eng::GameObject* mapRoot = nullptr);
    ~GridBuffer();
    GridBuffer(const GridBuffer&) = delete;
    GridBuffer& operator=(const GridBuffer&) = delete;

    // The first hidden piece of that type, else a new one; active. Null when the template is
    // missing.
    eng::GameObject* GetRoad(std::string_view type);
    // Hides the piece and gives it back its type as name.
    void RecycleRoad(eng::GameObject* piece);
    // Recycles the first child of "MapRoot" with that name; nothing when there is none.
    void RecycleRoadByName(std::string_view name);
    // Hides every piece (names are left as they are).
    void HideAll();
    eng::GameObject* GetMapRoot() const { return m_MapRoot.Get(); }

    // Every piece ever created, in creation order.
    const std::vector<eng::Ref<eng::GameObject>>& DataList() const { return m_DataList; }
    // Template name -> number of pieces created up front.
    static const std::vector<std::pair<std::string, int>>& PreLoadDict();

    static constexpr const char* kMapRootName = "MapRoot";

private:
    struct Piece {
        eng::Ref<eng::GameObject> object;
        std::string type;
    };
    eng::GameObject* CreateRoad(std::string_view type);
    static void Recycle(const Piece& piece);

    std::vector<Piece> m_pieces;                        // in creation order, with their types
    std::vector<eng::Ref<eng::GameObject>> m_DataList;  // the same objects
    eng::Ref<eng::GameObject> m_MapRoot;
    bool m_ownsRoot = false;
};
