// A sprite (by resource path) tinted with a colour, or a plain coloured rectangle without one.
// Filled mode shows a fraction of the picture from the left or the bottom (progress bars); Sliced
// mode stretches a picture with a nine-slice border by its edges and middle only, its corners
// kept at their size on the canvas (other sprites draw as Simple).
#pragma once

#include <memory>
#include <string>

#include "engine/res/Resources.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
public:
    // Sets the sprite by resource path ("UIAtlas/Common/money"); empty clears it. A missing
    // sprite logs a warning and leaves the image without a sprite (drawn as its colour).
    void SetSprite(const std::string& path);
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    const std::string& SpritePath() const { return m_spritePath; }
    const std::shared_ptr<const Sprite>& GetSprite() const { return m_sprite; }

    ImageType Type() const { return m_type; }
    void SetType(ImageType t) { m_type = t; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float f);
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool v) { m_preserveAspect = v; }
    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    void Populate(const GraphicDrawContext& ctx, DrawList2D& out) const override;
    void OnCreated() override;
    void Serialize(Archive& ar) override;

private:
    std::string m_spritePath;
    std::shared_ptr<const Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
};

}  // namespace eng
