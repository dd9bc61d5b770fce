/*
 * Loads assets by extensionless path from a replaceable ResourceStore and shares the parsed
 * results through one process-wide State. The loaders follow one path: count the request, look in
 * the cache under a prefixed key, read and parse the store's bytes, then Remember the result.
 * Failures return null and are not cached, so a later call tries the store again. Count, Cached
 * and Remember each take the mutex briefly, so it is not held while a file is read or parsed.
 * Swapping the store drops what was cached from the old one.
 */
#include "engine/res/Resources.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/ObjectTree.h"
#include "engine/json/JsonText.h"
#include "engine/log/Log.h"

namespace eng {

namespace fs = std::filesystem;

// Accepts relative, slash-separated paths. A leading slash is refused because joining an absolute
// path to the root with fs::path would discard the root. Only a whole ".." part is refused:
// "ui/../x" fails, while "a..b/x" passes.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound includes path.size() so that a path ending in a slash yields one last empty part
    // and then leaves through the break.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

static std::optional<std::string> ReadFile(const fs::path& p) {
    // Binary mode keeps the bytes of pictures and sounds as they are on platforms that translate
    // line ends.
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> FileStore::Read(const std::string& path, const std::string& ext) const {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    fs::path p = fs::path(m_root) / (path + ext);
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path a plain "not found" instead of an
    // exception.
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    return ReadFile(p);
}

// An empty result means there is no such file on disk; callers store it as the asset's file name.
std::string FileStore::FileFor(const std::string& path, const std::string& ext) const {
    if (!IsSafeResourcePath(path)) return {};
    fs::path p = fs::path(m_root) / (path + ext);
    std::error_code ec;
    return fs::is_regular_file(p, ec) ? p.string() : std::string();
}

// Keys are whole names with their extension, so "cars/red" and ".txt" find the entry
// "cars/red.txt".
std::optional<std::string> MemoryStore::Read(const std::string& path, const std::string& ext) const {
    auto it = m_files.find(path + ext);
    if (it == m_files.end()) return std::nullopt;
    return it->second;
}

namespace {

// The mutex is not recursive: a function that holds it must not call Count, Cached, Remember or
// another function that locks it.
struct State {
    std::mutex mutex;
    std::shared_ptr<ResourceStore> store;
    std::map<std::string, int, std::less<>> counts;
    // The type is erased here, so the kind in the key is the only record of what an entry points
    // to. The transparent comparator allows lookups by string_view without building a string.
    std::map<std::string, std::shared_ptr<const void>, std::less<>> cache;  // "kind:path"
    bool spritesManifestLoaded = false;
    Json spritesManifest;
};

State& S() {
    // Being local to the function, the state is built on first use, so static set-up in other
    // places can already load resources.
    static State s;
    return s;
}

void Count(std::string_view path) {
    auto& s = S();
    // The string is built only for a path's first request; later ones just raise the number.
    std::lock_guard lock(s.mutex);
    auto it = s.counts.find(path);
    if (it == s.counts.end())
        s.counts.emplace(std::string(path), 1);
    else
        ++it->second;
}

// The cast is unchecked, so T has to be the type that was remembered under the key's prefix. Null
// means not cached.
template <class T>
std::shared_ptr<const T> Cached(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.cache.find(key);
    if (it == s.cache.end()) return nullptr;
    return std::static_pointer_cast<const T>(it->second);
}

// The same for `kind` + `path`, with the key put together on the stack when it is short, so that
// a lookup of something already loaded allocates nothing.
template <class T>
std::shared_ptr<const T> Cached(std::string_view kind, std::string_view path) {
    char shortKey[256];
    std::string longKey;
    std::string_view key;
    // The key views either the stack buffer or longKey, both of which outlive the lookup. With the
    // prefix "tex:", paths of up to 252 characters fit in the 256 bytes.
    if (kind.size() + path.size() <= sizeof shortKey) {
        std::memcpy(shortKey, kind.data(), kind.size());
        std::memcpy(shortKey + kind.size(), path.data(), path.size());
        key = std::string_view(shortKey, kind.size() + path.size());
    } else {
        longKey.assign(kind).append(path);
        key = longKey;
    }
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.cache.find(key);
    if (it == s.cache.end()) return nullptr;
    return std::static_pointer_cast<const T>(it->second);
}

// Replaces an entry already under the key; holders of the earlier object keep it alive through
// their own shared_ptr.
void Remember(const std::string& key, std::shared_ptr<const void> v) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.cache[key] = std::move(v);
}

const Json& SpritesManifest() {
    auto& s = S();
    if (!s.spritesManifestLoaded) {
        // Set before the read, so a missing or broken manifest is not read again on every lookup;
        // SetStore and ClearCache clear the flag.
        s.spritesManifestLoaded = true;
        if (auto text = Resources::Store().Read("UIAtlas/sprites", ".json")) {
            std::string error;
            if (!ParseJson(*text, s.spritesManifest, error)) Log::Error("sprite manifest is " + error);
        }
    }
    return s.spritesManifest;
}

// The nine-slice border of a picture from the metadata beside it ({"border": [l, b, r, t]}).
// A border that does not fit the picture, or broken metadata, leaves the picture without one.
void ReadSpriteMeta(const std::string& path, const std::string& text, Sprite& sprite) {
    Json meta;
    std::string error;
    if (!ParseJson(text, meta, error)) {
        Log::Error("sprite metadata of " + path + " is " + error);
        return;
    }
    // Metadata without a border is normal and passes silently; only a malformed border is logged.
    const auto it = meta.is_object() ? meta.find("border") : meta.end();
    if (it == meta.end()) return;
    bool ok = it->is_array() && it->size() == 4;
    glm::vec4 b{0};
    // Once ok is false the loop stops, so a value of the wrong shape or length is never indexed.
    for (size_t i = 0; ok && i < 4; ++i) {
        ok = (*it)[i].is_number() && (*it)[i].get<float>() >= 0;
        if (ok) b[int(i)] = (*it)[i].get<float>();
    }
    // Left plus right must fit the width and bottom plus top the height. For a 64x32 picture, [20,
    // 10, 20, 10] passes with 40 and 20, while [40, 0, 30, 0] fails with 70.
    ok = ok && b.x + b.z <= float(sprite.width) && b.y + b.w <= float(sprite.height);
    if (!ok) {
        Log::Error("sprite " + path + " has a border that does not fit its " + std::to_string(sprite.width) +
                   "x" + std::to_string(sprite.height) + " picture");
        return;
    }
    sprite.border = b;
}

}  // namespace

void Resources::SetStore(std::shared_ptr<ResourceStore> store) {
    auto& s = S();
    {
        // The store and everything derived from it change under one lock, so the cache does not
        // mix assets of two stores. The request counts are left as they are.
        std::lock_guard lock(s.mutex);
        s.store = std::move(store);
        s.cache.clear();
        s.spritesManifestLoaded = false;
        s.spritesManifest = Json();
    }
}

ResourceStore& Resources::Store() {
    auto& s = S();
    // Without an earlier SetStore, the first use falls back to the files under DefaultAssetRoot.
    // The caller gets a plain reference, which does not keep the store alive across a later
    // SetStore.
    if (!s.store) s.store = std::make_shared<FileStore>(DefaultAssetRoot());
    return *s.store;
}

MemoryStore& Resources::UseMemoryStore() {
    auto m = std::make_shared<MemoryStore>();
    // Taken before the move, because m is empty afterwards; the State then owns the object the
    // reference names.
    MemoryStore& ref = *m;
    SetStore(std::move(m));
    ResetCounters();
    return ref;
}

void Resources::UseFileStore(const std::string& assetRoot) {
    SetStore(std::make_shared<FileStore>(assetRoot));
}

void Resources::PutText(const std::string& path, std::string text) {
    auto* m = dynamic_cast<MemoryStore*>(&Store());
    // If the current store is not in memory, it is replaced as a whole by an empty one, which also
    // clears the cache and the counts.
    if (!m) m = &UseMemoryStore();
    m->Put(path + ".txt", std::move(text));
    std::lock_guard lock(S().mutex);
    // Without this, LoadTextAsset would go on returning the text cached before the change.
    S().cache.erase("text:" + path);
}

std::shared_ptr<const TextAsset> Resources::LoadTextAsset(std::string_view path) {
    Count(path);
    std::string p(path);
    if (auto c = Cached<TextAsset>("text:" + p)) return c;
    auto bytes = Store().Read(p, ".txt");
    // ".txt" wins when both files exist; ".json" lets the raw text of a JSON file be loaded too.
    if (!bytes) bytes = Store().Read(p, ".json");
    if (!bytes) return nullptr;
    auto a = std::make_shared<TextAsset>(TextAsset{p, std::move(*bytes)});
    Remember("text:" + p, a);
    return a;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto a = LoadTextAsset(path);
    if (!a) return std::nullopt;
    return a->text;
}

// A missing template gives null without a log entry, while one that does not parse is logged as
// well.
std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    Count(path);
    std::string p(path);
    if (auto c = Cached<Template>("tpl:" + p)) return c;
    auto bytes = Store().Read(p, ".json");
    if (!bytes) return nullptr;
    auto t = std::make_shared<Template>();
    t->path = p;
    std::string error;
    if (!ParseJson(*bytes, t->tree, error)) {
        Log::Error("template " + p + " is " + error);
        return nullptr;
    }
    Remember("tpl:" + p, t);
    return t;
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    Count(path);
    std::string p(path);
    if (auto c = Cached<Sprite>("sprite:" + p)) return c;
    auto s = std::make_shared<Sprite>();
    s->path = p;
    // A real picture wins over a manifest entry of the same path; the manifest supplies a
    // placeholder with a size and colour but no file.
    if (auto bytes = Store().Read(p, ".png")) {
        if (!PngSize(*bytes, s->width, s->height)) {
            Log::Error("sprite " + p + " is not a PNG");
            return nullptr;
        }
        s->file = Store().FileFor(p, ".png");
        if (auto meta = Store().Read(p, ".meta.json")) ReadSpriteMeta(p, *meta, *s);
    } else {
        const Json& m = SpritesManifest();
        auto it = m.is_object() ? m.find(p) : m.end();
        if (!m.is_object() || it == m.end()) return nullptr;
        const Json& e = *it;
        s->width = e.value("w", 64);
        s->height = e.value("h", 64);
        // Three components are enough; the alpha is then 1.
        if (auto c = e.find("color"); c != e.end() && c->is_array() && c->size() >= 3)
            s->color = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(),
                        c->size() > 3 ? (*c)[3].get<float>() : 1.0f};
        s->cornerRadius = e.value("radius", 0.0f);
        s->label = e.value("label", std::string());
    }
    Remember("sprite:" + p, s);
    return s;
}

