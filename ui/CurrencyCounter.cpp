// The shared coin and diamond counts (see CurrencyCounter.h).
#include "ui/CurrencyCounter.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "foundation/Decimal.h"
#include "foundation/GameTool.h"

// Drives the coin and diamond texts with tweens: an owner binds the widgets, then shows, counts or
// follows amounts, and all text goes out through two write helpers. Coins and diamonds have
// separate tweens, so they can run side by side. The coin side also remembers the amount last
// shown or counted to, which lets per-frame following skip needless writes. Tween callbacks hold a
// pointer to the counter, so Stop must end them before it goes away; the destructor does that.
void CurrencyCounter::Bind(eng::Text* moneyText, eng::Text* diamondText, eng::GameObject* moneyIcon,
                           eng::GameObject* diamondIcon, DiamondFormat format) {
    m_moneyText = moneyText;
    m_diamondText = diamondText;
    m_moneyIcon = moneyIcon;
    m_diamondIcon = diamondIcon;
    m_format = format;
}

void CurrencyCounter::WriteMoney(const Decimal& coins) {
    if (m_moneyText) m_moneyText->SetText(GameTool::FormatMoney(coins, 2));
}

void CurrencyCounter::WriteDiamonds(std::int64_t diamonds) {
    if (!m_diamondText) return;
    m_diamondText->SetText(m_format == DiamondFormat::Money ? GameTool::FormatMoney(Decimal(diamonds), 2)
                                                            : std::to_string(diamonds));
}

void CurrencyCounter::ShowMoney(const Decimal& coins) {
    // A count left running would overwrite this amount on its next update.
    tweenChange.Kill();
    m_followed = coins;
    WriteMoney(coins);
}

void CurrencyCounter::ShowDiamonds(std::int64_t diamonds) {
    WriteDiamonds(diamonds);
}

void CurrencyCounter::CountMoney(const Decimal& old, const Decimal& change, std::optional<Decimal> end) {
    tweenChange.Kill();
    const Decimal last = end ? *end : Money::Clamp(old + change);
    // The final amount is stored at the start, so following the same balance after the count
    // writes nothing.
    m_followed = last;
    // The factor runs from 0 to 1: from 100 with a change of 50, the text reads 125 at 0.5. The
    // completion writes the final amount itself, because a given end may differ from old + change.
    tweenChange = eng::Tween::Float(0.0f, 1.0f, kCountTime, [this, old, change](float f) {
                      WriteMoney(Money::Clamp(old + Money::MultiplyByFloat(change, f)));
                  }).OnComplete([this, last] { WriteMoney(last); });
    if (m_moneyText) Punch(&m_moneyText->GetGameObject(), punchScale, moneyTextValue);
}

void CurrencyCounter::CountDiamonds(std::int32_t old, std::int32_t change) {
    // Finished delays are dropped here, so the list does not grow with each change. Those still
    // waiting are kept, and each replaces the running count when it fires.
    std::erase_if(m_diamondDelays, [](const eng::Tween& t) { return !t.IsActive(); });
    eng::Sequence delay = eng::Tween::NewSequence();
    delay.AppendInterval(kDiamondDelay);
    delay.AppendCallback([this, old, change] {
        tweenChangeDiamond.Kill();
        tweenChangeDiamond = eng::Tween::Float(0.0f, float(change), kDiamondCountTime, [this, old](float v) {
            // The cast cuts off the fraction: 2.7 of a change of 5 shows old + 2.
            WriteDiamonds(std::int64_t(old) + std::int64_t(v));
        });
    });
    m_diamondDelays.push_back(delay);
}

void CurrencyCounter::PunchIcon(CurrencyType type) {
    if (type == CurrencyType::Money)
        Punch(m_moneyIcon.Get(), moneyScale, moneyTextValue);
    else
        Punch(m_diamondIcon.Get(), diamondScale, diamondTextValue);
}

void CurrencyCounter::FollowMoney(const Decimal& balance) {
    // During a count the balance is left alone, otherwise the text would jump between the two.
    if (CountingMoney()) return;
    if (m_followed && *m_followed == balance) return;
    m_followed = balance;
    WriteMoney(balance);
}

void CurrencyCounter::Stop() {
    for (eng::Tween& t : m_diamondDelays) t.Kill();
    m_diamondDelays.clear();
    tweenChange.Kill();
    tweenChangeDiamond.Kill();
    punchScale.Kill();
    moneyScale.Kill();
    diamondScale.Kill();
}

void CurrencyCounter::Punch(eng::GameObject* go, eng::Tween& handle, glm::vec3 punch) {
    if (!go) return;
    // A punch stopped midway leaves the scale off 1, and the next one would start from there.
    if (handle.IsActive()) {
        handle.Kill();
        go->GetTransform().SetLocalScale(glm::vec3(1));
    }
    // The completion checks this reference, as the object may be gone by then.
    eng::Ref<eng::GameObject> ref(go);
    handle = eng::Tween::PunchScale(go, punch, kPunchTime, 10, 1.0f).OnComplete([ref] {
        if (ref) ref->GetTransform().SetLocalScale(glm::vec3(1));
    });
}
