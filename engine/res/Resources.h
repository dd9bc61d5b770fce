// Assets by resource path ("Data/car", "UIPrefab/UILoading", "UIAtlas/Common/money"): text
// assets, templates (object trees), sprites, audio clips and textures. A load of a missing path
// returns nothing and never throws; every load is counted per path so tests can observe look-ups.
//
// Paths map to files under the asset folder by kind: text ".txt" (or ".json"), templates
// ".json", sprites and textures ".png" (or an entry of "UIAtlas/sprites.json" for a sprite that has
// no picture yet; a picture may carry a ".meta.json" beside it with its nine-slice "border"), audio
// ".wav". The file store refuses "..", absolute paths, backslashes and NUL.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

struct TextAsset {
    std::string path;
    std::string text;
};

struct Template {
    std::string path;
    Json tree;
};

// A picture by path: its native size, and either a PNG file or a placeholder description.
struct Sprite {
    std::string path;
    std::string file;  // PNG file on disk; empty for a placeholder
    int width = 0;
    int height = 0;
    glm::vec4 color{1, 1, 1, 1};  // placeholder fill
    float cornerRadius = 0;
    std::string label;
    // Nine-slice border in pixels of the picture (left, bottom, right, top): drawn Sliced, the
    // corners keep their size and the edges and the middle stretch. All zero: no border.
    glm::vec4 border{0};
    bool HasBorder() const { return border != glm::vec4(0); }
};

struct Texture {
    std::string path;
    std::string file;
    int width = 0;
    int height = 0;
};

struct AudioClip {
    std::string path;
    std::string file;
    float length = 0;  // seconds
    int frequency = 0;
    int channels = 0;
};

// Where resource bytes come from.
class ResourceStore {
public:
    virtual ~ResourceStore() = default;
    // The bytes of `path` + `ext` ("Data/car", ".txt"); nothing when absent.
    virtual std::optional<std::string> Read(const std::string& path, const std::string& ext) const = 0;
    // A file on disk for the asset, when the store has one (pictures and sounds for the front-end).
    virtual std::string FileFor(const std::string& /*path*/, const std::string& /*ext*/) const { return {}; }
};

// Resource paths as accepted by the file store: relative, no "..", no backslash, no NUL.
bool IsSafeResourcePath(std::string_view path);

class FileStore : public ResourceStore {
public:
    explicit FileStore(std::string root) : m_root(std::move(root)) {}
    std::optional<std::string> Read(const std::string& path, const std::string& ext) const override;
    std::string FileFor(const std::string& path, const std::string& ext) const override;
    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
};

class MemoryStore : public ResourceStore {
public:
    void Put(const std::string& pathWithExt, std::string bytes) { m_files[pathWithExt] = std::move(bytes); }
    std::optional<std::string> Read(const std::string& path, const std::string& ext) const override;

private:
    std::map<std::string, std::string> m_files;
};

class Resources {
public:
    // The store every load reads. Default: a file store over the asset folder.
    static void SetStore(std::shared_ptr<ResourceStore> store);
    static ResourceStore& Store();
    // Convenience for tests: a fresh memory store, returned for filling.
    static MemoryStore& UseMemoryStore();
    static void UseFileStore(const std::string& assetRoot);
    static void PutText(const std::string& path, std::string text);  // memory store only

    static std::shared_ptr<const TextAsset> LoadTextAsset(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    static std::shared_ptr<const Texture> LoadTexture(std::string_view path);
    static std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);

    // How many loads asked for `path` (any kind) since the last ResetCounters.
    static int LookupCount(std::string_view path);
    static void ResetCounters();
    // Forgets cached assets (the store's bytes are read again on the next load).
    static void ClearCache();

    // A template copied into the world under `parent` (null: a scene root); null when the
    // template is missing or broken.
    static GameObject* Instantiate(const Template& tpl, GameObject* parent);
    static GameObject* Instantiate(std::string_view templatePath, GameObject* parent);

    // The asset folder found from the working directory, DRIFT_ASSETS or the source tree.
    static std::string DefaultAssetRoot();
};

// The size of a PNG from its header; false when the bytes are not a PNG.
bool PngSize(const std::string& bytes, int& width, int& height);
// Length and format of a PCM WAV; false when the bytes are not one.
bool WavInfo(const std::string& bytes, float& length, int& frequency, int& channels);

}  // namespace eng
