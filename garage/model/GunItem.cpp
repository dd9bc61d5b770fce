// A garage slot.
#include "garage/model/GunItem.h"

#include <algorithm>

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/MessageMgr.h"
#include "foundation/PlayEffect.h"
#include "foundation/PoolHelper.h"
#include "foundation/ResourceMgr.h"
#include "foundation/SoundMgr.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/MergeCarMgr.h"
#include "services/AdsManager.h"
#include "ui/EventTriggerListener.h"

namespace {
constexpr const char* kSlotTag = "GunsItem";
}

// Ties the slot to its grid and widgets, then restores its saved car. Drags are listened for on
// the icon and clicks on the root, so a box whose icon is hidden can still be clicked.
void GunItem::Init(MergeCarMgr* grid, eng::GameObject* earningTemplate, ItemDrag* drag, int slotIndex) {
    m_grid = grid;
    index = slotIndex;
    earningTrans = earningTemplate;
    itemdrag = drag;
    eng::GameObject* root = Owner();
    root->SetName(std::to_string(slotIndex));
    root->SetTag(kSlotTag);
    bgImg = root->GetComponent<eng::Image>();
    if (eng::GameObject* icon = root->Find("gun_Icon")) {
        gunIcon = icon->GetComponent<eng::Image>();
        icon->SetTag(kSlotTag);
        if (gunIcon) gunIcon->SetRaycastTarget(true);
        EventTriggerListener* l = EventTriggerListener::Get(icon);
        l->onBeginDrag = [this](eng::PointerEventData& e) { OnBeginDrag(e); };
        l->onDrag = [this](eng::PointerEventData& e) { OnDrag(e); };
        l->onEndDrag = [this](eng::PointerEventData& e) { OnEndDrag(e); };
    }
    if (eng::GameObject* lv = root->Find("lv_bg")) m_LvBg = lv->GetComponent<eng::Image>();
    if (eng::GameObject* t = root->Find("lv_bg/lv_text")) {
        levelText = t->GetComponent<eng::Text>();
        // The level label must not catch pointer events, or it would block those meant for the
        // slot beneath it.
        if (levelText) levelText->SetRaycastTarget(false);
    }
    SelectIconObj = root->Find("SelectIcon");
    ShowSelectMark(false);
    EventTriggerListener::Get(root)->onClick = [this](eng::GameObject*) { OnClick(); };

    m_ShowFreeBigBoxMaxTime = float(ConfKey::GetInt(ConfKey::typeBox_4_ShowTime));
    const PlayerData& p = PlayerDataHolder::Get();
    // An index outside the saved list reads as 0, and Clear saves -1; both mean an empty slot
    // below.
    const int saved = (index >= 0 && index < int(p.curItemCarId.size())) ? p.curItemCarId[size_t(index)] : 0;
    if (saved > 0) {
        SetCar(std::min(saved, EarningsMgr::MaxCarLevel()));
        // A random head start of up to 3 s keeps slots loaded together from all paying at the same
        // moment.
        if (eng::Runtime* rt = eng::Runtime::Current()) curTime = rt->Random().Range(0.0f, 3.0f);
    } else {
        Clear();
    }
}

// During a merge the slot already reports the next level, although curgunid changes only in
// OnMergeDone. Two cars of level 4 read as 5 while the animation plays.
int GunItem::GetCarId() const {
    if (!ishaveGuns) return 0;
    return curgunid + (isInUpgardeTime ? 1 : 0);
}

eng::GameObject* GunItem::GetIconObject() const {
    return gunIcon ? gunIcon->Owner() : nullptr;
}

void GunItem::ShowChildren(bool on) {
    eng::GameObject* root = Owner();
    for (int i = 0; i < root->ChildCount(); ++i) root->Child(i)->SetActive(on);
}

void GunItem::ShowSelectMark(bool on) {
    if (SelectIconObj) SelectIconObj->SetActive(on);
}