std::shared_ptr<const Texture> Resources::LoadTexture(std::string_view path) {
    Count(path);
    // Looked up before the string is built, so a repeated load of a short path needs no
    // allocation.
    if (auto c = Cached<Texture>("tex:", path)) return c;
    std::string p(path);
    auto bytes = Store().Read(p, ".png");
    if (!bytes) return nullptr;
    auto t = std::make_shared<Texture>();
    t->path = p;
    if (!PngSize(*bytes, t->width, t->height)) {
        Log::Error("texture " + p + " is not a PNG");
        return nullptr;
    }
    t->file = Store().FileFor(p, ".png");
    Remember("tex:" + p, t);
    return t;
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view path) {
    Count(path);
    std::string p(path);
    if (auto c = Cached<AudioClip>("clip:" + p)) return c;
    auto bytes = Store().Read(p, ".wav");
    if (!bytes) return nullptr;
    auto a = std::make_shared<AudioClip>();
    a->path = p;
    if (!WavInfo(*bytes, a->length, a->frequency, a->channels)) {
        Log::Error("audio clip " + p + " is not a PCM WAV");
        return nullptr;
    }
    a->file = Store().FileFor(p, ".wav");
    Remember("clip:" + p, a);
    return a;
}

// Counts requests, not reads: cached hits and failed loads are included, and a path never asked
// for gives 0.
int Resources::LookupCount(std::string_view path) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.counts.find(path);
    return it == s.counts.end() ? 0 : it->second;
}

