// Turns a camera's draw list into screen triangles for a back end without a depth buffer (the
// span rasterizer): triangles beside the picture and back faces culled, triangles clipped at the
// near and far planes, cut along whole texture repeats (texture coordinates stay within 0..1),
// long triangles split so that per-vertex fog and the affine texture mapping stay close to the
// truth, then lit, fogged, projected to pixels and ordered far to near (painter's order).
//
// Lighting is per face: ambient and directional light fall on the mean of the corner normals, so
// a face of a flat mesh is one colour, and a smooth mesh shows its facets. Point lights are
// summed per corner (with that same normal) to keep their fall-off across large faces. Fog is per
// corner. A triangle whose corners come out nearly alike is given one colour: the rasterizer
// fills a triangle of one colour faster than it steps three.
//
// An untextured triangle's corners come fogged. A textured triangle keeps its lit colour and
// carries the fog as an amount per corner: the back end mixes each texel times the colour toward
// the fog colour by that amount.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/DrawList3D.h"

namespace eng {

struct ScreenVertex {
    glm::vec2 position{0.0f};  // pixels from the top left, y down
    glm::vec4 color{1.0f};     // after lighting and fog, 0..1
    glm::vec2 uv{0.0f};        // within 0..1
    float fog = 0.0f;          // textured triangles: the share of the fog colour
};

struct ScreenTriangle {
    ScreenVertex v[3];
    int texture = -1;       // index into the list's textures
    float depth = 0.0f;     // sort key: camera-space depth of the farthest corner
    uint32_t sequence = 0;  // order of emission, which breaks ties of depth
};

struct ProjectOptions {
    // Split a triangle edge longer than this times the depth of its nearer end (perspective only).
    float splitRatio = 0.6f;
    int maxSplitLevels = 5;
    // Texture repeats a triangle may cover before it is no longer cut per repeat.
    int maxTiles = 256;
    // A triangle whose corner colours (or fog amounts) differ by no more than this in every
    // channel (0..1) gets their mean at every corner: the back end fills one colour faster.
    float flatTolerance = 3.0f / 255.0f;
};

// Colour of a vertex after lighting (when `lit`).
glm::vec4 LightVertex(const DrawList3D& list, const glm::vec3& worldPos, const glm::vec3& normal,
                      glm::vec4 color, bool lit);
// Colour of a vertex after lighting (when `lit`) and fog at camera depth `depth`.
glm::vec4 ShadeVertex(const DrawList3D& list, const glm::vec3& worldPos, const glm::vec3& normal,
                      glm::vec4 color, bool lit, float depth);

// Screen triangles of `list` in drawing order (appended to `out`, which is cleared first).
void ProjectDrawList(const DrawList3D& list, std::vector<ScreenTriangle>& out,
                     const ProjectOptions& options = {});

}  // namespace eng
