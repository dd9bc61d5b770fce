/*
 * Takes one placed pickup through its states. Create loads the object and Init places it hidden;
 * StartWorking shows it, and the first Update that finds a player car sorts the items by distance
 * and starts the work. From then on Work spins and collects items until the object retires to
 * Invail. Init can then place the same object again, keeping its item list and refreshing the
 * positions. The sort matters to Work, which measures the retiring distance from the last item in
 * the list.
 */
#include "race/world/SceneObjCoin.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "data/ConfKey.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/CommonTool.h"
#include "foundation/NumberText.h"
#include "foundation/ResourceMgr.h"
#include "garage/model/EarningsMgr.h"
#include "race/world/SceneObjMgr.h"

namespace {
float Dot(const glm::vec3& a, const glm::vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Dist2(const glm::vec3& a, const glm::vec3& b) {
    return Dot(a - b, a - b);
}

// Every object below `go` (inactive ones too) tagged as an item.
void CollectTagged(eng::GameObject* go, std::vector<eng::GameObject*>& out) {
    for (const auto& ch : go->Children()) {
        if (ch->CompareTag(SceneObjCoin::cfg_ObjTag)) out.push_back(ch.get());
        CollectTagged(ch.get(), out);
    }
}
}  // namespace

SceneObjCoin* SceneObjCoin::Create(const SceneObjCfg& row, eng::GameObject* parent, const glm::vec3& anchor) {
    eng::GameObject* go = ResourceMgr::LoadSceneObj(std::string("EventItemPrefab/") + row.Name);
    if (!go) return nullptr;
    if (parent) go->SetParent(parent, false);
    SceneObjCoin* coin = go->GetOrAddComponent<SceneObjCoin>();
    coin->Init(row, anchor);
    return coin;
}

void SceneObjCoin::OnCreated() {
    m_CoinParam = Decimal::FromFloat(ConfKey::GetFloat(ConfKey::sceneobj_CoinParam));
}

Decimal SceneObjCoin::CoinReward(int param, const Decimal& coinParam, const Decimal& earningsPerSecond) {
    // With a setting of 2 and earnings of 50 per second, -1 pays 100, while a Param of 5 pays 5.
    if (param == -1) return coinParam * earningsPerSecond;
    return Decimal(param);
}

int SceneObjCoin::ParsePadParams(std::string_view text, float& addSpeed, float& addTime, float& keepTime) {
    const std::vector<std::string> parts = CommonTool::SplitToStringArray(text, '|');
    // "1.5|2" has too few parts, so it returns 0 and changes nothing; "1.5|2|x" sets the first two
    // values, returns 2 and leaves keepTime alone.
    if (parts.size() < 3) return 0;
    float* targets[3] = {&addSpeed, &addTime, &keepTime};
    for (int i = 0; i < 3; ++i) {
        const auto v = NumberText::ParseFloat(parts[size_t(i)]);
        if (!v) return i;
        *targets[i] = *v;
    }
    return 3;
}

void SceneObjCoin::Init(const SceneObjCfg& row, const glm::vec3& anchor) {
    m_desc = row;
    vBasePos = anchor;
    eng::Transform& t = GetGameObject().GetTransform();
    // The object is moved before its items are read below, because their world positions follow
    // from it.
    t.SetPosition(anchor + row.RelativePos);
    t.SetEulerAngles(row.RelativeAngle);
    std::vector<eng::GameObject*> tagged;
    CollectTagged(&GetGameObject(), tagged);
    if (Type() == SceneObjType::SpeedPad) {
        // Pad surfaces and parameters are set up on the first placement only. m_ItemList stays
        // empty, which is what sends Work into its branch for objects without items.
        if (!m_placedOnce) {
            for (eng::GameObject* go : tagged) {
                eng::MeshRenderer* mesh = go->GetComponent<eng::MeshRenderer>();
                if (!mesh) continue;
                eng::BoxCollider* box = go->GetOrAddComponent<eng::BoxCollider>();
                box->SetTrigger(true);
            }
            ParsePadParams(row.szParam, m_AddSpeed, m_AddTime, m_KeepTime);
        }
    } else if (!m_placedOnce) {
        for (eng::GameObject* go : tagged)
            m_ItemList.push_back({go, go->GetTransform().Position(), go->GetTransform().LocalEulerAngles()});
        m_Count = int(m_ItemList.size());
    } else {
        // Only positions are read again. The angles keep their first values because Work has spun
        // the items since, and SetItemsShown turns them back to those angles.
        for (SceneObjItem& item : m_ItemList)
            if (item.Trans) item.vPos = item.Trans->GetTransform().Position();
    }
    m_placedOnce = true;
    // A new object starts as Invail, so it passes through here and gets hidden; one still in Init
    // is hidden already.
    if (m_eState != SceneObjState::Init) {
        m_eState = SceneObjState::Init;
        GetGameObject().SetActive(false);
        SetItemsShown(false);
    }
}

void SceneObjCoin::SetItemsShown(bool shown) {
    const SceneObjType type = Type();
    if (type != SceneObjType::Coin && type != SceneObjType::Diamond && type != SceneObjType::Card) return;
    for (SceneObjItem& item : m_ItemList) {
        if (!item.Trans) continue;
        eng::Transform& t = item.Trans->GetTransform();
        // Scale 0 is also Work's mark for a collected item, so showing the group brings collected
        // items back for the next use.
        t.SetLocalScale(glm::vec3(shown ? 1.0f : 0.0f));
        if (shown) t.SetLocalEulerAngles(item.vAngle);
    }
}

void SceneObjCoin::SetState(SceneObjState s) {
    if (s == m_eState) return;
    m_eState = s;
    switch (s) {
        case SceneObjState::Invail:
        case SceneObjState::Init:
            GetGameObject().SetActive(false);
            SetItemsShown(false);
            break;
        case SceneObjState::Prepare:
            GetGameObject().SetActive(true);
            SetItemsShown(true);
            break;
        case SceneObjState::Working:
            // Cleared on each start, or a reused object would carry over the mark that its items
            // were passed last time.
            m_bNeedDisappear = false;
            // A group without items retires at once; pads are exempt because they never have any.
            // The nested call takes effect since m_eState is already Working.
            if (m_ItemList.empty() && Type() != SceneObjType::SpeedPad) SetState(SceneObjState::Invail);
            break;
        case SceneObjState::Pause:
            break;
    }
}

void SceneObjCoin::StartWorking() {
    // Calls in any other state do nothing, so a group at work is not restarted.
    if (m_eState == SceneObjState::Init) SetState(SceneObjState::Prepare);
}

void SceneObjCoin::Update() {
    if (m_eState == SceneObjState::Prepare) {
        eng::GameObject* car = SceneObjMgr::Instance().PlayerCarObject();
        // Without a car the group stays in Prepare and tries again on the next update.
        if (!car) return;
        m_PlayerCar = car;
        const glm::vec3 carPos = car->GetTransform().Position();
        // Nearest first, so back() is the item farthest from the car at this moment; the order is
        // not updated while the group works.
        std::stable_sort(m_ItemList.begin(), m_ItemList.end(),
                         [&](const SceneObjItem& a, const SceneObjItem& b) {
                             return Dist2(a.vPos, carPos) < Dist2(b.vPos, carPos);
                         });
        SetState(SceneObjState::Working);
    } else if (m_eState == SceneObjState::Working) {
        Work();
    }
}

void SceneObjCoin::Work() {
    SceneObjMgr& mgr = SceneObjMgr::Instance();
    if (!mgr.RacePlaying()) return;
    const SceneObjType type = Type();
    // Pads and style objects do nothing outside endless races, so there they do not retire through
    // this method either.
    if ((type == SceneObjType::SpeedPad || type == SceneObjType::Style) && !mgr.RaceEndless()) return;
    eng::GameObject* car = m_PlayerCar.Get();
    if (!car) return;
    vCurCarPos = car->GetTransform().Position();
    vCurCarFwd = car->GetTransform().Forward();
    if (m_ItemList.empty()) {
        // Nothing to collect (a speed pad): back to the pool once the object itself lies behind the
        // car and 20 units away, so that the next pad group reuses it. Its anchor lies up to 20
        // units before it, too early: the pad would go while the car is still on it.
        const glm::vec3 at = GetGameObject().GetTransform().Position();
        if (Dot(at - vCurCarPos, vCurCarFwd) < 0 &&
            Dist2(at, vCurCarPos) >= cfg_DisAppearDis * cfg_DisAppearDis)
            SetState(SceneObjState::Invail);
        return;
    }
    // The flag comes from an earlier frame. Distances are compared squared, so 20 units means 400.
    if (m_bNeedDisappear &&
        Dist2(vCurCarPos, m_ItemList.back().vPos) >= cfg_DisAppearDis * cfg_DisAppearDis) {
        SetState(SceneObjState::Invail);
        return;
    }
    bool allBehind = true;
    const float dt = eng::Time::DeltaTime();
    const float r2 = m_desc.Dis * m_desc.Dis;
    for (SceneObjItem& item : m_ItemList) {
        eng::GameObject* go = item.Trans.Get();
        // Collected items are skipped without touching allBehind, so a group whose items are all
        // collected also counts as passed.
        if (!go || go->GetTransform().LocalScale().x <= 0) continue;
        if (type != SceneObjType::Style)
            go->GetTransform().Rotate(glm::vec3(0, 0, SceneObjItem::cfg_fRotateSpeed * dt));
        // While the anchor is still ahead of the car nothing is collected, however close an item
        // is, and the group cannot count as passed.
        if (Dot(vBasePos - vCurCarPos, vCurCarFwd) > 0) {
            allBehind = false;
            continue;
        }
        // The test uses the position stored at placement and the row's radius: with Dis 3, an item
        // counts up to a squared distance of 9.
        if (type != SceneObjType::Style && Dist2(item.vPos, vCurCarPos) <= r2) {
            Collect(item);
            go->GetTransform().SetLocalScale(glm::vec3(0.0f));
        } else {
            const glm::vec3 toItem = item.vPos - vCurCarPos;
            const float len = glm::length(toItem);
            // Behind means more than about 101.5 degrees off the car's forward direction (cosine
            // below -0.2). An item 1 unit back and 10 aside gives -0.10 and still holds the group;
            // 3 back and 10 aside gives -0.29 and passes. The len check prevents a division by
            // zero.
            allBehind = allBehind && len > 0 && Dot(toItem / len, vCurCarFwd) < -0.2f;
        }
    }
    if (allBehind) m_bNeedDisappear = true;
}

void SceneObjCoin::Collect(SceneObjItem& item) {
    SceneObjMgr& mgr = SceneObjMgr::Instance();
    switch (Type()) {
        case SceneObjType::Coin:
            // The reward is worked out at pickup time, so a -1 row pays by the garage earnings of
            // that moment.
            mgr.AddCoin(CoinReward(m_desc.Param, m_CoinParam, EarningsMgr::GetAllCarEarnings()));
            break;
        case SceneObjType::Diamond:
            mgr.AddDiamond(m_desc.Param);
            break;
        case SceneObjType::Card:
            mgr.AddAdCoin(m_desc.Param);
            break;
        default:
            break;
    }
    mgr.PlayCollectEffect(m_desc.Type, item.vPos, 1.0f);
}
