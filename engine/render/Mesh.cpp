/*
 * Checks and completes triangle meshes and builds the built-in shapes. For a mesh from outside,
 * IsValid has to pass before CompleteAttributes runs, because the latter indexes the vertices
 * unchecked. The box and quad are put together by AddQuad, while the cylinder appends its own
 * segments. Each shape is built on first request and then shared by every caller as a const mesh.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng {

// A mesh without triangles passes, since it has no index to be wrong.
bool Mesh::IsValid() const {
    if (triangles.size() % 3) return false;
    for (int i : triangles)
        if (i < 0 || size_t(i) >= vertices.size()) return false;
    return true;
}

void Mesh::CompleteAttributes() {
    // All or nothing: if the count differs, the given normals are thrown away and recomputed, and
    // if it matches they are kept as they are, whatever their length.
    if (normals.size() != vertices.size()) {
        normals.assign(vertices.size(), glm::vec3(0.0f));
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const glm::vec3& a = vertices[triangles[t]];
            const glm::vec3& b = vertices[triangles[t + 1]];
            const glm::vec3& c = vertices[triangles[t + 2]];
            // Clockwise front faces: this cross product points out of the front side.
            glm::vec3 n = glm::cross(b - a, c - a);
            // Added without normalizing: the cross product is twice as long as the triangle's
            // area, which gives the weighting. A right triangle with legs 2 and 1 adds a vector of
            // length 2, one with legs 1 and 1 a vector of length 1.
            for (int k = 0; k < 3; ++k) normals[triangles[t + k]] += n;
        }
        for (auto& n : normals) {
            // The sum is near zero for a vertex that no face uses or whose faces cancel out; it
            // gets an up vector instead of a division by zero.
            float len = glm::length(n);
            n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
        }
    }
    // Keeps the uvs that were given, padding a short list and cutting a long one.
    if (uv.size() != vertices.size()) uv.resize(vertices.size(), glm::vec2(0.0f));
}

namespace {

// Adds a quad a-b-c-d listed clockwise as seen from its front.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    // Read before the insert, so the indices name the new corners: the second quad of a mesh has
    // base 4 and triangles 4, 5, 6 and 4, 6, 7. Quads share no vertices, which keeps the edges
    // between them sharp.
    int base = int(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uv.insert(m.uv.end(), {glm::vec2(0, 1), glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1)});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<Mesh> MakeBox() {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    // For each face: the corners bottom-left, top-left, top-right, bottom-right as seen from
    // outside, so that the uv v runs 1 at the bottom to 0 at the top like picture rows.
    AddQuad(*m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // -Z
    AddQuad(*m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});       // +Z
    AddQuad(*m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // -X
    AddQuad(*m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});       // +X
    AddQuad(*m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});       // +Y
    AddQuad(*m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // -Y
    return m;
}

std::shared_ptr<Mesh> MakeQuad() {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    AddQuad(*m, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, {0, 0, -1});
    return m;
}

// Every segment adds 10 vertices and 4 triangles, so 16 segments make 160 and 64. Sides and caps
// have separate vertices because their normals differ at the rim.
std::shared_ptr<Mesh> MakeCylinder() {
    auto m = std::make_shared<Mesh>();
    const int kSegments = 16;
    const float r = 0.5f, h = 1.0f;
    for (int i = 0; i < kSegments; ++i) {
        float a0 = glm::two_pi<float>() * float(i) / kSegments;
        // Not wrapped to 0: the last segment runs u from 15/16 to 1, where reusing the first
        // column would run the picture backwards to 0.
        float a1 = glm::two_pi<float>() * float(i + 1) / kSegments;
        glm::vec3 p0(r * std::cos(a0), 0, r * std::sin(a0)), p1(r * std::cos(a1), 0, r * std::sin(a1));
        // Normals belong to the rim points, not to the flat side, so neighbouring segments agree
        // at their common edge and shade as a round surface.
        glm::vec3 n0 = glm::normalize(glm::vec3(p0.x, 0, p0.z)),
                  n1 = glm::normalize(glm::vec3(p1.x, 0, p1.z));
        // Side: bottom -> top -> next top winds clockwise seen from outside.
        int base = int(m->vertices.size());
        glm::vec3 b0 = p0 + glm::vec3(0, -h, 0), t0 = p0 + glm::vec3(0, h, 0);
        glm::vec3 b1 = p1 + glm::vec3(0, -h, 0), t1 = p1 + glm::vec3(0, h, 0);
        m->vertices.insert(m->vertices.end(), {b0, t0, t1, b1});
        m->normals.insert(m->normals.end(), {n0, n0, n1, n1});
        float u0 = float(i) / kSegments, u1 = float(i + 1) / kSegments;
        m->uv.insert(m->uv.end(), {glm::vec2(u0, 1), glm::vec2(u0, 0), glm::vec2(u1, 0), glm::vec2(u1, 1)});
        m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        // Caps.
        int c = int(m->vertices.size());
        glm::vec3 top(0, h, 0), bottom(0, -h, 0);
        m->vertices.insert(m->vertices.end(), {top, t0, t1, bottom, b0, b1});
        m->normals.insert(m->normals.end(), {glm::vec3(0, 1, 0), glm::vec3(0, 1, 0), glm::vec3(0, 1, 0),
                                             glm::vec3(0, -1, 0), glm::vec3(0, -1, 0), glm::vec3(0, -1, 0)});
        // Moves the disc of radius 0.5 into the 0..1 square, with the centre at (0.5, 0.5).
        auto capUv = [](const glm::vec3& p) { return glm::vec2(p.x + 0.5f, p.z + 0.5f); };
        m->uv.insert(m->uv.end(), {capUv(top), capUv(t0), capUv(t1), capUv(bottom), capUv(b0), capUv(b1)});
        // The top takes t1 before t0 and the bottom b0 before b1: they are seen from opposite
        // sides, and this makes both clockwise from outside.
        m->triangles.insert(m->triangles.end(), {c, c + 2, c + 1, c + 3, c + 4, c + 5});
    }
    return m;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Box() {
    // A local static is initialized once, even when threads make the first call together.
    static const std::shared_ptr<const Mesh> m = MakeBox();
    return m;
}

std::shared_ptr<const Mesh> Mesh::Quad() {
    static const std::shared_ptr<const Mesh> m = MakeQuad();
    return m;
}

std::shared_ptr<const Mesh> Mesh::Cylinder() {
    static const std::shared_ptr<const Mesh> m = MakeCylinder();
    return m;
}

// Case matters, and "Cube" is a second name for the box.
std::shared_ptr<const Mesh> Mesh::BuiltIn(const std::string& name) {
    if (name == "Box" || name == "Cube") return Box();
    if (name == "Quad") return Quad();
    if (name == "Cylinder") return Cylinder();
    return nullptr;
}

}  // namespace eng
