// A built track's look from its "scenecolor" row (see MapInfo.h).
#include "race/track/MapInfo.h"

#include <utility>

#include "data/ConfigMgr.h"

MapInfo::MapInfo(int sceneColorId, MapGridList grids, int weather_, std::string finalTexture_)
    : weather(weather_), finalTexture(std::move(finalTexture_)), mapGrids(std::move(grids)) {
    const SceneColorCfg color = ConfigMgr::GetInstance().GetSceneColor(sceneColorId);
    skyColor = glm::vec4(float(color.R) / 255.0f, float(color.G) / 255.0f, float(color.B) / 255.0f, 0.0f);
    roadTexture = color.texture;
}
