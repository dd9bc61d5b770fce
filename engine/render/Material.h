// How a surface looks: a colour ("_Color"), a main texture ("_MainTex", a resource path under the
// asset folder) with offset and scale, whether lights shade it, and named float, colour, vector
// and texture properties that game code and effects read and write.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Archive.h"

namespace eng {

struct Texture;

class Material {
public:
    glm::vec4 color{1.0f};
    std::string mainTexture;  // resource path ("Texture/Road/road01"); empty for none
    glm::vec2 mainTextureOffset{0.0f};
    glm::vec2 mainTextureScale{1.0f};
    bool lit = true;
    // A solid surface: drawn fully opaque whatever the alpha of `color` (game code may set a
    // colour with alpha 0 on it and mean only the colour).
    bool opaque = false;

    // "_Color" is `color`; other names are stored apart.
    void SetColor(const std::string& name, const glm::vec4& c);
    glm::vec4 GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { m_floats[name] = v; }
    float GetFloat(const std::string& name) const;
    void SetVector(const std::string& name, const glm::vec4& v) { m_vectors[name] = v; }
    glm::vec4 GetVector(const std::string& name) const;
    // "_MainTex" is `mainTexture`.
    void SetTexture(const std::string& name, const std::string& path);
    void SetTexture(const std::string& name, const Texture& texture);
    std::string GetTexture(const std::string& name) const;
    void SetTextureOffset(const std::string& name, const glm::vec2& offset);
    void SetTextureScale(const std::string& name, const glm::vec2& scale);
    glm::vec2 GetTextureOffset(const std::string& name) const;
    glm::vec2 GetTextureScale(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    // The picture file of the main texture (loaded through Resources on first need and when the
    // path changes); empty when there is none or it is missing.
    const std::string& MainTextureFile() const;

    // Fields as written in templates: "color", "texture", "textureOffset", "textureScale", "lit",
    // "opaque", and objects "floats", "colors", "vectors", "textures" of named properties.
    void Serialize(Archive& ar);

private:
    std::map<std::string, float> m_floats;
    std::map<std::string, glm::vec4> m_colors;
    std::map<std::string, glm::vec4> m_vectors;
    std::map<std::string, std::string> m_textures;
    std::map<std::string, glm::vec2> m_offsets, m_scales;
    // The main texture as last looked up (shared with every material that shows it, so that a
    // material drawn for the first time copies no strings), or the path that was not found.
    mutable std::shared_ptr<const Texture> m_texture;
    mutable std::string m_missingPath;
    mutable bool m_loaded = false;
};

}  // namespace eng
