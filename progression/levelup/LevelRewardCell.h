// LevelRewardCell: one reward cell of the level-up page ("Content/RawardGroup/Raward_N"): the cell
// object, its icon, its number and its name.
#pragma once

#include "engine/core/GameObject.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

struct LevelRewardCell {
    eng::Ref<eng::GameObject> obj;
    eng::Ref<eng::Image> img;
    eng::Ref<eng::Text> numTxt;
    eng::Ref<eng::Text> descTxt;
};
