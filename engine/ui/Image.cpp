/*
 * Resolves an image's sprite from a path or a shared pointer and turns its settings into a single
 * draw command. Serialization stores the path only; OnCreated loads the sprite for it.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace eng {

void Image::SetSprite(const std::string& path) {
    if (path.empty()) {
        m_sprite.reset();
        m_spritePath.clear();
        return;
    }
    auto s = Resources::LoadSprite(path);
    if (!s) Log::Warn("Image: no sprite at " + path);
    m_sprite = std::move(s);
    // A failed load clears the path too, so SpritePath does not name a sprite that is not there.
    m_spritePath = m_sprite ? path : std::string();
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    m_sprite = std::move(sprite);
    m_spritePath = m_sprite ? m_sprite->path : std::string();
}

void Image::SetFillAmount(float f) {
    m_fillAmount = std::clamp(f, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    auto* rt = GetRectTransform();
    if (!rt) return;
    // Brings the anchors together in one point so that the size delta alone sets the size,
    // whatever the parent's size.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({float(m_sprite->width), float(m_sprite->height)});
}

void Image::Populate(const GraphicDrawContext& ctx, DrawList2D& out) const {
    // An image with no alpha or an empty fill adds no command at all.
    if (m_color.a <= 0.0f) return;
    if (m_type == ImageType::Filled && m_fillAmount <= 0.0f) return;
    DrawCommand2D& cmd = out.commands.Add(m_sprite ? DrawCommand2D::Kind::Sprite : DrawCommand2D::Kind::Quad);
    FillCommon(ctx, cmd);
    if (m_sprite) {
        cmd.spritePath = m_sprite->path;
        cmd.spriteFile = m_sprite->file;
        cmd.placeholderColor = m_sprite->color;
        // Radius and border scale are given per local unit and need pixelScale to match the screen
        // rect.
        cmd.cornerRadius = m_sprite->cornerRadius * ctx.pixelScale;
        cmd.label = m_sprite->label;
        if (m_type == ImageType::Sliced && m_sprite->HasBorder()) {
            cmd.border = m_sprite->border;
            cmd.borderScale = ctx.pixelScale;
        }
        if (m_preserveAspect && m_sprite->width > 0 && m_sprite->height > 0 && cmd.rect.w > 0 &&
            cmd.rect.h > 0) {
            float aspect = float(m_sprite->width) / float(m_sprite->height);
            float w = cmd.rect.w, h = cmd.rect.h;
            // A 200x100 sprite (aspect 2) in a 300x300 rect keeps the width and gets height 150; y
            // then moves by 75 to centre it.
            if (w / h > aspect)
                w = h * aspect;
            else
                h = w / aspect;
            // The offsets need the full rect size, so they come before the width and height are
            // overwritten.
            cmd.rect.x += (cmd.rect.w - w) * 0.5f;
            cmd.rect.y += (cmd.rect.h - h) * 0.5f;
            cmd.rect.w = w;
            cmd.rect.h = h;
        }
    }
    if (m_type == ImageType::Filled) {
        cmd.fillAmount = m_fillAmount;
        cmd.fillVertical = m_fillMethod == FillMethod::Vertical;
    }
}

void Image::OnCreated() {
    // Skipped when a sprite was already set directly. SetSprite assigns m_spritePath, so it is
    // handed a copy, not the member itself.
    if (!m_spritePath.empty() && !m_sprite) SetSprite(std::string(m_spritePath));
}

void Image::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    // Reading into a local copy lets the check below compare old and new paths; an unchanged path
    // keeps the sprite already loaded.
    std::string sprite = m_spritePath;
    ar("sprite", sprite);
    ar("imageType", m_type);  // "type" names the component in templates
    ar("fillMethod", m_fillMethod);
    ar("fillAmount", m_fillAmount);
    ar("preserveAspect", m_preserveAspect);
    if (ar.Loading() && sprite != m_spritePath) {
        m_spritePath = sprite;  // loaded once the image is created
        m_sprite.reset();
    }
}

}  // namespace eng
