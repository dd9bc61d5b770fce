// The two list views of the rank page (scene components on "Content/panel1" and
// "Content/panel2", carried by the template as UIRankEndLessListView and UIRankMapLevelListView)
// and their entries. A view asks RankMgr for its board each time it is shown (under the input
// mask), unless the device is offline, when it shows "NotNetwork" and asks nothing; once the
// board is in it tells the page to redraw the own line and the countdown, scrolls to the player
// and redraws the visible rows.
#pragma once

#include "data/PlayerRecords.h"
#include "engine/core/Component.h"
#include "ui/UIListItem.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class VerticalScrollMove;

class RankListView : public eng::Component {
public:
    // Finds the recycled list and the network text.
    void Init();
    // The view became visible.
    void OnShown();
    void OnRankLoaded();
    // The cached entry at `index`, or null.
    const RankScoreData* EntryAt(int index) const;
    bool IsDragging() const;
    virtual RankType Type() const = 0;

    eng::Ref<VerticalScrollMove> m_List;
    eng::Ref<eng::Text> m_NetText;
    bool m_Init = false;
    int m_Rows = 0;          // the row count handed to the list
    int scrolledToRow = -1;  // the row last scrolled to, -1 none (tests)
};

class UIRankEndLessListView : public RankListView {
public:
    RankType Type() const override { return RankType::EndLess; }
};

class UIRankMapLevelListView : public RankListView {
public:
    RankType Type() const override { return RankType::MapLevel; }
};

// One entry: place, name (drawn as plain text: names come from the server), score, icon for the
// first three places and the background of its place.
class RankItem : public UIListItem {
public:
    void Init(eng::GameObject* go) override;
    void SetIndex(int index) override;

    eng::Ref<eng::Text> rankTxt, nameTxt, numTxt;
    eng::Ref<eng::Image> rankIcon, bg;
    eng::Ref<RankListView> parent;
};
