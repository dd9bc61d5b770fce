// UICurrency: the coin and diamond bar that pages with AddTop carry (template
// "UIPrefab/UICurrency"). It counts its numbers towards each change announced on the message bus,
// punches the icons as flying money arrives, and closes the money fly when its page hides. The
// counting itself is the CurrencyCounter the main page uses too.
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/Context.h"
#include "foundation/Decimal.h"
#include "foundation/MessageMgr.h"
#include "ui/CurrencyCounter.h"
#include "ui/CurrencyType.h"

namespace eng {
class Text;
class RectTransform;
}  // namespace eng

class UICurrency : public eng::Component {
public:
    static UICurrency* Instance() { return InstanceOf<UICurrency>::Get(); }  // the last bar created

    static constexpr float kDiamondDelay = CurrencyCounter::kDiamondDelay;

    eng::Ref<eng::Text> MoneyText, DiamondText;
    eng::Ref<eng::RectTransform> MoneyTrans, DiamondTrans;
    eng::Ref<eng::GameObject> DiamondIconTrans, MoneyIconTrans;
    eng::Ref<eng::GameObject> MoneyEffectObj;
    // The two counts and the punches (its tween handles and punch strengths).
    CurrencyCounter counter;

    void Refresh();
    // Starts and stops listening to the two refresh keys (the page's show and hide).
    void Active();
    void Hide();
    void PlayMoneyIconScaleAnimation();
    void PlayDiamondIconScaleAnimation();
    void PlayMoneyEffect();
    // Where money of `type` flies to: the world position of its counter (the origin without one).
    glm::vec3 CounterPosition(CurrencyType type) const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // Bus handlers.
    void OnMoneyEffectPlayUpdate(CurrencyType type);
    void OnRefreshOwnMoneyText(Decimal old, Decimal change);
    void OnRefreshDiamondText(std::int32_t old, std::int32_t change);

private:
    void BindWidgets();
    Subscription m_effectUpdate;     // while enabled
    SubscriptionSet m_refreshTexts;  // while its page shows
};
