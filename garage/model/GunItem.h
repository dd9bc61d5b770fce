// GunItem: one garage slot. It shows a car or a closed box, pays the car's earnings on its own
// tick, opens boxes (after 10 s or on a tap; the big box vanishes unless tapped), and takes part
// in drag and drop: a car dragged by its icon moves to an empty slot, merges with an equal car
// into the next one (experience, new top car, bus messages), swaps with a different one, is sold
// on the bin or shown on the car preview.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "data/GarageRecords.h"
#include "data/PlayerRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvent.h"
#include "foundation/Decimal.h"
#include "garage/model/ItemDrag.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class MergeCarMgr;

class GunItem : public eng::Component {
public:
    // Set up on the slot root: renames it to the index, finds the widgets and shows the saved car.
    void Init(MergeCarMgr* grid, eng::GameObject* earningTrans, ItemDrag* drag, int slotIndex);

    int index = 0;
    eng::Ref<eng::Image> bgImg;
    eng::Ref<eng::Image> gunIcon;
    eng::Ref<eng::Image> m_LvBg;
    eng::Ref<eng::Text> levelText;
    eng::Ref<eng::GameObject> SelectIconObj;
    eng::Ref<ItemDrag> itemdrag;
    eng::Ref<eng::GameObject> earningTrans;
    bool ishaveGuns = false;
    int curgunid = -1;
    bool m_CarBoxIsOpen = false;
    std::optional<CacheCarData> m_CurCacheCarData;
    bool isInUpgardeTime = false;
    bool IsMergeing = false;
    bool isDarging = false;
    std::shared_ptr<eng::PointerEventData> eventData;
    bool isgrey = false;
    glm::vec4 greycolor{1.0f, 1.0f, 1.0f, 0.5f};
    CarCfg m_CarDesc;
    Decimal earnings;
    float period = 0;
    float curTime = 0;
    float m_ShowBoxEffectTime = 0;
    float m_ShowBoxEffectMaxTime = 10;
    float m_ShowFreeBigBoxTime = 0;
    float m_ShowFreeBigBoxMaxTime = 0;
    eng::Ref<eng::GameObject> m_BoxEffectObj;

    // 0 without a car, else the car id, one higher while a merge animation runs.
    int GetCarId() const;
    bool HasCar() const { return ishaveGuns; }
    bool IsBoxOpen() const { return m_CarBoxIsOpen; }
    eng::GameObject* GetRootObject() const { return Owner(); }
    eng::GameObject* GetIconObject() const;

    void SetCar(int id);
    void SetBoxCar(const CacheCarData& box);
    void OpenBox();
    void Clear();
    void Tick(float dt);
    void RefreshEarnings();
    // The tick period now (halved during a speed-up).
    float CurrentPeriod() const;
    void ShowSelectMark(bool on);

    void OnBeginDrag(eng::PointerEventData& e);
    void OnDrag(eng::PointerEventData& e);
    void OnEndDrag(eng::PointerEventData& e);
    void DropOn(GunItem* dragged, const ItemDrag::DragEndCallback& callback);
    void OnMergeDone(int n);
    static void AddMergeExp(int id);
    void OnClick();

private:
    void ShowChildren(bool on);
    void ShowEarningLabel();
    void SetIconSprite(eng::Image* img, int carId) const;

    MergeCarMgr* m_grid = nullptr;
};
