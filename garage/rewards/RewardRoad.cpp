/*
 * Joins the ad helper, the analytics events and the coin animation for the reward popups; it keeps
 * no state of its own.
 */
#include "garage/rewards/RewardRoad.h"

#include "engine/ui/RectTransform.h"
#include "foundation/CommonTool.h"
#include "garage/main/UIGameMain.h"
#include "services/AdsHelper.h"
#include "services/AppLogEvent.h"
#include "ui/MoneyFlyHelper.h"

void RewardRoad::Video(const AdTexts& texts, std::weak_ptr<char> life, std::function<void(bool)> result,
                       std::function<void()> ended) {
    AppLogEvent::SendAdRequest(texts.type, texts.position, texts.reason, texts.reasonId);
    // The send event fires from a callback, so the lambda holds its own copy of texts; the
    // caller's reference may be gone by then.
    AdsHelper::Instance().ShowRewarded(
        std::move(life), std::move(result),
        [texts] { AppLogEvent::SendAdSend(texts.type, texts.position, texts.reason, texts.reasonId); },
        std::move(ended));
}

bool RewardRoad::SendShowInChina(const AdTexts& texts) {
    if (CommonTool::CurLanguage() != LanguageType::Chinese) return false;
    AppLogEvent::SendAdShow(texts.type, texts.position, texts.reason, texts.reasonId);
    return true;
}

void RewardRoad::FlyCoins() {
    // The zero position is the fallback target, kept when the main page or its money bar is
    // missing.
    glm::vec3 at{0.0f};
    if (UIGameMain* main = UIGameMain::Instance())
        if (eng::RectTransform* bar = main->GetMoneyBar()) at = bar->GetTransform().Position();
    MoneyFlyHelper::Instance().Play(at.x, at.y, CurrencyType::Money);
}
