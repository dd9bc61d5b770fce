// Draws a sprite (a resource path, see Resources::LoadSprite) as a quad in its object's XY plane,
// centred on the object, sized by the picture's pixels over pixelsPerUnit, tinted by a colour.
// A placeholder sprite (no picture file) is drawn as a box of its placeholder colour. A sprite
// that faces the camera (a mark over a car) turns its quad parallel to each camera's picture
// plane instead, upright in the picture; the object's own rotation is then ignored.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace eng {

struct Sprite;

class SpriteRenderer : public Renderer {
public:
    const std::string& SpritePath() const { return m_sprite; }
    void SetSprite(const std::string& path);
    const glm::vec4& Color() const { return m_color; }
    void SetColor(const glm::vec4& c) { m_color = c; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool v) { m_flipX = v; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool v) { m_flipY = v; }
    bool FaceCamera() const { return m_faceCamera; }
    void SetFaceCamera(bool v) { m_faceCamera = v; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    void SetPixelsPerUnit(float v) { m_pixelsPerUnit = v > 0 ? v : 100.0f; }
    // World size before the object's scale (0 when there is no sprite).
    glm::vec2 Size();

    void Emit(const CameraInfo& camera, DrawList3D& out) override;
    void Serialize(Archive& ar) override;

private:
    const Sprite* Loaded();

    std::string m_sprite;
    glm::vec4 m_color{1.0f};
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_faceCamera = false;
    float m_pixelsPerUnit = 100.0f;
    std::shared_ptr<const Sprite> m_loaded;
    std::string m_loadedPath;
};

}  // namespace eng
