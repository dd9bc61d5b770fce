// A car choice entry (see selectCarItem.h).
#include "race/selectCarItem.h"

#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/ui/Image.h"
#include "foundation/ResourceMgr.h"

void selectCarItem::Init(const CarCfg& car) {
    data = car;
    icon = GetComponent<eng::Image>();
    lockGo = GetGameObject().Find("lock");
    Refresh();
    GetGameObject().SetName(std::to_string(car.ID));
    GetGameObject().SetActive(true);
}

void selectCarItem::Refresh() {
    isLock = data.ID > PlayerDataHolder::Get().iMaxLockedCarId();
    if (lockGo) lockGo->SetActive(isLock);
    if (!icon) return;
    // The silhouettes are drawn dark already: an unlocked car shows its picture instead, so that
    // it does not look like a locked one.
    const std::string n = std::to_string(data.icon);
    icon->SetSprite(ResourceMgr::LoadSprite(isLock ? "UIAtlas/Shadow/shadow_" + n : "UIAtlas/Cars/" + n));
    icon->SetColor(isLock ? glm::vec4(0, 0, 0, 1) : glm::vec4(1));
}
