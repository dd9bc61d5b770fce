/*
 * Turns a mesh and a material into world-space triangles in a draw list, and loads or saves both.
 * Meshes are shared and const, while a shared material is copied before GetMaterial lets a caller
 * change it. An empty m_meshName marks a mesh that is not built in, and Serialize then writes its
 * geometry inline. PushTriangle is also what the particle emitter draws with.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/ViewCulling.h"

namespace eng {

// A mirroring transform reverses the winding, so b and c are swapped to make front faces clockwise
// again; without it ProjectDrawList would cull the visible side.
void PushTriangle(DrawList3D& out, const Vertex3D& a, const Vertex3D& b, const Vertex3D& c, int texture,
                  bool lit, bool twoSided, bool mirrored) {
    Triangle3D t;
    t.v[0] = a;
    t.v[1] = mirrored ? c : b;
    t.v[2] = mirrored ? b : c;
    t.texture = texture;
    t.lit = lit;
    t.twoSided = twoSided;
    out.triangles.push_back(t);
}

MeshRenderer::MeshRenderer() : m_mesh(Mesh::Box()), m_material(std::make_shared<Material>()) {}

// Give a name only with the mesh that BuiltIn returns for it: when the name is not empty,
// Serialize saves the name and no geometry.
void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh, std::string builtInName) {
    m_mesh = std::move(mesh);
    m_meshName = std::move(builtInName);
}

bool MeshRenderer::SetMesh(const std::string& builtInName) {
    auto m = Mesh::BuiltIn(builtInName);
    if (!m) return false;
    SetMesh(std::move(m), builtInName);
    return true;
}

// Any other holder of the pointer triggers the copy. Call this for each change instead of keeping
// the reference: a later SetSharedMaterial or load puts another material in its place.
Material& MeshRenderer::GetMaterial() {
    if (m_material.use_count() > 1) m_material = std::make_shared<Material>(*m_material);
    return *m_material;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Null becomes a default material, so m_material is never null and can be dereferenced
    // unchecked elsewhere.
    m_material = material ? std::move(material) : std::make_shared<Material>();
}

void MeshRenderer::Emit(const CameraInfo& camera, DrawList3D& out) {
    if (!m_mesh || m_mesh->triangles.empty()) return;
    const Mesh& mesh = *m_mesh;
    glm::mat4 world = GetTransform().LocalToWorld();
    if (OutsideView(camera, world, BoundsOf(mesh.vertices))) return;
    const Material& mat = *m_material;
    // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1, 1),
    // the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the surface direction (1,
    // -1, 0), which became (2, -1, 0).
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
    int texture = out.TextureIndex(mat.MainTextureFile());
    auto vertex = [&](int i) {
        Vertex3D v;
        v.position = glm::vec3(world * glm::vec4(mesh.vertices[i], 1.0f));
        glm::vec3 n = normalMatrix * mesh.normals[i];
        float len = glm::length(n);
        v.normal = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
        v.color = mat.opaque ? glm::vec4(glm::vec3(mat.color), 1.0f) : mat.color;
        // May leave 0..1: a scale of (2, 1) takes uv (1, 1) to (2, 1), which the projector cuts
        // into two repeats.
        v.uv = mesh.uv[i] * mat.mainTextureScale + mat.mainTextureOffset;
        return v;
    };
    out.triangles.reserve(out.triangles.size() + mesh.triangles.size() / 3);
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        PushTriangle(out, vertex(mesh.triangles[t]), vertex(mesh.triangles[t + 1]),
                     vertex(mesh.triangles[t + 2]), texture, mat.lit, false, mirrored);
}

void MeshRenderer::Serialize(Archive& ar) {
    Renderer::Serialize(ar);
    Json& d = ar.Data();
    if (ar.Loading()) {
        if (auto it = d.find("material"); it != d.end() && it->is_object()) {
            // A new object, so renderers that share the old material are not changed by this load.
            auto mat = std::make_shared<Material>();
            Archive sub(Archive::Mode::Load, *it, nullptr);
            mat->Serialize(sub);
            m_material = mat;
        }
        std::string name = m_meshName;
        ar("mesh", name);
        if (d.contains("vertices") && d.contains("triangles")) {
            auto mesh = std::make_shared<Mesh>();
            ar("vertices", mesh->vertices);
            ar("triangles", mesh->triangles);
            ar("uv", mesh->uv);
            ar("normals", mesh->normals);
            if (!mesh->IsValid()) {
                Log::Warn("MeshRenderer: the mesh of \"" + (Owner() ? Owner()->Name() : std::string()) +
                          "\" names missing vertices; nothing will be drawn");
                // Has to come before CompleteAttributes, which would read outside the vertices;
                // Emit then returns early on the empty list.
                mesh->triangles.clear();
            }
            mesh->CompleteAttributes();
            SetMesh(std::move(mesh), "");
        } else if (!SetMesh(name)) {
            // The failed SetMesh changed nothing, so the previous mesh goes on being drawn.
            Log::Warn("MeshRenderer: unknown mesh \"" + name + "\"");
        }
    } else {
        Json mj = Json::object();
        Archive sub(Archive::Mode::Save, mj, nullptr);
        m_material->Serialize(sub);
        d["material"] = mj;
        ar("mesh", m_meshName);
        if (m_meshName.empty() && m_mesh) {
            // The same archive calls also load into their argument, so they get a copy and not the
            // shared const mesh.
            Mesh copy = *m_mesh;
            ar("vertices", copy.vertices);
            ar("triangles", copy.triangles);
            ar("uv", copy.uv);
            ar("normals", copy.normals);
        }
    }
}

}  // namespace eng
