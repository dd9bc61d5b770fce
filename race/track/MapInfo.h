// MapInfo: a built track: its sky colour, weather, default road texture, finish template and the
// ordered grid list (which the cars read through the race flow).
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "race/track/MapGrid.h"

struct MapInfo {
    glm::vec4 skyColor{0.0f};  // the scene colour row's R, G, B / 255, fourth component 0
    int weather = 0;           // "weather" row
    std::string roadTexture;   // the scene colour row's texture
    std::string finalTexture;  // template name of the finish piece
    MapGridList mapGrids;

    MapInfo() = default;
    // Sky colour and road texture from the "scenecolor" row `sceneColorId`.
    MapInfo(int sceneColorId, MapGridList grids, int weather, std::string finalTexture);
};