void Resources::ResetCounters() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.counts.clear();
}

// Assets already handed out stay valid through their shared_ptr; the store and the request counts
// are kept.
void Resources::ClearCache() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
    s.spritesManifestLoaded = false;
}

GameObject* Resources::Instantiate(const Template& tpl, GameObject* parent) {
    std::string error;
    // The tree is built completely before it is attached, so a template that fails to build leaves
    // the parent untouched.
    auto tree = BuildTree(tpl.tree, &error);
    if (!tree) {
        Log::Error("template " + tpl.path + ": " + error);
        return nullptr;
    }
    return GameObject::Attach(std::move(tree), parent);
}

GameObject* Resources::Instantiate(std::string_view templatePath, GameObject* parent) {
    auto tpl = LoadTemplate(templatePath);
    if (!tpl) return nullptr;
    return Instantiate(*tpl, parent);
}

// The first match wins: a non-empty DRIFT_ASSETS, an "assets" folder in the working directory,
// then the source directory, known from the build or else from the environment.
std::string Resources::DefaultAssetRoot() {
    if (const char* env = std::getenv("DRIFT_ASSETS"); env && *env) return env;
    std::error_code ec;
    // Made absolute so that a later change of working directory does not move the root.
    if (fs::is_directory("assets", ec)) return fs::absolute("assets", ec).string();
#ifdef DRIFT_SOURCE_DIR
    return std::string(DRIFT_SOURCE_DIR) + "/assets";
#else
    if (const char* src = std::getenv("DRIFT_SOURCE_DIR"); src && *src) return std::string(src) + "/assets";
    return "assets";
#endif
}

