// MergeCarMgr: the garage grid of the main page. It lays out and creates the slots for the
// player's level (the grid grows with the level and never shrinks), places bought and boxed cars
// into random empty slots, keeps the waiting list of boxes that found no slot, and answers the
// searches of the main page and the tutorial (a merge pair, a car worth throwing away, the slot
// of an object). Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "data/PlayerRecords.h"
#include "engine/core/GameObject.h"
#include "foundation/MessageMgr.h"
#include "garage/model/ItemDrag.h"

class GunItem;

class MergeCarMgr {
public:
    using GetItemFunc = ItemDrag::GetItemFunc;
    using DragEndCallback = ItemDrag::DragEndCallback;
    using SlotCallback = std::function<void(GunItem*)>;

    static constexpr int RowMax = 4;
    static constexpr int ColMax = 3;
    static constexpr float TopOffset = 100.0f;

    MergeCarMgr() = default;
    ~MergeCarMgr();
    MergeCarMgr(const MergeCarMgr&) = delete;
    MergeCarMgr& operator=(const MergeCarMgr&) = delete;

    int CurGunItemCount = 4;
    std::vector<eng::Ref<GunItem>> _arrayItem;
    eng::Ref<ItemDrag> _itemDrag;
    eng::Ref<eng::GameObject> gunNodeTrans;
    eng::Ref<eng::GameObject> _earningTrans;
    bool IsDraging = false;
    int CacheCarDataLength = 0;
    // Called after every append to the waiting list (the main page switches placement on).
    std::function<void()> onWaitingAppended;

    void Init(eng::GameObject* gunsNode, eng::GameObject* earningTrans);
    void BuildGrid();
    void RefreshCarList();
    // Empties and destroys the slots from index `count` on, with their cars, and keeps the grid
    // at `count` slots from then on (the one way it shrinks: a tester lowering the level).
    // Nothing happens when it holds no more slots than that.
    void RemoveSlotsFrom(int count);
    // The number of slots the player level opens ("UserLevelData" max_plane, within 1 and
    // GameConst::CarMaxNum).
    static int SlotCountForLevel(int level);
    void CreateCar(int id, SlotCallback callback) { PlaceCar(id, std::move(callback)); }
    void PlaceCar(int id, const SlotCallback& callback);
    void CreateBoxCar(CacheCarData box, SlotCallback callback) { PlaceBoxCar(box, callback); }
    void PlaceBoxCar(const CacheCarData& box, const SlotCallback& callback);
    void AddCacheCar(const CacheCarData& box);
    std::optional<CacheCarData> PopCacheCar();
    void PlaceCachedCars();
    void LoadCacheCount();
    int GetEmptySlotCount() const;
    int GetFilledSlotCount() const;
    std::vector<GunItem*> GetItems() const;
    GunItem* FindItemByObject(eng::GameObject* object) const;
    // Root objects of the first two slots holding the same car; empty when none.
    std::vector<eng::GameObject*> FindMergePair() const;
    GunItem* FindTrashCandidate() const;
    void SortSlotSiblings();
    void CancelDrag();
    void OnDragEnd(int state);

    // Appends a box to the waiting list of the player state, through the main page's grid when
    // there is one (which then switches placement on).
    static void AppendWaiting(const CacheCarData& box);
    // The anchored position of slot `k` of row `r` with `c` slots in the row (layout rule).
    static glm::vec2 SlotPosition(int r, int k, int c, float gap, float slotWidth);
    static int SlotsPerRow(int count);

private:
    std::vector<int> EmptyIndices() const;
    bool m_built = false;
    SubscriptionSet m_subscriptions;  // the grid's requests, for as long as it lives
};
