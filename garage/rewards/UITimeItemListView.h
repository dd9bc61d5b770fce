// UITimeItemListView: the time warp page's list (a scene component carried by the template).
// Set up once its page is loaded, it fills the recycled list under its child "ScrollView" with
// one TimeWarpItem per "BoostPrice" row; whenever it is enabled again it binds the visible rows
// anew, so the offers follow the garage's current earnings.
#pragma once

#include "engine/core/Component.h"

class VerticalScrollMove;

class UITimeItemListView : public eng::Component {
public:
    eng::Ref<VerticalScrollMove> UiList;

    // Finds "ScrollView" and builds the rows (once).
    void Init();
    void OnEnabled() override;

private:
    bool m_ready = false;
};