// Reads the size from the header without decoding the picture. The signature takes 8 bytes and the
// chunk length 4, so "IHDR" sits at 12, the width at 16 and the height at 20, which is why 24
// bytes are needed.
bool PngSize(const std::string& b, int& w, int& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 24 || std::memcmp(b.data(), sig, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
    // Big-endian: the bytes 0, 0, 1, 0 give 256. Going through uint8_t stops a signed char from
    // spreading its sign bit over the higher bytes.
    auto be32 = [&](size_t o) {
        return (uint32_t(uint8_t(b[o])) << 24) | (uint32_t(uint8_t(b[o + 1])) << 16) |
               (uint32_t(uint8_t(b[o + 2])) << 8) | uint32_t(uint8_t(b[o + 3]));
    };
    w = int(be32(16));
    h = int(be32(20));
    return w > 0 && h > 0;
}

// Walks the chunks after the 12-byte RIFF header until it meets the sound data. The outputs may
// already be partly written when it returns false, so they count only on true.
bool WavInfo(const std::string& b, float& length, int& frequency, int& channels) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    auto le32 = [&](size_t o) {
        return uint32_t(uint8_t(b[o])) | (uint32_t(uint8_t(b[o + 1])) << 8) |
               (uint32_t(uint8_t(b[o + 2])) << 16) | (uint32_t(uint8_t(b[o + 3])) << 24);
    };
    auto le16 = [&](size_t o) { return uint16_t(uint8_t(b[o]) | (uint16_t(uint8_t(b[o + 1])) << 8)); };
    size_t pos = 12;
    uint32_t byteRate = 0;
    bool haveFmt = false;
    while (pos + 8 <= b.size()) {
        std::string id = b.substr(pos, 4);
        uint32_t size = le32(pos + 4);
        size_t body = pos + 8;
        if (id == "fmt " && body + 16 <= b.size()) {
            channels = le16(body + 2);
            frequency = int(le32(body + 4));
            byteRate = le32(body + 8);
            haveFmt = true;
        } else if (id == "data") {
            // The length needs the byte rate, so the format chunk has to come before the data.
            if (!haveFmt || byteRate == 0) return false;
            // A declared size larger than the file is cut to the bytes present. 176400 bytes at
            // 88200 bytes per second give 2 seconds.
            uint32_t avail = uint32_t(std::min<size_t>(size, b.size() - body));
            length = float(double(avail) / double(byteRate));
            return true;
        }
        // Chunks are padded to an even length: one of size 5 takes up 6 bytes.
        pos = body + size + (size & 1);
    }
    return false;
}

}  // namespace eng
