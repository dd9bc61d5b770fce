/*
 * Emits one camera image command per draw unless the colour is fully transparent, and stores the
 * texture id and UV rect.
 */
#include "engine/ui/RawImage.h"

namespace eng {

void RawImage::Populate(const GraphicDrawContext& ctx, DrawList2D& out) const {
    if (m_color.a <= 0.0f) return;
    DrawCommand2D& cmd = out.commands.Add(DrawCommand2D::Kind::CameraImage);
    FillCommon(ctx, cmd);
    cmd.cameraTextureId = m_textureId;
    cmd.uv = m_uv;
}

void RawImage::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    ar("cameraTextureId", m_textureId);
    // Copied back after the archive call so that loaded values reach m_uv.
    glm::vec4 uv{m_uv.x, m_uv.y, m_uv.w, m_uv.h};
    ar("uvRect", uv);
    m_uv = {uv.x, uv.y, uv.z, uv.w};
}

}  // namespace eng
