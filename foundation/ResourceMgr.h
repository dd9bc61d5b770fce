// ResourceMgr: loads object templates, road textures and sprites by name from the game's fixed
// resource folders. Every template looked up is kept per kind for the whole run, also when it is
// missing, so a missing name is looked up in the store once; each hit is a fresh instance. A
// missing resource is logged as an error with its kind's message and gives nothing. Also runs the
// loading page's effect and road-texture preloads (routines, 0.1 s per loaded row).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/res/Resources.h"

class ResourceMgr {
public:
    // Prepares a road piece or scene object after it is copied: gives it its road-piece component
    // (added when absent) with the piece type `name`. Installed by the track code.
    using RoadPieceSetup = std::function<void(eng::GameObject* instance, const std::string& name)>;
    static void SetRoadPieceSetup(RoadPieceSetup setup);

    static eng::GameObject* LoadRoad(std::string_view name, bool withoutShadow = false);
    static eng::GameObject* LoadEffect(std::string_view name);
    static eng::GameObject* LoadCar(std::string_view name);
    static eng::GameObject* LoadNewCar(std::string_view name);
    // The shared texture itself. A missing texture is not remembered: it is looked up again.
    static std::shared_ptr<const eng::Texture> LoadRoadTexture(std::string_view name);
    static eng::GameObject* LoadSceneObj(std::string_view name);
    static eng::GameObject* LoadHeadInfo(std::string_view name);
    static eng::GameObject* LoadCharacter(std::string_view name);
    // The sprite at a full resource path ("UIAtlas/Common/money"); nothing, without a log, when
    // there is none. Not kept here.
    static std::shared_ptr<const eng::Sprite> LoadSprite(std::string_view path);

    // For each row of the "Effect" table whose name is not yet kept: load it, wait 0.1 s, report.
    static eng::Routine PreloadEffects(std::function<void()> onRow);
    // The same over the "scenecolor" rows' textures.
    static eng::Routine PreloadRoadTextures(std::function<void()> onRow);

    // Whether a name is kept in the effect list (loaded, or known to be missing).
    static bool IsEffectKept(std::string_view name);
    // Forgets everything kept and the road-piece setup (test isolation).
    static void ResetForTests();
};
