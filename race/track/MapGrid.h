// MapGrid: one straight road slab of a race track. A track never curves: each grid runs toward
// -Z (Forward) or toward -X (Right), and a turn is a grid whose direction differs from the one
// before it. A placed grid's `_position` is its corner with the largest X and Z (where it
// begins): a Forward grid covers X from x - width to x and Z from z - length to z; a Right grid
// covers X from x - length to x and Z from z - width to z.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

enum class GridDir { Forward = 0, Right = 1, Auto = 2 };
enum class GridAlign { Left = 0, Right = 1 };

struct MapGrid {
    int index = 0;            // number in its track from 1; also the name of its road piece
    int gridId = 0;           // "grid" row
    int groupIndex = 0;       // position of its group within the track
    int groupId = 0;          // "gridgroup" row
    int groupInnerIndex = 0;  // position inside its group from 0; -1 outside any group
    GridDir dir = GridDir::Forward;
    GridAlign aligne = GridAlign::Left;
    int resId = 0;          // "gridres" row
    std::string name;       // road-piece template; "undefined" for a gap without a piece
    float width = 0;        // across the driving direction
    float height = 0;       // Y of the grid
    float length = 0;       // along the driving direction
    float standLength = 0;  // the piece template's own size
    float standWidth = 0;
    float scaleLength = 1;  // length / standLength
    float scaleWidth = 1;   // width / standWidth
    float scaleX = 1;       // the two scales mapped to the piece's axes
    float scaleZ = 1;
    float liftHeight = 0;                 // Y of the finish piece after the last grid
    eng::Ref<eng::GameObject> roadTrans;  // the placed road piece; empty without one
    std::string RoadTexture;              // empty: the track's default texture
    glm::vec3 _position{0.0f};

    static constexpr const char* kNoPiece = "undefined";

    // A grid of the given sizes (-1 for a length or width: the template's own size; -1 for the
    // height: 0) whose name and template size come from the "gridres" row `resId`.
    static MapGrid Make(int index, int gridId, int groupIndex, int groupId, int groupInnerIndex, int resId,
                        GridDir dir, float width, float length, float height, float liftHeight,
                        GridAlign aligne);

    bool HasPiece() const { return name != kNoPiece; }
};

using MapGridList = std::vector<std::shared_ptr<MapGrid>>;