void GunItem::SetIconSprite(eng::Image* img, int carId) const {
    if (!img) return;
    img->SetSprite("UIAtlas/Cars/" + std::to_string(EarningsMgr::Car(carId).icon));
}

// Puts an open car in the slot, whether it was empty, boxed or occupied, and writes the id to the
// player data at once. The running curTime is not reset, so progress towards the next payment
// carries over.
void GunItem::SetCar(int id) {
    if (!ishaveGuns) {
        ShowChildren(true);
        ishaveGuns = true;
        ShowSelectMark(false);
    }
    if (m_LvBg) m_LvBg->Owner()->SetActive(true);
    m_CarBoxIsOpen = true;
    curgunid = id;
    PlayerData& p = PlayerDataHolder::Get();
    if (index >= 0 && index < int(p.curItemCarId.size())) p.curItemCarId[size_t(index)] = id;
    // Must come before the period is computed, because it loads m_CarDesc for the new id.
    RefreshEarnings();
    // The table gives milliseconds: 3000 becomes 3.0 s.
    period = m_CarDesc.gold_interval / 1000.0f;
    if (period <= 0)
        eng::Log::Warn("car " + std::to_string(id) + " has no earning period; its slot does not pay");
    if (levelText) levelText->SetText(std::to_string(id));
    if (gunIcon) {
        gunIcon->Owner()->SetActive(true);
        SetIconSprite(gunIcon.Get(), id);
    }
    if (m_BoxEffectObj) m_BoxEffectObj->SetActive(false);
}

// Shows a closed box whose car is already fixed and saved. Init restores saved ids through SetCar,
// so after a reload that car stands open without its box. A big box saves -1 and its slot comes
// back empty.
void GunItem::SetBoxCar(const CacheCarData& box) {
    m_CurCacheCarData = box;
    if (!ishaveGuns) {
        ShowChildren(true);
        ishaveGuns = true;
        ShowSelectMark(false);
    }
    m_CarBoxIsOpen = box.IsOpen;
    curgunid = box.carId;
    PlayerData& p = PlayerDataHolder::Get();
    if (index >= 0 && index < int(p.curItemCarId.size())) p.curItemCarId[size_t(index)] = box.carId;
    RefreshEarnings();
    m_ShowFreeBigBoxTime = 0;
    period = m_CarDesc.gold_interval / 1000.0f;
    if (m_LvBg) m_LvBg->Owner()->SetActive(false);
    if (gunIcon) gunIcon->Owner()->SetActive(false);
    // A box may replace another one in the same slot, so the old effect is destroyed before the
    // new one is attached.
    if (m_BoxEffectObj) eng::GameObject::Destroy(m_BoxEffectObj.Get());
    m_BoxEffectObj = nullptr;
    // Effect names run one above the enum's number, so the value 0 loads "typeBox_1".
    const std::string effect = "typeBox_" + std::to_string(int(box.BoxType) + 1);
    if (eng::GameObject* obj = ResourceMgr::LoadEffect(effect)) {
        obj->SetParent(Owner(), false);
        eng::Transform& t = obj->GetTransform();
        t.SetLocalPosition(glm::vec3(0));
        t.SetLocalRotation(glm::quat(1, 0, 0, 0));
        t.SetLocalScale(glm::vec3(1));
        obj->SetActive(true);
        m_BoxEffectObj = obj;
    }
    // The two timers end differently in Tick: the big box's time runs out and empties the slot,
    // while an ordinary box opens by itself.
    if (box.BoxType == CarBoxType::Type04)
        m_ShowFreeBigBoxTime = m_ShowFreeBigBoxMaxTime;
    else
        m_ShowBoxEffectTime = m_ShowBoxEffectMaxTime;
}

