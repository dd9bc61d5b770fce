// The rank page (see UIRank.h).
#include "progression/rankings/UIRank.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/Context.h"
#include "foundation/GameTool.h"
#include "foundation/TimerMgr.h"
#include "progression/rankings/RankListView.h"
#include "progression/rankings/RankRules.h"
#include "services/AdsManager.h"
#include "services/RankMgr.h"
#include "ui/UIPageMgr.h"

namespace {

constexpr const char* kTimerKey = "RankTimeKey";

void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

}  // namespace

UIRank::UIRank() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIRank";
    alphaBackground = UIAlphaMode::DoAlpha;
}

UIRank::~UIRank() {
    // Withdraws the page from Current, which a list view may still ask when its board arrives
    // late.
    InstanceOf<UIRank>::Clear(this);
}

UIRank* UIRank::Current() {
    return InstanceOf<UIRank>::Get();
}

void UIRank::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    // From here on Current finds this page, which RankListView::OnRankLoaded needs to redraw the
    // own line and the countdown.
    InstanceOf<UIRank>::Set(this);
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "Rank");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/Toggles/Toggle/Label"), "endlessTitle");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/Toggles/Toggle1/Label"), "Stage");
    BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UIRank>(); });
    BindButton("Content/Toggles/Toggle/Background", [this](const std::string&) { OnEndLessTab(); });
    BindButton("Content/Toggles/Toggle1/Background", [this](const std::string&) { OnStageTab(); });
    endlessMark = FindChild("Content/Toggles/Toggle/Background/Checkmark", true);
    stageMark = FindChild("Content/Toggles/Toggle1/Background/Checkmark", true);
    myName = FindWidget<eng::Text>("Content/my/name");
    if (myName) myName->SetRichText(false);  // the server's name, drawn as it is
    myRank = FindWidget<eng::Text>("Content/my/rank");
    myNum = FindWidget<eng::Text>("Content/my/num");
    refreshTime = FindWidget<eng::Text>("Content/refreshTime");
    if (eng::GameObject* p = FindChild("Content/panel1", true))
        endlessView = p->GetComponent<UIRankEndLessListView>();
    if (eng::GameObject* p = FindChild("Content/panel2", true))
        stageView = p->GetComponent<UIRankMapLevelListView>();
    // Must come before the first OnShown, which works with the list and the text that Init finds.
    for (RankListView* v : {endlessView.Get(), stageView.Get()})
        if (v) v->Init();
    // The page starts on the endless board. The checkmarks are also the record of the chosen tab,
    // read by Active and both tab handlers, so a mark and its panel must change together.
    if (endlessMark) endlessMark->SetActive(true);
    if (stageMark) stageMark->SetActive(false);
    if (stageView) stageView->Owner()->SetActive(false);
    // Draws from what is cached already; without a cached board the line shows dashes until the
    // first answer.
    RefreshMyRank(RankType::EndLess);
}

void UIRank::Active() {
    UIPage::Active();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
    // The board on show asks for its list each time the page shows.
    const bool stage = stageMark && stageMark->ActiveSelf();
    // The marks outlast a hide, so a page closed on the stage tab opens there again and asks for
    // that board. Without a stage mark the endless board is taken.
    if (RankListView* v = stage ? stageView.Get() : endlessView.Get()) v->OnShown();
}

void UIRank::Hide() {
    UIPage::Hide();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void UIRank::OnStageTab() {
    // The second test makes a tap on the chosen tab do nothing, so it sends no further request.
    if ((endlessView && endlessView->IsDragging()) || (stageMark && stageMark->ActiveSelf())) return;
    if (stageMark) stageMark->SetActive(true);
    if (endlessMark) endlessMark->SetActive(false);
    if (endlessView) endlessView->Owner()->SetActive(false);
    // The panel is switched on first; OnShown then chooses between the list and the offline text
    // inside it.
    if (stageView) {
        stageView->Owner()->SetActive(true);
        stageView->OnShown();
    }
}

// The counterpart of OnStageTab with the two boards swapped; a change to the order or the tests in
// one belongs in the other too.
void UIRank::OnEndLessTab() {
    if ((stageView && stageView->IsDragging()) || (endlessMark && endlessMark->ActiveSelf())) return;
    if (endlessMark) endlessMark->SetActive(true);
    if (stageMark) stageMark->SetActive(false);
    if (stageView) stageView->Owner()->SetActive(false);
    if (endlessView) {
        endlessView->Owner()->SetActive(true);
        endlessView->OnShown();
    }
}

void UIRank::RefreshMyRank(RankType type) {
    RankMgr& mgr = RankMgr::GetInstance();
    const RankServerData* data = mgr.Cached(type);
    // A `mySort` of -1 means the player has no place, and the score is then not asked for. A
    // missing board or a missing score ends in the same dashes.
    const auto mine = data && data->result.mySort != -1 ? mgr.GetMyRankScore(type) : std::nullopt;
    if (!mine) {
        SetText(myRank, "---");
        SetText(myNum, "---");
        SetText(myName, "---");
        return;
    }
    // The stored place counts from 0, so sort 0 is shown as 1.
    SetText(myRank, std::to_string(mine->sort + 1));
    SetText(myNum, RankRules::ScoreText(type, mine->score));
    SetText(myName, mine->name);
}

// Runs after each board load. Both boards share one text, one remaining time and one timer key, so
// a call for one board replaces the countdown of the other.
void UIRank::StartRefreshCountdown(RankType type) {
    RefreshRankTime = RankMgr::GetInstance().RefreshDelay(type);
    SetText(refreshTime, RankRules::Countdown(RefreshRankTime));
    TimerMgr* timers = TimerMgr::Instance();
    if (!timers) return;
    // Stands before the test for 0, so that a board which may be refreshed at once also stops the
    // old countdown.
    timers->Destroy(kTimerKey);
    if (RefreshRankTime <= 0) return;
    auto life = Life();
    timers->AddTimerRepeat(kTimerKey, 1.0f, [this, life] {
        // The timer can outlive the page, so the token is tested before a member is touched.
        if (life.expired()) return;
        // One second is taken per tick, matching the interval of 1.0: 90 reads 01:30 and the next
        // tick 01:29.
        RefreshRankTime -= 1;
        if (RefreshRankTime <= 0) {
            RefreshRankTime = 0;
            // The timer repeats without end, so the callback has to remove it once the time is
            // used up.
            if (TimerMgr* t = TimerMgr::Instance()) t->Destroy(kTimerKey);
            return;
        }
        SetText(refreshTime, RankRules::Countdown(RefreshRankTime));
    });
}
