/*
 * Keeps pickups and collect effects in pools that grow on demand. Laying out a grid group first
 * prewarms the pools, then picks the rows to place and serves each with a hidden object of the
 * same row, or a new one when none is hidden. The calls that act on the whole track walk that same
 * list, so an object's state decides whether it is in use. Effects are pooled by pickup type and
 * handed out again once free.
 */
#include "race/world/SceneObjMgr.h"

#include "data/ConfigMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/ResourceMgr.h"
#include "race/world/RaceStatus.h"
#include "race/world/SceneObjCoin.h"
#include "race/world/SceneObjEffect.h"

namespace {
const glm::vec3 vCachePos(9999.0f, 9999.0f, 9999.0f);

const char* EffectName(int type) {
    switch (SceneObjType(type)) {
        case SceneObjType::Coin:
            return SceneObjMgr::cfg_CoinEffectName;
        case SceneObjType::Diamond:
            return SceneObjMgr::cfg_DiamondEffectName;
        case SceneObjType::Card:
            return SceneObjMgr::cfg_ADCoinEffectName;
        default:
            return nullptr;
    }
}
}  // namespace

// The default queries look the race up on each call, so they follow the current race and answer
// null or false while there is none.
SceneObjMgr::SceneObjMgr() {
    playerCar = []() -> eng::GameObject* {
        const RaceStatus* r = RaceStatus::Current();
        return r ? r->PlayerCarObject() : nullptr;
    };
    isPlaying = [] {
        const RaceStatus* r = RaceStatus::Current();
        return r && r->IsPlaying;
    };
    isEndless = [] {
        const RaceStatus* r = RaceStatus::Current();
        return r && r->isEndless;
    };
}

eng::GameObject* SceneObjMgr::PlayerCarObject() const {
    return playerCar ? playerCar() : nullptr;
}
bool SceneObjMgr::RacePlaying() const {
    return isPlaying && isPlaying();
}
bool SceneObjMgr::RaceEndless() const {
    return isEndless && isEndless();
}

void SceneObjMgr::EnsureRoots() {
    if (!m_SceneObjRoot) m_SceneObjRoot = eng::GameObject::Create(kRootName);
    if (!m_SceneObjEffectRoot) m_SceneObjEffectRoot = eng::GameObject::Create(kEffectRootName);
}

void SceneObjMgr::Prewarm() {
    EnsureRoots();
    // The roots are checked before this flag, so an empty root reference is filled on later calls
    // too, while the pools are filled once.
    if (m_prewarmed) return;
    m_prewarmed = true;
    for (int i = 0; i < cfg_EffectCacheCount; ++i) CreateEffect(int(SceneObjType::Coin));
    // Half the coin count: 20 / 2 = 10 effects for each of these two types.
    for (int i = 0; i < cfg_EffectCacheCount / 2; ++i) {
        CreateEffect(int(SceneObjType::Diamond));
        CreateEffect(int(SceneObjType::Card));
    }
    for (const SceneObjCfg& row : ConfigMgr::GetInstance().GetSceneObjList()) {
        const int n = row.Type == int(SceneObjType::Style) ? 1 : cfg_SceneObjCache;
        for (int i = 0; i < n; ++i) {
            SceneObjCoin* coin = SceneObjCoin::Create(row, m_SceneObjRoot.Get(), vCachePos);
            // A row whose object cannot be made is given up at the first failure; the rows after
            // it still get theirs.
            if (!coin) break;
            coin->SetState(SceneObjState::Invail);
            m_List.emplace_back(coin);
        }
    }
}

// Style and speed pad types have no effect pool. The null they get makes CreateEffect and
// PlayCollectEffect do nothing for them.
std::vector<eng::Ref<SceneObjEffect>>* SceneObjMgr::PoolOf(int type) {
    switch (SceneObjType(type)) {
        case SceneObjType::Coin:
            return &m_CoinEffect;
        case SceneObjType::Diamond:
            return &m_DiamondEffect;
        case SceneObjType::Card:
            return &m_ADCoinEffect;
        default:
            return nullptr;
    }
}

const std::vector<eng::Ref<SceneObjEffect>>& SceneObjMgr::EffectPool(int type) const {
    static const std::vector<eng::Ref<SceneObjEffect>> kNone;
    auto* pool = const_cast<SceneObjMgr*>(this)->PoolOf(type);
    return pool ? *pool : kNone;
}