// Reached by a click or by the box timer. Clearing the timer first keeps Tick from opening the box
// a second time after a click.
void GunItem::OpenBox() {
    m_ShowBoxEffectTime = 0;
    if (m_BoxEffectObj) m_BoxEffectObj->SetActive(false);
    m_CurCacheCarData.reset();
    if (!GarageLinks::IsRacePlaying()) SoundMgr::Instance().Play(SoundType::Merge);
    // curgunid was set when the box was placed, so opening just turns the slot into a normal one
    // with the same car.
    SetCar(curgunid);
    PlayEffect::PlayGameEffect("car_compose", glm::vec3(0), Owner(), 2.0f);
    MessageMgr::Send(MessageKeys::RefreshEarnings);
}

// Returns the slot to empty: effects destroyed, children hidden, timers stopped, the drag look
// undone and -1 saved. Callers that still need the car's id must read it beforehand.
void GunItem::Clear() {
    eng::GameObject* root = Owner();
    if (m_BoxEffectObj) eng::GameObject::Destroy(m_BoxEffectObj.Get());
    m_BoxEffectObj = nullptr;
    for (int i = 0; i < root->ChildCount(); ++i) {
        eng::GameObject* child = root->Child(i);
        if (child->GetComponent<PlayEffect>()) eng::GameObject::Destroy(child);
    }
    PlayerData& p = PlayerDataHolder::Get();
    if (index >= 0 && index < int(p.curItemCarId.size())) p.curItemCarId[size_t(index)] = -1;
    ShowChildren(false);
    curgunid = -1;
    isgrey = false;
    if (gunIcon) gunIcon->SetColor(glm::vec4(1.0f));
    ishaveGuns = false;
    m_CarBoxIsOpen = false;
    m_CurCacheCarData.reset();
    m_ShowBoxEffectTime = 0;
    m_ShowFreeBigBoxTime = 0;
    isDarging = false;
}

// The factor is taken at this moment, so a change of the five-fold time or the Add buff reaches
// this slot with the next call.
void GunItem::RefreshEarnings() {
    m_CarDesc = EarningsMgr::Car(curgunid);
    earnings = m_CarDesc.output_gold * EarningsMgr::GetSlotEarningsFactor();
}

// Speed-up halves the interval and leaves the amount alone: 3.0 s becomes 1.5 s, which doubles the
// income.
float GunItem::CurrentPeriod() const {
    return PlayerDataHolder::Get().SpeedUpTime() > 0 ? period * 0.5f : period;
}

void GunItem::Tick(float dt) {
    if (m_ShowFreeBigBoxTime > 0) {
        m_ShowFreeBigBoxTime -= dt;
        if (m_ShowFreeBigBoxTime <= 0) {
            m_ShowFreeBigBoxTime = 0;
            Clear();
            // The slot is empty now, so nothing further may run for it in this tick.
            return;
        }
    }
    if (m_ShowBoxEffectTime > 0) {
        m_ShowBoxEffectTime -= dt;
        if (m_ShowBoxEffectTime <= 0) {
            m_ShowBoxEffectTime = 0;
            if (m_BoxEffectObj) m_BoxEffectObj->SetActive(false);
            // Opening does not end the tick, so the fresh car starts to collect time at once.
            OpenBox();
        }
    }
    // A period of 0 or less would pay on every tick, so such a car earns nothing.
    if (!ishaveGuns || !m_CarBoxIsOpen || period <= 0) return;
    curTime += dt;
    if (curTime >= CurrentPeriod()) {
        // Time beyond the period is discarded, so a slot pays at most once per tick, however long
        // dt was.
        curTime = 0;
        PlayerDataHolder::Get().AddMoney(earnings);
        ShowEarningLabel();
    }
}

