// SceneViewMapCreator: the level preview's track builder. It lays out a whole stage or match
// level as a race would (the stage builder's grid groups, final grid, finish piece and pickups),
// shows the level's pickups at once, closes the main page, and spreads a ground plane under the
// track in the level's ground colour. None of the race's hooks run: no weather of its own, no
// map updates. The weather is the caller's to apply with the look BuildLevel returns.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "race/track/StageMapCreator.h"

class SceneViewMapCreator : public StageMapCreator {
public:
    // What a built level looks like: its weather row and its sky colour.
    struct LevelLook {
        int weatherId = 0;
        glm::vec4 skyColor{0.0f};
    };

    // Lays out with `gridBuffer` (the race manager's pool), or a pool of its own without one.
    explicit SceneViewMapCreator(GridBuffer* gridBuffer = nullptr);
    ~SceneViewMapCreator() override;

    // Builds stage level `level` ("road"), or match level `level` ("match_road") when `isMatch`.
    LevelLook BuildLevel(int level, bool isMatch);
    // Resets the weather, switches the fog off, clears the pickups and the track, reopens the main
    // page when `reopenMainPage`, and hides the ground plane.
    void ClearLevel(bool reopenMainPage);

    void UpdateMap() override {}
    void ApplyMapWeather() override {}
    void CreateMap() override {}
    void OnViewCreated() override {}
    // The finish piece is placed as on a stage track, and only while a preview is built.
    void PlaceFinish(eng::GameObject* piece, MapGrid& grid, const MapGrid& lastGrid, int gap) override;

    // The ground plane; null before the first level with two grids or more.
    eng::GameObject* SceneBottom() const { return m_SceneBottom.Get(); }

    bool isCreateView = false;

private:
    // A new ground plane under the track, shown and coloured, when it has two grids or more.
    void CreateSceneBottom();
    void DestroySceneBottom();

    eng::Ref<eng::GameObject> m_SceneBottom;
};
