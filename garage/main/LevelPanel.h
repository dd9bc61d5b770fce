// LevelPanel: the player level on the main page: the experience bar, the level number and the
// "LevelMax" mark, and the side buttons that open with the level (the prize wheel, the car
// models); the member button stays hidden. What is open comes from HomeProgress.
#pragma once

#include "engine/core/GameObject.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class LevelPanel {
public:
    // Finds the widgets, writes the fixed titles and hides the member button.
    void Bind(eng::GameObject* root);
    // The bar, the max mark, the car-model button and the level number.
    void ShowExp();
    // The buttons that open with the level: prize wheel, member (hidden), car models.
    void ShowUnlocks();

private:
    void ShowCarModelButton();

    eng::Ref<eng::Slider> m_expSlider;
    eng::Ref<eng::Text> m_levelText;
    eng::Ref<eng::GameObject> m_maxText, m_carModelBtn, m_spinBtn, m_memberBtn;
};
