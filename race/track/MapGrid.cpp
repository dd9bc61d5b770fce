// Grids made from the "gridres" rows (see MapGrid.h).
#include "race/track/MapGrid.h"

#include "data/ConfigMgr.h"

MapGrid MapGrid::Make(int index, int gridId, int groupIndex, int groupId, int groupInnerIndex, int resId,
                      GridDir dir, float width, float length, float height, float liftHeight,
                      GridAlign aligne) {
    const GridResCfg res = ConfigMgr::GetInstance().GetGridRes(resId);
    MapGrid g;
    g.index = index;
    g.gridId = gridId;
    g.groupIndex = groupIndex;
    g.groupId = groupId;
    g.groupInnerIndex = groupInnerIndex;
    g.resId = resId;
    g.dir = dir;
    g.aligne = aligne;
    g.name = res.name;
    g.standLength = float(res.length);
    g.standWidth = float(res.width);
    g.length = length == -1 ? g.standLength : length;
    g.width = width == -1 ? g.standWidth : width;
    g.height = height == -1 ? 0.0f : height;
    g.liftHeight = liftHeight;
    // A template without a size of its own is taken as it is rather than scaled without bound.
    g.scaleLength = g.standLength > 0 ? g.length / g.standLength : 1.0f;
    g.scaleWidth = g.standWidth > 0 ? g.width / g.standWidth : 1.0f;
    if (dir == GridDir::Forward) {
        g.scaleX = g.scaleWidth;
        g.scaleZ = g.scaleLength;
    } else {
        g.scaleX = g.scaleLength;
        g.scaleZ = g.scaleWidth;
    }
    return g;
}
