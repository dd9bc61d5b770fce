// The garage grid.
#include "garage/model/MergeCarMgr.h"

#include <algorithm>
#include <cmath>

#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GuideHooks.h"
#include "foundation/MessageMgr.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageMainPage.h"
#include "garage/model/GunItem.h"
#include "ui/UIPageMgr.h"

namespace {

// Builds the slots from a prefab and moves cars into them. Init connects the drag icon, builds the
// grid and then listens for requests; BuildGrid may run again, moving the slots it has and
// creating those it lacks. Placement draws from EmptyIndices, while waiting boxes stay in the
// player's CacheCarDataList until PlaceCachedCars takes them. CurGunItemCount and _arrayItem are
// shared by nearly all of this, and CacheCarDataLength mirrors the length of the waiting list.
constexpr const char* kSlotTemplate = "UIPrefab/gunItem";

// Takes the x of the first RectTransform component with a two-element numeric sizeDelta; a
// component without one is passed over and the search goes on.
float TemplateWidth(const eng::Template& tpl, float fallback) {
    const auto& comps = tpl.tree.find("components");
    if (comps == tpl.tree.end() || !comps->is_array()) return fallback;
    for (const auto& c : *comps) {
        if (c.value("type", "") != "RectTransform") continue;
        auto sd = c.find("sizeDelta");
        if (sd != c.end() && sd->is_array() && sd->size() == 2 && (*sd)[0].is_number())
            return (*sd)[0].get<float>();
    }
    return fallback;
}

// Gives 0 for an empty list as well, so callers must test for empty before they index with the
// result. Without a runtime the first entry is taken.
int RandomIndex(int count) {
    if (count <= 1) return 0;
    if (eng::Runtime* rt = eng::Runtime::Current()) return rt->Random().Range(0, count);
    return 0;
}

}  // namespace

MergeCarMgr::~MergeCarMgr() = default;

void MergeCarMgr::Init(eng::GameObject* gunsNode, eng::GameObject* earningTrans) {
    gunNodeTrans = gunsNode;
    _earningTrans = earningTrans;
    if (gunsNode) {
        if (eng::GameObject* icon = gunsNode->Find("DragIcon")) {
            _itemDrag = icon->GetOrAddComponent<ItemDrag>();
            // The callbacks capture this grid by plain pointer, so it has to outlive their use by
            // the drag icon.
            _itemDrag->Init([this](eng::GameObject* o) { return FindItemByObject(o); },
                            [this](int state) { OnDragEnd(state); }, [this] { return GetFilledSlotCount(); });
        } else {
            eng::Log::Error("garage grid without \"DragIcon\"");
        }
    }
    BuildGrid();
    // A repeated Init keeps the listeners it has; a second set would answer one CreateCar with two
    // cars.
    if (m_subscriptions.Empty()) {
        m_subscriptions.Listen(MessageKeys::CreateCar,
                               [this](int id, SlotCallback cb) { CreateCar(id, std::move(cb)); });
        m_subscriptions.Listen(MessageKeys::CreateBoxCar, [this](CacheCarData box, SlotCallback cb) {
            CreateBoxCar(box, std::move(cb));
        });
        m_subscriptions.Listen(MessageKeys::RefreshCarList, [this]() { RefreshCarList(); });
    }
}

// Up to 6 slots stand two to a row. From 7 on they are spread over three rows: 7 gives ceil(7 / 3)
// = 3 per row, 12 gives 4.
int MergeCarMgr::SlotsPerRow(int count) {
    if (count * 0.5f > ColMax) return int(std::ceil(float(count) / float(ColMax)));
    return 2;
}

glm::vec2 MergeCarMgr::SlotPosition(int r, int k, int c, float gap, float w) {
    float d = 1.5f;
    // For one, two, four and five slots d equals (c + 1) / c, which makes the row symmetric about
    // x = 0. With gap 24, w 150 and c 2 the first term is -0.5 * (72 + 450) = -261, and adding 174
    // and 348 gives -87 and 87.
    switch (c) {
        case 1:
            d = 2.0f;
            break;
        case 2:
            d = 1.5f;
            break;
        case 3:
            d = 1.3f;
            break;
        case 4:
            d = 1.25f;
            break;
        case 5:
            d = 1.2f;
            break;
        default:
            break;
    }
    const float x = -0.5f * (gap * float(c + 1) + d * w * float(c)) + float(k + 1) * (gap + w);
    // Rows go downwards in steps of 147: y is 100, -47 and -194.
    const float y = TopOffset - 147.0f * float(r);
    return {x, y};
}