SceneObjEffect* SceneObjMgr::CreateEffect(int type) {
    auto* pool = PoolOf(type);
    if (!pool) return nullptr;
    EnsureRoots();
    eng::GameObject* go = ResourceMgr::LoadEffect(EffectName(type));
    if (!go) return nullptr;
    go->SetParent(m_SceneObjEffectRoot.Get(), false);
    SceneObjEffect* fx = go->GetOrAddComponent<SceneObjEffect>();
    // Deactivated before it joins the pool, so IsFree holds for it straight away.
    go->SetActive(false);
    pool->emplace_back(fx);
    return fx;
}

void SceneObjMgr::SpawnGroupObjs(int gridGroupId, const glm::vec3& anchor, bool running, bool revive,
                                 int style) {
    Prewarm();
    ConfigMgr& cfg = ConfigMgr::GetInstance();
    for (int id : cfg.GetGridGroup(gridGroupId).SceneObjIDs) {
        if (id <= 0) continue;
        SceneObjCfg row = cfg.GetSceneObj(id);
        if (row.Type == int(SceneObjType::Style) && row.Param != style) continue;
        // After a revive diamonds are left out, and a coin row gives way to a random row of
        // coinArray. The loop works on a copy of the id, so the group's own list stays as it was.
        if (revive) {
            if (row.Type == int(SceneObjType::Diamond)) continue;
            if (row.Type == int(SceneObjType::Coin)) {
                id = coinArray[eng::Runtime::Current()->Random().Range(0, 3)];
                row = cfg.GetSceneObj(id);
            }
        }
        SceneObjCoin* coin = Spawn(row.ID, anchor);
        // A style pickup goes to Prepare even before the race runs; the others then stay as Spawn
        // left them until StartAll.
        if (coin && (running || row.Type == int(SceneObjType::Style))) coin->SetState(SceneObjState::Prepare);
    }
}

// Reuse needs a hidden object of the same row. With two coins of one row out, a third request
// makes a new object, which stays in the list for later groups.
SceneObjCoin* SceneObjMgr::Spawn(int rowId, const glm::vec3& anchor) {
    const SceneObjCfg row = ConfigMgr::GetInstance().GetSceneObj(rowId);
    for (const auto& ref : m_List) {
        SceneObjCoin* c = ref.Get();
        if (c && c->State() == SceneObjState::Invail && c->Desc().ID == row.ID) {
            c->Init(row, anchor);
            return c;
        }
    }
    SceneObjCoin* coin = SceneObjCoin::Create(row, m_SceneObjRoot.Get(), anchor);
    if (coin) m_List.emplace_back(coin);
    return coin;
}

void SceneObjMgr::StartAll() {
    for (const auto& ref : m_List)
        if (SceneObjCoin* c = ref.Get()) c->StartWorking();
}

void SceneObjMgr::ClearAll() {
    for (const auto& ref : m_List)
        if (SceneObjCoin* c = ref.Get()) c->SetState(SceneObjState::Invail);
}

// Just Working turns into Pause and Pause back into Working, so hidden, placed and waiting pickups
// keep their state and a repeated call changes nothing.
void SceneObjMgr::SetPause(bool pause) {
    for (const auto& ref : m_List) {
        SceneObjCoin* c = ref.Get();
        if (!c) continue;
        if (pause && c->State() == SceneObjState::Working) c->SetState(SceneObjState::Pause);
        if (!pause && c->State() == SceneObjState::Pause) c->SetState(SceneObjState::Working);
    }
}

void SceneObjMgr::PlayCollectEffect(int type, const glm::vec3& position, float seconds) {
    auto* pool = PoolOf(type);
    if (!pool) return;
    SceneObjEffect* fx = nullptr;
    for (const auto& ref : *pool)
        if (SceneObjEffect* e = ref.Get(); e && e->IsFree()) {
            fx = e;
            break;
        }
    if (!fx) fx = CreateEffect(type);
    if (!fx) return;
    eng::GameObject& go = fx->GetGameObject();
    // A free effect may still be active when its delay is zero or less; switching it off first
    // gives it a fresh activation.
    go.SetActive(false);
    go.SetActive(true);
    go.GetTransform().SetPosition(position);
    // From here the effect is taken until Update has run the delay down.
    fx->m_fDelayTime = seconds;
}

void SceneObjMgr::AddCoin(const Decimal& coin) {
    m_PlayerCache.Coin += coin;
}
void SceneObjMgr::AddDiamond(int n) {
    m_PlayerCache.Diamond += n;
}
void SceneObjMgr::AddAdCoin(int n) {
    m_PlayerCache.AdCoin += n;
}
