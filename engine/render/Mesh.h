// Triangle meshes in object space: the built-in box, quad and cylinder, and meshes given as
// vertex, uv and index lists (templates carry those inline). Front faces wind clockwise when
// seen from the front, as everywhere in this engine's left-handed world.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;  // one per vertex
    std::vector<glm::vec2> uv;       // one per vertex
    std::vector<int> triangles;      // three indices per triangle

    int TriangleCount() const { return int(triangles.size() / 3); }
    // True when every index names a vertex and the index count is a multiple of 3.
    bool IsValid() const;
    // Fills missing normals with the area-weighted normals of the faces around each vertex and
    // missing uvs with zeros.
    void CompleteAttributes();

    // A unit cube centred on the origin, each face mapped 0..1.
    static std::shared_ptr<const Mesh> Box();
    // A unit square in the XY plane facing -Z (seen by a camera looking along +Z).
    static std::shared_ptr<const Mesh> Quad();
    // Radius 0.5, height 2 along Y, centred on the origin, with caps.
    static std::shared_ptr<const Mesh> Cylinder();
    // "Box", "Quad" or "Cylinder"; null for other names.
    static std::shared_ptr<const Mesh> BuiltIn(const std::string& name);
};

}  // namespace eng
