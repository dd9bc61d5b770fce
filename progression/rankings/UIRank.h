// UIRank: the rank page (template "UIPrefab/UIRank", Fixed layer, scale pop, fading background):
// the endless and stage boards on two tabs, the player's own line ("---" when the player has no
// place on the shown board) and the time until the server allows the next refresh. A tab is
// ignored while the other board's list is being dragged. Shows the banner while it is shown.
#pragma once

#include "data/PlayerRecords.h"
#include "ui/UIPage.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class RankListView;

class UIRank : public UIPage {
public:
    static constexpr const char* kPageName = "UIRank";

    UIRank();
    ~UIRank() override;
    // The rank page loaded now, or null.
    static UIRank* Current();

    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Hide() override;

    void OnEndLessTab();
    void OnStageTab();
    void RefreshMyRank(RankType type);
    void StartRefreshCountdown(RankType type);

    eng::Ref<RankListView> endlessView, stageView;
    eng::Ref<eng::Text> myName, myRank, myNum, refreshTime;
    eng::Ref<eng::GameObject> endlessMark, stageMark;
    float RefreshRankTime = 0;
};
