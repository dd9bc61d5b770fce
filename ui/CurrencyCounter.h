// CurrencyCounter: the animated coin and diamond numbers that the currency bar and the main page
// share. A coin change counts the text from the old amount by the change in 0.2 s and punches
// the text; a diamond change waits 0.83 s (the flying diamonds arrive first) and then counts in
// whole steps for 0.3 s; arriving money punches its icon. Between announced changes the shown
// coins can follow the balance: the player state announces gains at most every few seconds, so
// an owner that shows the exact amount calls FollowMoney every frame.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "foundation/Decimal.h"
#include "ui/CurrencyType.h"

namespace eng {
class Text;
}

class CurrencyCounter {
public:
    static constexpr float kCountTime = 0.2f;
    static constexpr float kPunchTime = 0.2f;
    static constexpr float kDiamondDelay = 0.83f;
    static constexpr float kDiamondCountTime = 0.3f;

    // How the diamond number is written: the money format with two decimals, or plain digits.
    enum class DiamondFormat { Money, Digits };

    CurrencyCounter() = default;
    ~CurrencyCounter() { Stop(); }
    CurrencyCounter(const CurrencyCounter&) = delete;
    CurrencyCounter& operator=(const CurrencyCounter&) = delete;

    // Any of the widgets may be missing; what is missing is skipped.
    void Bind(eng::Text* moneyText, eng::Text* diamondText, eng::GameObject* moneyIcon,
              eng::GameObject* diamondIcon, DiamondFormat format);

    // Writes the amount at once (a running coin count is stopped).
    void ShowMoney(const Decimal& coins);
    void ShowDiamonds(std::int64_t diamonds);
    // Counts from `old` by `change` and punches the text; the count ends on `end` (old + change
    // when not given).
    void CountMoney(const Decimal& old, const Decimal& change, std::optional<Decimal> end = std::nullopt);
    // After kDiamondDelay a count from `old` by `change` replaces the running one.
    void CountDiamonds(std::int32_t old, std::int32_t change);
    // Punches the icon of the money that arrived.
    void PunchIcon(CurrencyType type);
    // Once no count runs, writes the balance when it differs from the last one written or
    // counted to.
    void FollowMoney(const Decimal& balance);
    bool CountingMoney() const { return tweenChange.IsActive(); }
    // Stops every count, delay and punch.
    void Stop();

    // Punches `go`'s scale by `punch` for kPunchTime (vibrato 10, elasticity 1); a running punch
    // of the same handle is stopped and the scale reset first; the scale is 1 at the end.
    static void Punch(eng::GameObject* go, eng::Tween& handle, glm::vec3 punch);

    glm::vec3 moneyTextValue{0.2f, 0.2f, 0.2f};
    glm::vec3 diamondTextValue{0.2f, 0.2f, 0.2f};
    // The running coin count, text punch, diamond count and icon punches.
    eng::Tween tweenChange, punchScale, tweenChangeDiamond, moneyScale, diamondScale;

private:
    void WriteMoney(const Decimal& coins);
    void WriteDiamonds(std::int64_t diamonds);

    eng::Ref<eng::Text> m_moneyText, m_diamondText;
    eng::Ref<eng::GameObject> m_moneyIcon, m_diamondIcon;
    DiamondFormat m_format = DiamondFormat::Money;
    // The balance last written or counted to, which FollowMoney compares with.
    std::optional<Decimal> m_followed;
    std::vector<eng::Tween> m_diamondDelays;
};