int MergeCarMgr::SlotCountForLevel(int level) {
    return std::clamp(EarningsMgr::GetUserLevelRow(level).max_plane, 1, GameConst::CarMaxNum);
}

void MergeCarMgr::BuildGrid() {
    int count = SlotCountForLevel(PlayerDataHolder::Get().iPlayerLv());
    // Only a rebuild compares with the current count, so the member's default of 4 is no lower
    // bound for the first build.
    if (m_built) count = std::max(count, CurGunItemCount);  // the garage never shrinks
    m_built = true;
    // Set before the early returns below, so the count can exceed the slots that exist. Loops over
    // indices therefore stop at the smaller of the count and the array size.
    CurGunItemCount = count;
    eng::GameObject* node = gunNodeTrans.Get();
    if (!node) return;
    auto tpl = UIPageMgr::LoadTemplate(kSlotTemplate);
    if (!tpl) {
        eng::Log::Error("missing slot template UIPrefab/gunItem");
        return;
    }
    auto* nodeRect = eng::RectTransform::Of(node);
    const float W = nodeRect ? nodeRect->Rect().size.x : 720.0f;
    const float w = TemplateWidth(*tpl, 150.0f);
    const int n = SlotsPerRow(count);
    // Based on a full row of RowMax slots, so the spacing is the same for shorter rows: a width of
    // 720 with slots of 150 gives (720 - 600) / 5 = 24.
    const float gap = (W - w * float(RowMax)) / float(RowMax + 1);
    for (int r = 0; r < ColMax; ++r) {
        // The last row takes the remainder: 7 slots at 3 per row make rows of 3, 3 and 1.
        const int c = std::min(n, count - r * n);
        if (c <= 0) break;
        for (int k = 0; k < c; ++k) {
            const int i = r * n + k;
            const glm::vec2 pos = SlotPosition(r, k, c, gap, w);
            // An existing slot keeps its car and is only moved. Growth can change the slots per
            // row, as from 6 to 7, and then the old positions no longer fit.
            if (i < int(_arrayItem.size()) && _arrayItem[size_t(i)]) {
                if (auto* rt = eng::RectTransform::Of(_arrayItem[size_t(i)]->GetRootObject()))
                    rt->SetAnchoredPosition(pos);
                continue;
            }
            eng::GameObject* go = eng::Resources::Instantiate(*tpl, node);
            if (!go) continue;
            go->SetName("gunItem" + std::to_string(i));
            go->SetSiblingIndex(i);
            if (auto* rt = eng::RectTransform::Of(go)) rt->SetAnchoredPosition(pos);
            GunItem* slot = go->AddComponent<GunItem>();
            slot->Init(this, _earningTrans.Get(), _itemDrag.Get(), i);
            _arrayItem.emplace_back(slot);
        }
    }
}

void MergeCarMgr::RefreshCarList() {
    BuildGrid();
}

void MergeCarMgr::RemoveSlotsFrom(int count) {
    count = std::max(count, 0);
    if (int(_arrayItem.size()) <= count && CurGunItemCount <= count) return;
    // A running drag must end while its slot still exists, so this comes before any slot is
    // cleared or destroyed.
    CancelDrag();
    for (size_t i = size_t(count); i < _arrayItem.size(); ++i) {
        GunItem* slot = _arrayItem[i].Get();
        if (!slot) continue;
        slot->Clear();
        eng::GameObject::Destroy(slot->GetRootObject());
    }
    if (int(_arrayItem.size()) > count) _arrayItem.resize(size_t(count));
    // Lowering the count lets the grid stay smaller, since BuildGrid takes it as its minimum.
    CurGunItemCount = count;
    eng::Log::Info("garage: slots from " + std::to_string(count) + " on removed");
    MessageMgr::Send(MessageKeys::RefreshEarnings);
}

