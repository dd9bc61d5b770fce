/*
 * Stores named properties in maps, but routes the colour "_Color" and the texture "_MainTex" to
 * the public fields, so both ways of access see one value. Getters give a default for an unknown
 * name and never add an entry. The main texture is looked up through Resources only when its file
 * is asked for, and the result, found or missing, is kept until the path changes. Serialize
 * handles the fields directly and the maps as JSON objects.
 */
#include "engine/render/Material.h"

#include "engine/log/Log.h"
#include "engine/res/Resources.h"

namespace eng {

namespace {
const std::string kColor = "_Color";
const std::string kMainTex = "_MainTex";

// V is deduced from the fallback alone, so callers pass the map's exact value type: a fallback of
// 0 instead of 0.0f would cut floats to ints.
template <class M, class V>
V Lookup(const M& map, const std::string& name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

// Short arrays keep the defaults for what they leave out, so [1, 0.5, 0] gives (1, 0.5, 0, 1);
// elements after the fourth are ignored.
glm::vec4 Vec4Of(const Json& j) {
    glm::vec4 v(0.0f, 0.0f, 0.0f, 1.0f);
    for (size_t i = 0; i < 4 && i < j.size(); ++i) v[int(i)] = j.at(i).get<float>();
    return v;
}
}  // namespace

void Material::SetColor(const std::string& name, const glm::vec4& c) {
    if (name == kColor)
        color = c;
    else
        m_colors[name] = c;
}

glm::vec4 Material::GetColor(const std::string& name) const {
    return name == kColor ? color : Lookup(m_colors, name, glm::vec4(0.0f));
}

float Material::GetFloat(const std::string& name) const {
    return Lookup(m_floats, name, 0.0f);
}

// Only the colour methods route "_Color": a vector of that name lives in m_vectors and leaves
// `color` alone.
glm::vec4 Material::GetVector(const std::string& name) const {
    return Lookup(m_vectors, name, glm::vec4(0.0f));
}

void Material::SetTexture(const std::string& name, const std::string& path) {
    if (name == kMainTex)
        mainTexture = path;
    else
        m_textures[name] = path;
}

void Material::SetTexture(const std::string& name, const Texture& texture) {
    SetTexture(name, texture.path);
}

std::string Material::GetTexture(const std::string& name) const {
    return name == kMainTex ? mainTexture : Lookup(m_textures, name, std::string());
}

void Material::SetTextureOffset(const std::string& name, const glm::vec2& offset) {
    if (name == kMainTex)
        mainTextureOffset = offset;
    else
        m_offsets[name] = offset;
}

void Material::SetTextureScale(const std::string& name, const glm::vec2& scale) {
    if (name == kMainTex)
        mainTextureScale = scale;
    else
        m_scales[name] = scale;
}

glm::vec2 Material::GetTextureOffset(const std::string& name) const {
    return name == kMainTex ? mainTextureOffset : Lookup(m_offsets, name, glm::vec2(0.0f));
}

glm::vec2 Material::GetTextureScale(const std::string& name) const {
    return name == kMainTex ? mainTextureScale : Lookup(m_scales, name, glm::vec2(1.0f));
}

// The two reserved names count even when nothing was set, so true for "_MainTex" does not mean
// that there is a texture.
bool Material::HasProperty(const std::string& name) const {
    return name == kColor || name == kMainTex || m_floats.count(name) || m_colors.count(name) ||
           m_vectors.count(name) || m_textures.count(name);
}

const std::string& Material::MainTextureFile() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string kNoFile;
    // After a failed lookup the path is compared with the one that failed, so a missing texture is
    // searched and warned about once, not on every draw. After a successful one, the texture's own
    // path must equal mainTexture, or each call would look it up again.
    const bool same = m_texture ? m_texture->path == mainTexture : m_missingPath == mainTexture;
    if (!m_loaded || !same) {
        m_loaded = true;
        m_texture = nullptr;
        m_missingPath.clear();
        if (!mainTexture.empty()) {
            m_texture = Resources::LoadTexture(mainTexture);
            if (!m_texture) {
                m_missingPath = mainTexture;
                Log::Warn("Texture not found: " + mainTexture);
            }
        }
    }
    return m_texture ? m_texture->file : kNoFile;
}

void Material::Serialize(Archive& ar) {
    ar("color", color);
    ar("texture", mainTexture);
    ar("textureOffset", mainTextureOffset);
    ar("textureScale", mainTextureScale);
    ar("lit", lit);
    ar("opaque", opaque);
    Json& d = ar.Data();
    // Loading merges into the maps: names absent from the data keep their values, and entries of
    // the wrong JSON type are skipped.
    if (ar.Loading()) {
        if (auto it = d.find("floats"); it != d.end() && it->is_object())
            for (auto& [k, v] : it->items())
                if (v.is_number()) m_floats[k] = v.get<float>();
        if (auto it = d.find("colors"); it != d.end() && it->is_object())
            for (auto& [k, v] : it->items())
                if (v.is_array()) m_colors[k] = Vec4Of(v);
        if (auto it = d.find("vectors"); it != d.end() && it->is_object())
            for (auto& [k, v] : it->items())
                if (v.is_array()) m_vectors[k] = Vec4Of(v);
        if (auto it = d.find("textures"); it != d.end() && it->is_object())
            for (auto& [k, v] : it->items())
                if (v.is_string()) m_textures[k] = v.get<std::string>();
    } else {
        // Started as objects so that an empty map is written as {} and not as null.
        Json floats = Json::object(), colors = Json::object(), vectors = Json::object(),
             textures = Json::object();
        for (auto& [k, v] : m_floats) floats[k] = v;
        for (auto& [k, v] : m_colors) colors[k] = {v.x, v.y, v.z, v.w};
        for (auto& [k, v] : m_vectors) vectors[k] = {v.x, v.y, v.z, v.w};
        for (auto& [k, v] : m_textures) textures[k] = v;
        d["floats"] = floats;
        d["colors"] = colors;
        d["vectors"] = vectors;
        d["textures"] = textures;
    }
}

}  // namespace eng
