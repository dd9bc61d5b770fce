// SceneViewLevel: the rules of the level preview's keys, apart from the scene: which level the
// preview shows (its number kept as text, stage or match levels, clamped to the highest level of
// each), which arrow a frame acts on, and which way the held letter keys fly the camera.
#pragma once

#include <glm/vec3.hpp>
#include <string>

class SceneViewLevel {
public:
    enum class Arrow { None, Up, Down, Left, Right };
    // The highest stage and match levels until the "conf" values are read.
    static constexpr int kDefaultLevelMax = 3000;

    // The arrow a frame acts on: the first released of up, down, left and right, in that order.
    static Arrow FirstReleased(bool up, bool down, bool left, bool right);
    // Up: the level before; Down: the level after; Left: stage levels; Right: match levels (the
    // number is kept). None changes nothing.
    void Apply(Arrow arrow);
    // The level number clamped (0 or less is 1; above LevelMax, or LevelAIMax for match levels,
    // that maximum) and written back.
    int ClampLevel();
    // The highest levels from the "conf" values "RoadMax" and "matchRoadMax"; a value below 1
    // keeps the maximum there was.
    void SetMaxima(int roadMax, int matchRoadMax);

    // The camera's direction of flight for the held keys: (0, 0, -1) while A is held, else
    // (0, 0, 1) for D, else (-1, 0, 0) for W, else (1, 0, 0) for S, else none.
    static glm::vec3 CameraFwd(bool a, bool d, bool w, bool s);

    std::string m_curLevel = "1";
    bool m_isAILevel = false;
    int LevelMax = kDefaultLevelMax;
    int LevelAIMax = kDefaultLevelMax;

private:
    int Number() const;
};