std::vector<int> MergeCarMgr::EmptyIndices() const {
    std::vector<int> out;
    const int n = std::min(CurGunItemCount, int(_arrayItem.size()));
    for (int i = 0; i < n; ++i)
        if (_arrayItem[size_t(i)] && !_arrayItem[size_t(i)]->HasCar()) out.push_back(i);
    return out;
}

// With no empty slot the callback gets nullptr and no message is sent; the car is not put on the
// waiting list here.
void MergeCarMgr::PlaceCar(int id, const SlotCallback& callback) {
    const std::vector<int> empty = EmptyIndices();
    if (empty.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    // At this guide step the car goes to the first empty slot, so its place is predictable;
    // otherwise the slot is random.
    const bool guide = PlayerDataHolder::Get().iGuideId == GuideId::Guide03;
    const int pick = guide ? empty.front() : empty[size_t(RandomIndex(int(empty.size())))];
    GunItem* slot = _arrayItem[size_t(pick)].Get();
    slot->SetCar(std::clamp(id, 1, EarningsMgr::MaxCarLevel()));
    // The callback runs before the message, so its changes to the slot are in place when the
    // earnings are refreshed.
    if (callback) callback(slot);
    MessageMgr::Send(MessageKeys::RefreshEarnings);
}

// The callback runs in both cases, with nullptr when the grid is full; the box is then left to the
// caller. Unlike PlaceCar, this sends no RefreshEarnings itself.
void MergeCarMgr::PlaceBoxCar(const CacheCarData& box, const SlotCallback& callback) {
    const std::vector<int> empty = EmptyIndices();
    GunItem* slot = nullptr;
    if (!empty.empty()) {
        slot = _arrayItem[size_t(empty[size_t(RandomIndex(int(empty.size())))])].Get();
        CacheCarData placed = box;
        // Only the upper end is limited; a lower id passes unchanged.
        if (placed.carId > EarningsMgr::MaxCarLevel()) placed.carId = EarningsMgr::MaxCarLevel();
        slot->SetBoxCar(placed);
    }
    if (callback) callback(slot);
}

void MergeCarMgr::AddCacheCar(const CacheCarData& box) {
    PlayerData& p = PlayerDataHolder::Get();
    if (!p.CacheCarDataList) p.CacheCarDataList.emplace();
    p.CacheCarDataList->push_back(box);
    // The mirrored length is updated before the hook runs, so the hook sees the new box counted.
    CacheCarDataLength = int(p.CacheCarDataList->size());
    if (onWaitingAppended) onWaitingAppended();
}

void MergeCarMgr::AppendWaiting(const CacheCarData& box) {
    GarageMainPage* main = GarageMainPage::Current();
    if (MergeCarMgr* grid = main ? main->MainGrid() : nullptr) {
        grid->AddCacheCar(box);
        return;
    }
    // Without a grid only the player's list grows; a grid learns of the box when LoadCacheCount
    // runs.
    PlayerData& p = PlayerDataHolder::Get();
    if (!p.CacheCarDataList) p.CacheCarDataList.emplace();
    p.CacheCarDataList->push_back(box);
}

// Takes the oldest box first and removes it from the player's list, so the caller must place it or
// it is lost.
std::optional<CacheCarData> MergeCarMgr::PopCacheCar() {
    PlayerData& p = PlayerDataHolder::Get();
    if (!p.CacheCarDataList || p.CacheCarDataList->empty()) {
        CacheCarDataLength = 0;
        return std::nullopt;
    }
    CacheCarData first = p.CacheCarDataList->front();
    p.CacheCarDataList->erase(p.CacheCarDataList->begin());
    CacheCarDataLength = int(p.CacheCarDataList->size());
    return first;
}

void MergeCarMgr::PlaceCachedCars() {
    // Counts afresh, because the list may have grown through AppendWaiting without this grid.
    LoadCacheCount();
    const int empty = GetEmptySlotCount();
    if (CacheCarDataLength <= 0 || empty <= 0) return;
    // No more boxes are taken out than there are empty slots: with 5 waiting and 2 empty, 2 are
    // placed and 3 stay in the list.
    const int k = std::min(CacheCarDataLength, empty);
    for (int i = 0; i < k; ++i) {
        std::optional<CacheCarData> box = PopCacheCar();
        if (!box) break;
        PlaceBoxCar(*box, nullptr);
    }
}

void MergeCarMgr::LoadCacheCount() {
    const PlayerData& p = PlayerDataHolder::Get();
    CacheCarDataLength = p.CacheCarDataList ? int(p.CacheCarDataList->size()) : 0;
}

int MergeCarMgr::GetEmptySlotCount() const {
    int n = 0;
    for (const auto& s : _arrayItem)
        if (s && !s->HasCar()) ++n;
    return n;
}

int MergeCarMgr::GetFilledSlotCount() const {
    int n = 0;
    for (const auto& s : _arrayItem)
        if (s && s->HasCar()) ++n;
    return n;
}

std::vector<GunItem*> MergeCarMgr::GetItems() const {
    std::vector<GunItem*> out;
    out.reserve(_arrayItem.size());
    for (const auto& s : _arrayItem)
        if (s) out.push_back(s.Get());
    return out;
}

// Accepts the slot's root or its icon object, and gives nullptr for anything else or for slots
// beyond the current count.
GunItem* MergeCarMgr::FindItemByObject(eng::GameObject* object) const {
    if (!object) return nullptr;
    const int n = std::min(CurGunItemCount, int(_arrayItem.size()));
    for (int i = 0; i < n; ++i) {
        GunItem* s = _arrayItem[size_t(i)].Get();
        if (s && (s->GetRootObject() == object || s->GetIconObject() == object)) return s;
    }
    return nullptr;
}

// The earliest slot with a partner wins, not the closest pair: cars 3, 5, 5, 3 give the first and
// the last slot. Ids of 0 or less never match, so two empty slots are no pair.
std::vector<eng::GameObject*> MergeCarMgr::FindMergePair() const {
    const std::vector<GunItem*> items = GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const int id = items[i]->GetCarId();
        if (id <= 0) continue;
        for (size_t j = i + 1; j < items.size(); ++j)
            if (items[j]->GetCarId() == id) return {items[i]->GetRootObject(), items[j]->GetRootObject()};
    }
    return {};
}

