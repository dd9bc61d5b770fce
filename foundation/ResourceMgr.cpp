// Per-kind template lists and the preload routines (see ResourceMgr.h).
#include "foundation/ResourceMgr.h"

#include <map>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "foundation/TableSource.h"

namespace {

using TemplatePtr = std::shared_ptr<const eng::Template>;
using Cache = std::map<std::string, TemplatePtr, std::less<>>;

// Loads templates and textures by name, keeps them in the context's State and hands out copies of
// the templates. A kind supplies the folder, the error text and the cache; Lookup fills that
// cache, and NewInstance copies from it or logs the missing name. The preload routines fill the
// same effect and texture maps ahead of time, so later loads find their entries there. Sprites
// pass straight through.
struct Kind {
    const char* folder;
    const char* missing;
    // A null value is a real entry: it records that the store had no template of that name.
    Cache cache;
};

struct State {
    Kind road{"Prefab/Road/", "路块不存在:", {}};
    Kind effect{"Prefab/Effect/", "特效不存在:", {}};
    Kind car{"Prefab/Car/", "车不存在:", {}};
    // Shares its folder with the car kind but has its own cache, so a name asked for through both
    // is looked up in the store once for each.
    Kind newCar{"Prefab/Car/", "车不存在:", {}};
    Kind sceneObj{"Prefab/Other/", "场景物品不存在:", {}};
    Kind headInfo{"Prefab/CarHeadInfo/", "场景物品不存在:", {}};
    Kind character{"Prefab/Character/", "场景物品不存在:", {}};
    std::map<std::string, std::shared_ptr<const eng::Texture>, std::less<>> textures;
    // While this is empty, road pieces and scene objects are returned just as they were copied.
    ResourceMgr::RoadPieceSetup roadSetup;
};

State& S() {
    return Context::Of<State>();
}

constexpr const char* kTextureFolder = "Texture/Road/";
constexpr const char* kTextureMissing = "贴图不存在:";

// The kept template of a name, looked up in the store on its first request.
const TemplatePtr& Lookup(Kind& kind, std::string_view name) {
    // The transparent std::less<> lets find take the string_view as it is, so strings are built
    // only on a miss.
    auto it = kind.cache.find(name);
    if (it == kind.cache.end())
        it = kind.cache
                 .emplace(std::string(name),
                          eng::Resources::LoadTemplate(std::string(kind.folder) + std::string(name)))
                 .first;
    // Map entries do not move when others are added, so the reference stays good until the cache
    // is cleared.
    return it->second;
}

eng::GameObject* NewInstance(Kind& kind, std::string_view name) {
    const TemplatePtr& tpl = Lookup(kind, name);
    if (!tpl) {
        // The store is asked once, but the error is logged on each request for a missing name.
        eng::Log::Error(std::string(kind.missing) + std::string(name));
        return nullptr;
    }
    return eng::Resources::Instantiate(*tpl, nullptr);
}

eng::GameObject* WithRoadPiece(eng::GameObject* go, std::string_view name) {
    // A failed load passes through as null, so the setup function is not called without an
    // instance.
    if (go && S().roadSetup) S().roadSetup(go, std::string(name));
    return go;
}

}  // namespace

void ResourceMgr::SetRoadPieceSetup(RoadPieceSetup setup) {
    S().roadSetup = std::move(setup);
}

eng::GameObject* ResourceMgr::LoadRoad(std::string_view name, bool /*withoutShadow*/) {
    return WithRoadPiece(NewInstance(S().road, name), name);
}

eng::GameObject* ResourceMgr::LoadEffect(std::string_view name) {
    return NewInstance(S().effect, name);
}
eng::GameObject* ResourceMgr::LoadCar(std::string_view name) {
    return NewInstance(S().car, name);
}
eng::GameObject* ResourceMgr::LoadNewCar(std::string_view name) {
    return NewInstance(S().newCar, name);
}

eng::GameObject* ResourceMgr::LoadSceneObj(std::string_view name) {
    return WithRoadPiece(NewInstance(S().sceneObj, name), name);
}

eng::GameObject* ResourceMgr::LoadHeadInfo(std::string_view name) {
    return NewInstance(S().headInfo, name);
}
eng::GameObject* ResourceMgr::LoadCharacter(std::string_view name) {
    return NewInstance(S().character, name);
}

std::shared_ptr<const eng::Texture> ResourceMgr::LoadRoadTexture(std::string_view name) {
    auto& textures = S().textures;
    if (auto it = textures.find(name); it != textures.end()) return it->second;
    auto tex = eng::Resources::LoadTexture(std::string(kTextureFolder) + std::string(name));
    if (!tex) {
        eng::Log::Error(std::string(kTextureMissing) + std::string(name));
        return nullptr;
    }
    textures.emplace(std::string(name), tex);
    return tex;
}

std::shared_ptr<const eng::Sprite> ResourceMgr::LoadSprite(std::string_view path) {
    return eng::Resources::LoadSprite(path);
}

bool ResourceMgr::IsEffectKept(std::string_view name) {
    return S().effect.cache.count(name) > 0;
}

eng::Routine ResourceMgr::PreloadEffects(std::function<void()> onRow) {
    std::vector<std::string> names;
    // The names are copied before the first wait. With no list function installed the routine ends
    // without reporting a row.
    if (const auto& list = TableSource::Get().effects) names = list();
    for (size_t i = 0; i < names.size(); ++i) {
        // Skipped names neither wait nor report, so onRow can run fewer times than the list has
        // rows: for A, B, A with nothing kept it runs twice.
        if (IsEffectKept(names[i])) continue;
        // Reduced to a bool before the wait, so no reference into the cache is held while other
        // code may clear it.
        const bool found = Lookup(S().effect, names[i]) != nullptr;
        co_await eng::WaitSeconds{0.1f};
        if (onRow) onRow();
        if (!found) eng::Log::Error(std::string(S().effect.missing) + names[i]);
    }
}

eng::Routine ResourceMgr::PreloadRoadTextures(std::function<void()> onRow) {
    std::vector<std::string> names;
    if (const auto& list = TableSource::Get().roadTextures) names = list();
    for (size_t i = 0; i < names.size(); ++i) {
        if (S().textures.count(names[i]) > 0) continue;
        auto tex = eng::Resources::LoadTexture(std::string(kTextureFolder) + names[i]);
        // Only found textures are kept, so a missing name that is listed twice is tried, waited
        // for and reported twice, whereas a missing effect is skipped the second time.
        if (tex) S().textures.emplace(names[i], tex);
        co_await eng::WaitSeconds{0.1f};
        if (onRow) onRow();
        // The error is logged after the report, so a missing texture still counts as a finished
        // row.
        if (!tex) eng::Log::Error(std::string(kTextureMissing) + names[i]);
    }
}

void ResourceMgr::ResetForTests() {
    State& s = S();
    // A kind added to State must be added to this list too, or its templates survive the reset.
    for (Kind* k : {&s.road, &s.effect, &s.car, &s.newCar, &s.sceneObj, &s.headInfo, &s.character})
        k->cache.clear();
    s.textures.clear();
    s.roadSetup = nullptr;
}
