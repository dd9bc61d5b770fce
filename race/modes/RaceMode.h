// RaceMode: ties one track builder to the race flow. It builds the track when a race starts,
// has the race car manager create and place the player car, sets the camera to its race pose,
// opens a hint page or the countdown, rebuilds the track on a revive and says whether a revive
// may be offered. The race flow owns the modes and calls the current one.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/Object.h"
#include "race/track/MapCreator.h"

class CarControl;
namespace eng {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace eng

class RaceMode {
public:
    explicit RaceMode(std::unique_ptr<MapCreator> creator);
    virtual ~RaceMode();
    RaceMode(const RaceMode&) = delete;
    RaceMode& operator=(const RaceMode&) = delete;

    // Builds the track and places the cars; false (logged, the tip "TrackUnavailable" shown,
    // nothing placed) when the track cannot be raced.
    virtual bool StartMode();
    // Lays the track out again for a revive at the death grid index and places the car again.
    virtual void ReviveMode(int deathGridIndex);
    // Hides the track.
    virtual void ClearMode();
    // Called every frame while the race runs.
    virtual void UpdateMode() {}
    // Applies the track's weather and opens the countdown.
    virtual void ContinueRace();
    virtual bool CanRevive() { return true; }
    // Creates and resets the player car and switches the camera to its race state.
    virtual void OnRaceStart(bool isRestart);
    virtual void SetGroundColor(const glm::vec4& color) { (void)color; }

    // The ground plane under the track, a debug aid made only with the debug switch on: the road
    // piece "SceneBottom" placed and scaled under the track, following the car in endless races.
    virtual void CreateSceneBottom();
    virtual void ShowSceneBottom(bool show);
    virtual void DestroySceneBottom();
    virtual void FollowSceneBottom();
    // Enables the plane's collider only while the car is at or below fBottomColliderShowDis.
    virtual void UpdateBottomCollider();
    eng::GameObject* SceneBottom() const { return m_SceneBottom.Get(); }
    // Lays a ground plane under a track that runs from the origin to `farEnd` (its finish piece):
    // half-way between the two at the height cfg_SceneY, its sides 2 x |farEnd| / sqrt 2 wide and
    // its own height scale doubled.
    static void SpanGroundPlane(eng::GameObject& plane, const glm::vec3& farEnd);
    // Colours the plane's material "_Color" with the ground colour of the "scenecolor" row
    // `sceneColorId` (R, G, B / 255, alpha 0).
    static void PaintGroundPlane(eng::GameObject& plane, int sceneColorId);

    static constexpr const char* cfg_SceneBottomName = "SceneBottom";
    const glm::vec3 vBottomOffset{40.0f, 0.0f, 31.0f};
    const glm::vec3 vBottomScale{120.0f, 0.1f, 120.0f};
    static constexpr float fBottomColliderShowDis = -2.0f;
    static constexpr float cfg_SceneY = -8.0f;

    MapCreator* GetMapCreator() const { return mapCreator.get(); }
    // The builder's grid list, or null.
    MapGridList* GetMapGrids() const { return mapCreator ? mapCreator->GetMapGrids() : nullptr; }
    CarControl* PlayerCar() const { return m_CarControl.Get(); }

protected:
    std::unique_ptr<MapCreator> mapCreator;
    eng::Ref<CarControl> m_CarControl;
    eng::Ref<eng::GameObject> m_SceneBottom;
    eng::Ref<eng::BoxCollider> m_BottomCollider;
    glm::vec3 vMoveDelta{0.0f};
    // Loads the plane's piece (without shadow) when the track has more than one grid; null
    // otherwise.
    eng::GameObject* LoadSceneBottom();
};
