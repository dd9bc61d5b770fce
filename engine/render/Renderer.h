// Base of every component that puts triangles into a camera's draw list (meshes, sprites,
// trails, particles). The draw-list builder asks each active renderer on a layer the camera sees.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/DrawList3D.h"

namespace eng {

class Renderer : public Component {
public:
    // Appends this renderer's world-space triangles for `camera` to `out`.
    virtual void Emit(const CameraInfo& camera, DrawList3D& out) = 0;

    bool CastShadows() const { return m_castShadows; }
    void SetCastShadows(bool v) { m_castShadows = v; }

    void Serialize(Archive& ar) override {
        Component::Serialize(ar);
        ar("castShadows", m_castShadows);
    }

private:
    bool m_castShadows = true;
};

// Appends a triangle, swapping two corners when `mirrored` (a negative scale flips the winding).
void PushTriangle(DrawList3D& out, const Vertex3D& a, const Vertex3D& b, const Vertex3D& c, int texture,
                  bool lit, bool twoSided, bool mirrored = false);

}  // namespace eng