// Answers only for a full garage of CarMaxNum cars without two alike, where no merge can free a
// slot; the result is the slot with the lowest car id.
GunItem* MergeCarMgr::FindTrashCandidate() const {
    if (GetFilledSlotCount() != GameConst::CarMaxNum) return nullptr;
    std::vector<GunItem*> items = GetItems();
    if (int(items.size()) > GameConst::CarMaxNum) items.resize(size_t(GameConst::CarMaxNum));
    // Sorting puts equal ids side by side, so comparing neighbours finds any duplicate. It works
    // on a copy of the list and leaves the grid's order alone.
    std::stable_sort(items.begin(), items.end(),
                     [](const GunItem* a, const GunItem* b) { return a->GetCarId() < b->GetCarId(); });
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i]->GetCarId() == items[i - 1]->GetCarId()) return nullptr;
    return items.empty() ? nullptr : items.front();
}

void MergeCarMgr::SortSlotSiblings() {
    const int n = std::min(CurGunItemCount, int(_arrayItem.size()));
    for (int i = 0; i < n; ++i) {
        GunItem* s = _arrayItem[size_t(i)].Get();
        if (s && s->GetRootObject()->Name() == std::to_string(i)) s->GetRootObject()->SetSiblingIndex(i);
    }
}

void MergeCarMgr::CancelDrag() {
    // GetItems returns a separate list, so the loop does not depend on _arrayItem while the end of
    // the drag runs.
    for (GunItem* s : GetItems())
        if (s->isDarging && s->eventData) {
            auto e = s->eventData;
            s->OnEndDrag(*e);
        }
}

// States other than 1 are ignored. While the Fourth hook is set, a remaining merge pair is handed
// to it, and EndThridGuide runs only when no pair is left.
void MergeCarMgr::OnDragEnd(int state) {
    if (state != 1) return;
    MessageMgr::Send(MessageKeys::RefreshEarnings);
    if (GuideHooks::Get().Fourth) {
        std::vector<eng::GameObject*> pair = FindMergePair();
        if (!pair.empty()) {
            GuideHooks::Get().Fourth(pair);
            return;
        }
        if (GuideHooks::Get().EndThridGuide) GuideHooks::Get().EndThridGuide();
    }
}