// Takes a label from the pool and places it at the slot's local position under the template's
// parent. The slot and the template must therefore share the same local space for the label to
// appear over the car.
void GunItem::ShowEarningLabel() {
    eng::GameObject* tmpl = earningTrans.Get();
    if (!tmpl) return;
    PoolHelper* pool = PoolHelper::Inst();
    eng::GameObject* label = pool->Spawn(tmpl);
    if (!label) return;
    eng::GameObject* parent = tmpl->Parent();
    if (label->Parent() != parent) {
        label->SetParent(parent, false);
        label->GetTransform().SetLocalScale(glm::vec3(1));
    }
    label->GetTransform().SetLocalPosition(Owner()->GetTransform().LocalPosition());
    if (eng::GameObject* t = label->Find("Text"))
        if (auto* text = t->GetComponent<eng::Text>())
            text->SetText("+$" + GameTool::FormatMoney(earnings, 2));
    pool->Recycle(tmpl, label, 0.5f);
}

// Closed boxes, merging cars and slots already dragged refuse the drag. The grid's shared
// IsDraging flag allows one drag at a time across its slots.
void GunItem::OnBeginDrag(eng::PointerEventData& e) {
    if (!ishaveGuns || isgrey || !m_CarBoxIsOpen || IsMergeing || isInUpgardeTime) return;
    if (m_grid && m_grid->IsDraging) return;
    eventData = e.shared_from_this();
    if (itemdrag) itemdrag->BeginDrag(*this, e);
    isDarging = true;
    if (m_grid) m_grid->IsDraging = true;
    isgrey = true;
    if (gunIcon) gunIcon->SetColor(greycolor);
    MessageMgr::Send(MessageKeys::OnBeginDrag, GetCarId(), index);
}

void GunItem::OnDrag(eng::PointerEventData& e) {
    if (!isDarging || !itemdrag) return;
    itemdrag->OnDrag(e);
}

// The drop is handled first, while this slot still holds its car and counts as dragged. The flags
// are then reset whatever the drop did; a grid flag left on would block later drags.
void GunItem::OnEndDrag(eng::PointerEventData& e) {
    if (!isDarging) return;
    if (itemdrag) itemdrag->EndDrag(*this, e);
    isDarging = false;
    if (m_grid) m_grid->IsDraging = false;
    isgrey = false;
    if (gunIcon) gunIcon->SetColor(glm::vec4(1.0f));
    eventData.reset();
    MessageMgr::Send(MessageKeys::OnEndDrag);
}

// Runs on the target slot. An empty target takes the car, an equal car merges and a different one
// swaps. The callback gets 1 for a merge and 0 for the other outcomes, refusals included.
void GunItem::DropOn(GunItem* dragged, const ItemDrag::DragEndCallback& callback) {
    auto done = [&callback](int state) {
        if (callback) callback(state);
    };
    if (!dragged || dragged == this) {
        done(0);
        return;
    }
    if (!ishaveGuns) {
        // The id is read before dragged->Clear(), which overwrites it with -1.
        SetCar(dragged->GetCarId());
        dragged->Clear();
        done(0);
        return;
    }
    if (!m_CarBoxIsOpen || IsMergeing || isInUpgardeTime) {
        done(0);
        return;
    }
    const int draggedId = dragged->GetCarId();
    // Two equal cars of the top level fail this test and fall through to the swap, which leaves
    // both slots with the same id.
    if (draggedId == curgunid && curgunid < EarningsMgr::MaxCarLevel()) {
        dragged->Clear();
        // Locks the target until OnMergeDone: it can be neither dragged nor dropped on meanwhile,
        // and GetCarId reports the coming level.
        isInUpgardeTime = true;
        SoundMgr::Instance().Play(SoundType::Merge);
        done(1);
        if (itemdrag) {
            // The callback keeps a Ref and tests it, so an animation that finishes after the slot
            // is gone does nothing.
            eng::Ref<GunItem> self(this);
            itemdrag->PlayMergeAnim(this, curgunid, bgImg ? bgImg->GetRectTransform() : nullptr,
                                    [self](int n) {
                                        if (self) self->OnMergeDone(n);
                                    });
        } else {
            // Without a drag helper there is no animation to wait for, and the merge completes at
            // once by one level.
            OnMergeDone(1);
        }
        MessageMgr::Send(MessageKeys::CombinationCar);
        return;
    }
    // SetCar overwrites curgunid, so the own id is kept first. With 3 here and 5 dragged, the
    // slots end as 5 and 3.
    const int mine = curgunid;
    SetCar(draggedId);
    dragged->SetCar(mine);
    MessageMgr::Send(MessageKeys::EndTrashGuide);
    done(0);
}

