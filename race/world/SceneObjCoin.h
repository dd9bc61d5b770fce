// SceneObjCoin: one placed pickup object of a "sceneobj" row: a line or group of coins, diamonds
// or cards (its children tagged "Player" are the items), a speed pad (its tagged children with a
// mesh are trigger surfaces the player car touches) or a style object (scenery). Once the race
// runs it takes the player car, spins its items and collects those the car drives close to after
// the car has passed the group's anchor; it hides itself once every item is behind the car and
// the car is 20 units past the last one; a pad, which has no items, once it is behind the car and
// 20 units away. A pad group is the SpeedPad the car reads.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "data/RaceRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/Decimal.h"
#include "race/world/SceneObjState.h"
#include "race/world/SpeedPad.h"

struct SceneObjItem {
    static constexpr float cfg_fRotateSpeed = 180;  // degrees per second
    eng::Ref<eng::GameObject> Trans;                // the item object
    glm::vec3 vPos{0.0f};                           // world position when placed
    glm::vec3 vAngle{0.0f};                         // local euler angles when placed
};

class SceneObjCoin : public SpeedPad {
public:
    static constexpr const char* cfg_ObjTag = "Player";
    static constexpr float cfg_DisAppearDis = 20;
    static constexpr const char* kTemplateFolder = "Prefab/Other/EventItemPrefab/";

    // A new pickup object of `row` under `parent`, placed at `anchor`; null when the template is
    // missing.
    static SceneObjCoin* Create(const SceneObjCfg& row, eng::GameObject* parent, const glm::vec3& anchor);

    void OnCreated() override;
    void Update() override;

    // Places it at `anchor` + the row's offset (Init, hidden, unless already placed).
    void Init(const SceneObjCfg& row, const glm::vec3& anchor);
    void SetState(SceneObjState s);
    void StartWorking();

    SceneObjState State() const { return m_eState; }
    const SceneObjCfg& Desc() const { return m_desc; }
    SceneObjType Type() const { return SceneObjType(m_desc.Type); }
    const std::vector<SceneObjItem>& Items() const { return m_ItemList; }
    int Count() const { return m_Count; }
    glm::vec3 BasePos() const { return vBasePos; }

    // Speed pad parameters (read by the player car when it drives into a trigger child).
    float AddSpeed() const override { return m_AddSpeed; }
    float AddTime() const override { return m_AddTime; }
    float KeepTime() const override { return m_KeepTime; }

    // The coins one item of a coin row pays: Param, or for -1 the setting times the garage's
    // earnings per second.
    static Decimal CoinReward(int param, const Decimal& coinParam, const Decimal& earningsPerSecond);
    // "AddSpeed|AddTime|KeepTime": needs three parts; parsing stops at the first part that is
    // not a number. Returns how many were read.
    static int ParsePadParams(std::string_view text, float& addSpeed, float& addTime, float& keepTime);

private:
    void Work();
    void Collect(SceneObjItem& item);
    void SetItemsShown(bool shown);

    SceneObjCfg m_desc;
    SceneObjState m_eState = SceneObjState::Invail;
    std::vector<SceneObjItem> m_ItemList;
    int m_Count = 0;
    bool m_placedOnce = false;
    eng::Ref<eng::GameObject> m_PlayerCar;
    glm::vec3 vBasePos{0.0f};
    Decimal m_CoinParam;
    float m_AddSpeed = 0;
    float m_AddTime = 0;
    float m_KeepTime = 0;
    bool m_bNeedDisappear = false;
    glm::vec3 vCurCarPos{0.0f};
    glm::vec3 vCurCarFwd{0.0f, 0.0f, -1.0f};
};
