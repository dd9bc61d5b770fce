// A car choice entry (see selectCarItem.h).
#include "race/pages/selectCarItem.h"

#include <string>

#include "data/PlayerDataHolder.h"
#include "engine/ui/Image.h"
#include "foundation/ResourceMgr.h"

// Sets up one carousel entry: Init stores the car and finds the image and lock child before it
// calls Refresh, which needs all three to set lock mark and tint.
void selectCarItem::Init(const CarCfg& car) {
    data = car;
    icon = GetComponent<eng::Image>();
    lockGo = GetGameObject().Find("lock");
    if (icon) icon->SetSprite(ResourceMgr::LoadSprite("UIAtlas/Shadow/shadow_" + std::to_string(car.icon)));
    Refresh();
    GetGameObject().SetName(std::to_string(car.ID));
    GetGameObject().SetActive(true);
}

void selectCarItem::Refresh() {
    // The highest unlocked id itself is open: with 5, car 5 is unlocked and car 6 locked.
    isLock = data.ID > PlayerDataHolder::Get().iMaxLockedCarId();
    if (lockGo) lockGo->SetActive(isLock);
    if (icon) icon->SetColor(isLock ? glm::vec4(0, 0, 0, 1) : glm::vec4(1));
}
