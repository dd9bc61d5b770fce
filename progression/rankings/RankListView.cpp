// The rank page's list views and entries (see RankListView.h).
#include "progression/rankings/RankListView.h"

#include "data/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "progression/rankings/RankRules.h"
#include "progression/rankings/UIRank.h"
#include "services/RankMgr.h"
#include "ui/UIMask.h"
#include "ui/UIPageMgr.h"
#include "ui/VerticalScrollMove.h"

void RankListView::Init() {
    m_List = GameTool::FindComponent<VerticalScrollMove>(Owner(), "ScrollView");
    m_NetText = GameTool::FindComponent<eng::Text>(Owner(), "netTxt");
}

// Runs for the first show, for each later one and for a tab change, so it sets the text and the
// list for both the online and the offline case.
void RankListView::OnShown() {
    eng::GameObject* list = m_List ? &m_List->GetGameObject() : nullptr;
    if (!GameConst::IsNetworkReachable()) {
        if (m_NetText) m_NetText->SetText(CommonTool::GetLocalText("NotNetwork"));
        if (list) list->SetActive(false);
        return;
    }
    if (m_NetText) m_NetText->SetText("");
    // An earlier offline show may have switched the list off.
    if (list) list->SetActive(true);
    UIPageMgr::ShowPage<UIMask>();
    // The answer can come after the view is gone, so the callback tests this reference before
    // using it.
    auto self = eng::Ref<RankListView>(this);
    RankMgr::GetInstance().RequestRank(Type(), [self] {
        if (self) self->OnRankLoaded();
    });
}

void RankListView::OnRankLoaded() {
    // The mask closes before the data is looked at, so that an answer without a board also gives
    // the input back.
    if (UIMask* mask = UIMask::inst(); mask && mask->isActived) UIPageMgr::ClosePage<UIMask>();
    const RankServerData* data = RankMgr::GetInstance().Cached(Type());
    // The row count is handed over on the first load, and again when a later list is longer,
    // so that every entry of it can be scrolled to.
    const int count = data ? static_cast<int>(data->result.ranks.size()) : 0;
    // The list is never handed a smaller count: after 50 rows a board of 30 keeps the 50, and
    // RankItem::SetIndex hides rows 30 to 49.
    if (m_List && count > 0 && (!m_Init || count > m_Rows)) {
        m_Init = true;
        m_Rows = count;
        m_List->InitListData<RankItem>(count);
    }
    if (UIRank* page = UIRank::Current()) {
        page->RefreshMyRank(Type());
        page->StartRefreshCountdown(Type());
    }
    if (data && m_List) {
        const int index = RankRules::MyIndex(*data);
        if (index >= 0) {
            // A player at index 20 scrolls the list to row 13.
            scrolledToRow = RankRules::ScrollRow(index);
            m_List->setPosition(scrolledToRow, true);
        }
    }
    // Rows keep their old texts until they are set again, so a reload with the same row count
    // needs this to show new scores.
    if (m_List) m_List->Refresh();
}

// The result points into the cached board: use it at once and do not keep it across another load.
const RankScoreData* RankListView::EntryAt(int index) const {
    const RankServerData* data = RankMgr::GetInstance().Cached(Type());
    if (!data || index < 0 || index >= static_cast<int>(data->result.ranks.size())) return nullptr;
    return &data->result.ranks[static_cast<std::size_t>(index)];
}

bool RankListView::IsDragging() const {
    return m_List && m_List->IsDraging();
}

void RankItem::Init(eng::GameObject* go) {
    UIListItem::Init(go);
    rankTxt = GameTool::FindComponent<eng::Text>(go, "rankTxt");
    nameTxt = GameTool::FindComponent<eng::Text>(go, "nameTxt");
    if (nameTxt) nameTxt->SetRichText(false);
    numTxt = GameTool::FindComponent<eng::Text>(go, "numTxt");
    rankIcon = GameTool::FindComponent<eng::Image>(go, "rankIcon");
    if (eng::GameObject* icon = go ? go->Find("Icon") : nullptr) icon->SetActive(false);
    bg = go ? go->GetComponent<eng::Image>() : nullptr;
    // Climbs four parents from the row to the object that carries the list view, so the template
    // must keep that depth. If the climb ends early or finds no view, `parent` is null and
    // SetIndex hides the row.
    eng::GameObject* up = go;
    for (int i = 0; i < 4 && up; ++i) up = up->Parent();
    parent = up ? up->GetComponent<RankListView>() : nullptr;
}

void RankItem::SetIndex(int index) {
    UIListItem::SetIndex(index);
    const RankScoreData* e = parent ? parent->EntryAt(index) : nullptr;
    // Rows are recycled, so one hidden for a missing entry must also be switched on again here.
    if (_go) _go->SetActive(e != nullptr);
    if (!e) return;
    // `sort` counts from 0: the entry with sort 0 is place 1 and gets the first icon.
    const int place = e->sort + 1;
    if (rankTxt) rankTxt->SetText(std::to_string(place));
    const std::string icon = RankRules::IconSprite(place);
    if (rankIcon) {
        rankIcon->GetGameObject().SetActive(!icon.empty());
        if (!icon.empty()) rankIcon->SetSprite(icon);
    }
    if (bg) bg->SetSprite(RankRules::BackgroundSprite(place));
    if (nameTxt) nameTxt->SetText(e->name);
    if (numTxt) numTxt->SetText(RankRules::ScoreText(parent->Type(), e->score));
}
