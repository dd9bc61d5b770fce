// The garage drag icon.
#include "garage/model/ItemDrag.h"

#include "data/PlayerDataHolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Context.h"
#include "foundation/MessageMgr.h"
#include "foundation/PlayEffect.h"
#include "foundation/SoundMgr.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageMainPage.h"
#include "garage/model/GunItem.h"

namespace {

// Moves a single icon object through a drag and two sibling images through the merge animation.
// Init comes first, since it stores the callbacks and creates the images; a drag then runs through
// BeginDrag, OnDrag and EndDrag. EndDrag chooses the action from the object under the pointer, and
// on another slot it hands over to that slot's DropOn with the stored drag-end callback. The merge
// animation is two chained tweens that both place the images around m_base.
eng::Image* MakeMergeImage(eng::GameObject* icon, const char* name) {
    eng::GameObject* go = eng::GameObject::Create(name, icon->Parent());
    go->SetLayer(icon->Layer());
    auto* rt = go->AddComponent<eng::RectTransform>();
    if (auto* src = eng::RectTransform::Of(icon)) rt->SetSizeDelta(src->SizeDelta());
    auto* img = go->AddComponent<eng::Image>();
    img->SetRaycastTarget(false);
    go->SetActive(false);
    return img;
}

}  // namespace

void ItemDrag::Init(GetItemFunc getItem, DragEndCallback dragEnd, std::function<int()> filledCount) {
    m_getItem = std::move(getItem);
    m_filledCount = std::move(filledCount);
    m_dragEnd = std::move(dragEnd);
    eng::GameObject* icon = Owner();
    m_dragImg = icon->GetOrAddComponent<eng::Image>();
    // The icon lies under the pointer during a drag. As a raycast target it could become the hit
    // that EndDrag reads, in place of the slot or bin beneath it.
    m_dragImg->SetRaycastTarget(false);
    m_img1 = MakeMergeImage(icon, "mergeImg1");
    m_img2 = MakeMergeImage(icon, "mergeImg2");
    icon->SetActive(false);
    // Replaces the whole list, so after another Init in the same context it holds the latest three
    // objects.
    AllListGame() = {eng::Ref<eng::GameObject>(icon), eng::Ref<eng::GameObject>(m_img1->Owner()),
                     eng::Ref<eng::GameObject>(m_img2->Owner())};
}

void ItemDrag::OnDestroyed() {
    m_tween1.Kill();
    m_tween2.Kill();
}

void ItemDrag::BeginDrag(GunItem& slot, const eng::PointerEventData& /*e*/) {
    eng::GameObject* icon = Owner();
    if (eng::GameObject* carIcon = slot.GetIconObject())
        icon->GetTransform().SetPosition(carIcon->GetTransform().Position());
    if (m_dragImg && slot.gunIcon) m_dragImg->SetSprite(slot.gunIcon->GetSprite());
    icon->SetAsLastSibling();
    icon->SetActive(true);
}

// When the screen point can't be projected onto the icon's rectangle, the icon stays where it was.
void ItemDrag::MoveToPointer(const eng::PointerEventData& e) {
    auto* rect = eng::RectTransform::Of(Owner());
    if (!rect) return;
    glm::vec3 world;
    if (eng::ScreenPointToWorldPointInRectangle(*rect, e.position, world))
        Owner()->GetTransform().SetPosition(world);
}

void ItemDrag::OnDrag(const eng::PointerEventData& e) {
    MoveToPointer(e);
}