// Raises the car by n levels, capped at the top: from 9 with n = 2 and a maximum of 10 it becomes
// 10. A negative n counts as 0.
void GunItem::OnMergeDone(int n) {
    // Must be cleared before the new id is set, or GetCarId would add one level on top of it.
    isInUpgardeTime = false;
    const int maxLevel = EarningsMgr::MaxCarLevel();
    if (curgunid >= maxLevel) return;
    const int newId = std::min(curgunid + std::max(n, 0), maxLevel);
    PlayerData& p = PlayerDataHolder::Get();
    if (newId > p.iMaxLockedCarId()) {
        // The new top car is stored before the messages go out, since GetBestBuyCarId derives its
        // window from it.
        p.SetiMaxLockedCarId(newId);
        GarageLinks::CheckUnlock("MaxCar", newId);
        MessageMgr::Send(MessageKeys::RefreshBuyGunBtn, EarningsMgr::GetBestBuyCarId());
        MessageMgr::Send(MessageKeys::LockCars, newId);
        MessageMgr::Send(MessageKeys::ChangeCars, newId);
    }
    SetCar(newId);
    AddMergeExp(newId);
    MessageMgr::Send(MessageKeys::DragCreateCar, newId);
}

// Adds the merged car's experience and raises the player by at most one level per merge. With a
// target of 100, 90 held and 30 gained, the level goes up and 20 remain.
void GunItem::AddMergeExp(int id) {
    const int exp = EarningsMgr::Car(id).merge_exp;
    PlayerData& p = PlayerDataHolder::Get();
    const UserLevelCfg row = EarningsMgr::GetUserLevelRow(p.iPlayerLv());
    // Without a positive target each merge would count as a level-up, so no experience is added
    // for such a row.
    if (row.level_up_exp <= 0) {
        eng::Log::Warn("player level " + std::to_string(p.iPlayerLv()) + " has no experience target");
        MessageMgr::Send(MessageKeys::RefreshPlayerExp);
        return;
    }
    p.iPlayerExp += exp;
    if (p.iPlayerExp < row.level_up_exp) {
        MessageMgr::Send(MessageKeys::RefreshPlayerExp);
        return;
    }
    const int newLevel = p.iPlayerLv() + 1;
    if (newLevel > ConfKey::GetInt(ConfKey::RoleLevelMax)) return;  // the top level: no more level-ups
    p.SetiPlayerLv(newLevel);
    GarageLinks::CheckUnlock("PlayerLevel", newLevel);
    // The subtraction uses the row read before the level changed, so the target of the level just
    // finished is paid.
    p.iPlayerExp -= row.level_up_exp;
    MessageMgr::Send(MessageKeys::RefreshPlayerLevelUp);
    // Up to guide step 7 the level still rises, but the popup, the car list refresh and the banner
    // are skipped.
    if (int(p.iGuideId) > 7) {
        GarageLinks::OpenPage("UILevelUp");
        MessageMgr::Send(MessageKeys::RefreshCarList);
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
    }
}

// Clicks matter for a closed box alone; an open car or an empty slot returns before the sound. An
// ordinary box opens ahead of its timer, while the big box opens its page and frees the slot at
// once.
void GunItem::OnClick() {
    if (m_CarBoxIsOpen || !ishaveGuns) return;
    if (!m_CurCacheCarData) return;
    if (m_CurCacheCarData->BoxType == CarBoxType::Type04) {
        m_ShowFreeBigBoxTime = 0;
        GarageLinks::OpenPage("UIFreeBox");
        Clear();
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
    } else {
        OpenBox();
    }
    SoundMgr::Instance().Play(SoundType::umenucl01);
}
