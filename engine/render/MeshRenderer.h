// Draws a mesh (built-in box, quad or cylinder, or one given inline in the template) with its own
// material. Templates: {"type": "MeshRenderer", "mesh": "Box", "material": {"color": [...],
// "texture": "Texture/Road/road01", "textureScale": [2, 1]}}; a custom mesh gives "vertices",
// "triangles" and optionally "uv" and "normals" instead of a built-in name.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
public:
    MeshRenderer();

    const std::shared_ptr<const Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh, std::string builtInName = {});
    // "Box", "Quad" or "Cylinder"; false (mesh unchanged) for other names.
    bool SetMesh(const std::string& builtInName);

    // This renderer's own material: when it was shared with other renderers it is copied first.
    Material& GetMaterial();
    const Material& SharedMaterial() const { return *m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Nothing when the mesh's box lies wholly outside the camera's view (ViewCulling.h).
    void Emit(const CameraInfo& camera, DrawList3D& out) override;
    void Serialize(Archive& ar) override;

private:
    std::shared_ptr<const Mesh> m_mesh;
    std::string m_meshName = "Box";
    std::shared_ptr<Material> m_material;
};

}  // namespace eng