void ItemDrag::EndDrag(GunItem& dragged, const eng::PointerEventData& e) {
    MoveToPointer(e);
    Owner()->SetActive(false);
    eng::GameObject* hit = e.pointerCurrentRaycast.gameObject.Get();
    if (!hit) return;
    // The raycast can land on the icon child of a slot; the step to its parent lets the tag test
    // and the comparison below work on the slot's root.
    if (hit->Name() == "gun_Icon" && hit->Parent()) hit = hit->Parent();
    // A car released over its own slot is kept out of this branch, so it is never dropped on
    // itself.
    if (hit->CompareTag("GunsItem") && hit != dragged.GetRootObject()) {
        GunItem* target = m_getItem ? m_getItem(hit) : nullptr;
        if (target) target->DropOn(&dragged, m_dragEnd);
        return;
    }
    if (hit->CompareTag("Dustbin")) {
        SoundMgr::Instance().Play(SoundType::BuyCar);
        // The last car is not sold here: the main page gets the request and the slot stays as it
        // is until then.
        if (m_filledCount && m_filledCount() == 1) {
            if (GarageMainPage* main = GarageMainPage::Current()) main->AskSellLastCar(dragged);
            return;
        }
        // Read before Clear empties the slot, because the sale price is looked up by this id
        // afterwards.
        const int id = dragged.GetCarId();
        dragged.Clear();
        PlayerDataHolder::Get().AddMoney(EarningsMgr::Car(id).sell_gold);
        MessageMgr::Send(MessageKeys::DestoryCar);
        return;
    }
    if (hit->Name() == "ChangeCar") MessageMgr::Send(MessageKeys::ChangeCars, dragged.GetCarId());
}

// Spreads the images evenly to both sides: with m_base.x at 100 and v at 50 they stand at x 50 and
// 150.
void ItemDrag::PlaceMergeImages(float v) {
    if (m_img1) m_img1->Owner()->GetTransform().SetLocalPosition(glm::vec3(m_base.x - v, m_base.y, 0));
    if (m_img2) m_img2->Owner()->GetTransform().SetLocalPosition(glm::vec3(m_base.x + v, m_base.y, 0));
}

void ItemDrag::PlayMergeAnim(GunItem* target, int id, eng::RectTransform* background,
                             std::function<void(int)> done) {
    // Without a target or images nothing is played, but `done` still runs so that the caller's
    // next step is not lost.
    if (!target || !m_img1 || !m_img2) {
        if (done) done(1);
        return;
    }
    target->IsMergeing = true;
    eng::GameObject* bg = background ? background->Owner() : target->GetRootObject();
    const glm::vec3 bgPos = bg->GetTransform().LocalPosition();
    // The images become siblings of the background below, so its local position, raised by 26.8,
    // is valid for them too.
    m_base = glm::vec2(bgPos.x, bgPos.y + 26.8f);
    for (eng::Image* img : {m_img1.Get(), m_img2.Get()}) {
        eng::GameObject* go = img->Owner();
        go->SetParent(bg->Parent(), false);
        go->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        go->GetTransform().SetLocalPosition(bgPos);
        img->SetSprite("UIAtlas/Cars/" + std::to_string(EarningsMgr::Car(id).icon));
        go->SetAsLastSibling();
        go->SetActive(true);
    }
    PlaceMergeImages(0);
    // Both stages of an earlier run are stopped, or they would keep moving the same images.
    m_tween1.Kill();
    m_tween2.Kill();
    // The slot or this component may be gone when a tween fires, so the callbacks hold refs and
    // test them before use.
    eng::Ref<GunItem> slot(target);
    eng::Ref<ItemDrag> self(this);
    m_tween1 = eng::Tween::Float(0.0f, 200.0f, 0.15f, [self](float v) {
                   if (self) self->PlaceMergeImages(v);
               }).SetTarget(Owner());
    m_tween1.OnComplete([self, slot, done]() {
        if (!self) return;
        if (slot) PlayEffect::PlayGameEffect("car_compose", glm::vec3(0), slot->GetRootObject(), 2.0f);
        // The way back starts only once the way out is complete, mirroring it from 200 to 0.
        self->m_tween2 = eng::Tween::Float(200.0f, 0.0f, 0.15f, [self](float v) {
                             if (self) self->PlaceMergeImages(v);
                         }).SetTarget(self->Owner());
        self->m_tween2.OnComplete([self, slot, done]() {
            if (!self) return;
            self->m_img1->Owner()->SetActive(false);
            self->m_img2->Owner()->SetActive(false);
            if (slot) slot->IsMergeing = false;
            if (done) done(1);
        });
    });
}

namespace {
struct DragIcons {
    std::vector<eng::Ref<eng::GameObject>> list;
};
}  // namespace

std::vector<eng::Ref<eng::GameObject>>& ItemDrag::AllListGame() {
    return Context::Of<DragIcons>().list;
}
