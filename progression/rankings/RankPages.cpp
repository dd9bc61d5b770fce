/*
 * Registers the two list view classes by the names the template carries, so that UIRank::OnLoaded
 * can find them on its panels.
 */
#include "progression/rankings/RankPages.h"

#include "engine/core/ComponentRegistry.h"
#include "garage/model/GaragePages.h"
#include "progression/rankings/RankListView.h"
#include "progression/rankings/UIRank.h"

void WireRankPages() {
    eng::ComponentRegistry::Instance().Add<UIRankEndLessListView>("UIRankEndLessListView");
    eng::ComponentRegistry::Instance().Add<UIRankMapLevelListView>("UIRankMapLevelListView");
    GaragePages::Register<UIRank>();
}
