// MoneyFlyHelper: the small front of the money-fly page: Play sends coins or diamonds flying to a
// target (normally the world position of a currency bar's counter), CloseMoneyFly closes it.
#pragma once
#include <glm/glm.hpp>

#include "ui/CurrencyType.h"

// The page data of a flight.
struct MoneyFlyData {
    glm::vec2 target{0.0f};
    CurrencyType type = CurrencyType::Money;
};

class MoneyFlyHelper {
public:
    static MoneyFlyHelper& Instance();
    static void ResetForTests();

    void Play(float x, float y, CurrencyType type);
    void CloseMoneyFly();

    MoneyFlyData m_DataList;
};
