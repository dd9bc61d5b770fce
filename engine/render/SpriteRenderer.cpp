/*
 * Turns a sprite path into two unlit, two-sided triangles per camera. Setting the path only stores
 * it; Loaded fetches the sprite on first need, and both Size and Emit go through it, so a sprite
 * that cannot be loaded measures zero and draws nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"

namespace eng {

void SpriteRenderer::SetSprite(const std::string& path) {
    m_sprite = path;
}

const Sprite* SpriteRenderer::Loaded() {
    if (m_sprite.empty()) return nullptr;
    // Comparing paths catches a change of m_sprite however it was made, so SetSprite need not
    // reset anything. A failed load leaves m_loaded null, and the next call asks Resources again.
    if (!m_loaded || m_loadedPath != m_sprite) {
        m_loadedPath = m_sprite;
        m_loaded = Resources::LoadSprite(m_sprite);
    }
    return m_loaded.get();
}

glm::vec2 SpriteRenderer::Size() {
    const Sprite* s = Loaded();
    if (!s) return glm::vec2(0.0f);
    return glm::vec2(float(s->width), float(s->height)) / m_pixelsPerUnit;
}

void SpriteRenderer::Emit(const CameraInfo& camera, DrawList3D& out) {
    const Sprite* s = Loaded();
    if (!s) return;
    glm::vec2 half = Size() * 0.5f;
    glm::mat4 world = GetTransform().LocalToWorld();
    if (m_faceCamera) {
        // The camera's axes in world space are the rows of its view rotation.
        const glm::mat3 view(camera.view);
        const glm::mat3 axes = glm::transpose(view);
        const glm::vec3 scale = GetTransform().LossyScale();
        // The camera's axes replace the whole matrix, so the object's scale and position have to
        // be put back in by hand.
        world = glm::mat4(glm::vec4(axes[0] * scale.x, 0), glm::vec4(axes[1] * scale.y, 0),
                          glm::vec4(axes[2] * scale.z, 0), glm::vec4(GetTransform().Position(), 1));
    }
    // A sprite with a picture file takes the tint alone; the placeholder colour counts only
    // without one.
    glm::vec4 color = m_color * (s->file.empty() ? s->color : glm::vec4(1.0f));
    int texture = out.TextureIndex(s->file);
    glm::vec3 normal = glm::normalize(glm::mat3(world) * glm::vec3(0, 0, -1));
    // v0 goes to the top corners, so v runs downwards. A flip swaps the pair: flipX gives u0 = 1
    // and u1 = 0.
    float u0 = m_flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float v0 = m_flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    auto corner = [&](float x, float y, float u, float v) {
        Vertex3D vx;
        vx.position = glm::vec3(world * glm::vec4(x, y, 0.0f, 1.0f));
        vx.normal = normal;
        vx.color = color;
        vx.uv = {u, v};
        return vx;
    };
    Vertex3D bl = corner(-half.x, -half.y, u0, v1), tl = corner(-half.x, half.y, u0, v0);
    Vertex3D tr = corner(half.x, half.y, u1, v0), br = corner(half.x, -half.y, u1, v1);
    PushTriangle(out, bl, tl, tr, texture, false, true);
    PushTriangle(out, bl, tr, br, texture, false, true);
}

void SpriteRenderer::Serialize(Archive& ar) {
    Renderer::Serialize(ar);
    ar("sprite", m_sprite);
    ar("color", m_color);
    ar("flipX", m_flipX);
    ar("flipY", m_flipY);
    ar("faceCamera", m_faceCamera);
    ar("pixelsPerUnit", m_pixelsPerUnit);
}

}  // namespace eng
