// The level preview's key rules (see SceneViewLevel.h).
#include "game/SceneViewLevel.h"

#include <algorithm>
#include <cstdint>

#include "foundation/NumberText.h"

SceneViewLevel::Arrow SceneViewLevel::FirstReleased(bool up, bool down, bool left, bool right) {
    // Up and Right released in the same frame give Up, and the Right is dropped, not kept for the
    // next frame.
    if (up) return Arrow::Up;
    if (down) return Arrow::Down;
    if (left) return Arrow::Left;
    if (right) return Arrow::Right;
    return Arrow::None;
}

int SceneViewLevel::Number() const {
    // The text is only ever written here, from a clamped number; anything else reads as level 1.
    return NumberText::ParseInt32(m_curLevel).value_or(1);
}

void SceneViewLevel::Apply(Arrow arrow) {
    switch (arrow) {
        case Arrow::Up:
            // The number is bounded before the step, so the subtraction cannot overflow. Up on
            // level 1 writes "0" here, which ClampLevel then turns back into 1.
            m_curLevel = std::to_string(std::max(Number(), INT32_MIN + 1) - 1);
            break;
        case Arrow::Down:
            m_curLevel = std::to_string(std::min(Number(), INT32_MAX - 1) + 1);
            break;
        case Arrow::Left:
            m_isAILevel = false;
            break;
        case Arrow::Right:
            m_isAILevel = true;
            break;
        case Arrow::None:
            break;
    }
}

int SceneViewLevel::ClampLevel() {
    int level = Number();
    if (level <= 0) level = 1;
    // With a match maximum of 50, going from stage level 120 to match levels gives 50. As 50 is
    // written back, returning to stage levels stays at 50.
    level = std::min(level, m_isAILevel ? LevelAIMax : LevelMax);
    m_curLevel = std::to_string(level);
    return level;
}

void SceneViewLevel::SetMaxima(int roadMax, int matchRoadMax) {
    if (roadMax >= 1) LevelMax = roadMax;
    if (matchRoadMax >= 1) LevelAIMax = matchRoadMax;
}

glm::vec3 SceneViewLevel::CameraFwd(bool a, bool d, bool w, bool s) {
    // Opposite keys do not cancel and keys do not combine: A with D flies as A alone, so the speed
    // is the same in every direction.
    if (a) return {0, 0, -1};
    if (d) return {0, 0, 1};
    if (w) return {-1, 0, 0};
    if (s) return {1, 0, 0};
    return glm::vec3(0.0f);
}
