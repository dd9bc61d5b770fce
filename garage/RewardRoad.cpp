/*
 * Shows a rewarded video with its log events, and adds a show event limited to Chinese and the
 * coin flight at the main page's money bar.
 */
#include "garage/RewardRoad.h"

#include "engine/ui/RectTransform.h"
#include "foundation/CommonTool.h"
#include "garage/UIGameMain.h"
#include "services/AdsHelper.h"
#include "services/AppLogEvent.h"
#include "ui/MoneyFlyHelper.h"

void RewardRoad::Video(const AdTexts& texts, std::weak_ptr<char> life, std::function<void(bool)> result,
                       std::function<void()> ended) {
    AppLogEvent::SendAdRequest(texts.type, texts.position, texts.reason, texts.reasonId);
    // The callbacks can outlive the caller, so each tests the life token first. An empty token
    // counts as expired and silences all three.
    AdsHelper::Instance().ShowRewarded(
        [life, result = std::move(result)](bool ok) {
            if (!life.expired() && result) result(ok);
        },
        [life, texts] {
            if (!life.expired())
                AppLogEvent::SendAdSend(texts.type, texts.position, texts.reason, texts.reasonId);
        },
        [life, ended = std::move(ended)] {
            if (!life.expired() && ended) ended();
        });
}

bool RewardRoad::SendShowInChina(const AdTexts& texts) {
    if (CommonTool::CurLanguage() != LanguageType::Chinese) return false;
    AppLogEvent::SendAdShow(texts.type, texts.position, texts.reason, texts.reasonId);
    return true;
}

void RewardRoad::FlyCoins() {
    // Without a main page or money bar the flight gets position (0, 0).
    glm::vec3 at{0.0f};
    if (UIGameMain* main = UIGameMain::Instance())
        if (eng::RectTransform* bar = main->GetMoneyBar()) at = bar->GetTransform().Position();
    MoneyFlyHelper::Instance().Play(at.x, at.y, CurrencyType::Money);
}
