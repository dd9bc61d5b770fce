// Shows the picture a camera renders into its target texture, by the texture's id.
#pragma once

#include "engine/ui/Graphic.h"

namespace eng {

class RawImage : public Graphic {
public:
    int CameraTextureId() const { return m_textureId; }
    void SetCameraTextureId(int id) { m_textureId = id; }
    const Rect2D& UvRect() const { return m_uv; }
    void SetUvRect(const Rect2D& uv) { m_uv = uv; }

    void Populate(const GraphicDrawContext& ctx, DrawList2D& out) const override;
    void Serialize(Archive& ar) override;

private:
    int m_textureId = 0;
    Rect2D m_uv{0, 0, 1, 1};
};

}  // namespace eng
