// Registration of the services' template-creatable components.
#include "services/ServiceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "services/AdsManager.h"
#include "services/ThirdPartTTAds.h"

// The registered names are plain texts, so renaming a class does not change the name it is
// registered under.
void RegisterServiceComponents() {
    auto& r = eng::ComponentRegistry::Instance();
    r.Add<AdsManager>("AdsManager");
    r.Add<ThirdPartTTAds>("ThirdPartTTAds");
}
