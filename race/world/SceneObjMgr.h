// SceneObjMgr: the pickups along the track. It pools the pickup objects (never destroyed, only
// hidden and reused) and their collect effects, spawns a grid group's pickups at the group's
// first grid when the track is laid out, shows them when the countdown ends, hides them when the
// race stops and keeps what the races collected. Held by the game context; made on first use
// (the loading page makes it once the game scene has loaded).
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Context.h"
#include "foundation/Decimal.h"
#include "race/world/RaceGainCache.h"
#include "race/world/SceneObjState.h"

namespace eng {
class GameObject;
}
class SceneObjCoin;
class SceneObjEffect;

class SceneObjMgr {
public:
    static constexpr int cfg_EffectCacheCount = 20;
    static constexpr int cfg_SceneObjCache = 2;
    static constexpr const char* cfg_CoinEffectName = "jinbi_eat";
    static constexpr const char* cfg_DiamondEffectName = "zuanshi_eat";
    static constexpr const char* cfg_ADCoinEffectName = "kapai_eat";
    static constexpr const char* kRootName = "SceneObj";
    static constexpr const char* kEffectRootName = "SceneObjEffect";
    // Coin rows that replace coin rows on a revive.
    static constexpr int coinArray[3] = {7, 9, 15};

    static SceneObjMgr& Instance() { return Context::Of<SceneObjMgr>(); }
    static SceneObjMgr* Find() { return Context::FindOf<SceneObjMgr>(); }

    // Where the player car is, for the pickups to take once it exists (the race car manager).
    using CarSource = std::function<eng::GameObject*()>;
    // Whether the race is playing and whether it is endless.
    using RaceQuery = std::function<bool()>;

    SceneObjMgr();

    // Makes the roots and prewarms the effect pools and two objects of every pickup row (one
    // of a style row), all hidden; done on first use of the pools.
    void Prewarm();

    void SpawnGroupObjs(int gridGroupId, const glm::vec3& anchor, bool running, bool revive, int style);
    void StartAll();
    void ClearAll();
    void SetPause(bool pause);
    void PlayCollectEffect(int type, const glm::vec3& position, float seconds);

    void AddCoin(const Decimal& coin);
    void AddDiamond(int n);
    void AddAdCoin(int n);
    RaceGainCache GetGain() const { return m_PlayerCache; }
    void ResetGain() { m_PlayerCache.Reset(); }

    // The player car (null until one exists); by default the car of the scene's race.
    CarSource playerCar;
    RaceQuery isPlaying;
    RaceQuery isEndless;
    eng::GameObject* PlayerCarObject() const;
    bool RacePlaying() const;
    bool RaceEndless() const;

    const std::vector<eng::Ref<SceneObjCoin>>& List() const { return m_List; }
    const std::vector<eng::Ref<SceneObjEffect>>& EffectPool(int type) const;

private:
    SceneObjCoin* Spawn(int rowId, const glm::vec3& anchor);
    std::vector<eng::Ref<SceneObjEffect>>* PoolOf(int type);
    SceneObjEffect* CreateEffect(int type);
    void EnsureRoots();

    std::vector<eng::Ref<SceneObjCoin>> m_List;
    std::vector<eng::Ref<SceneObjEffect>> m_CoinEffect, m_DiamondEffect, m_ADCoinEffect;
    eng::Ref<eng::GameObject> m_SceneObjRoot;
    eng::Ref<eng::GameObject> m_SceneObjEffectRoot;
    bool m_prewarmed = false;
    RaceGainCache m_PlayerCache;
};
