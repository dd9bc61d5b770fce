// The main page's race entries (see RaceButtons.h).
#include "garage/main/RaceButtons.h"

#include <string>

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/MessageMgr.h"
#include "garage/main/MainPageWidgets.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/HomeProgress.h"
#include "services/StatEvent.h"
#include "services/ThirdPartNotifacation.h"
#include "ui/TipsMgr.h"
#include "ui/UIPageMgr.h"

using namespace MainPageWidgets;

// Shows the three race entries and handles their taps. Bind stores the widgets first; Refresh then
// picks the locked or open group of the match and endless buttons, and the bus handlers repeat the
// parts a message affects. The taps are static and ask HomeProgress again, so they depend on the
// current state and not on what the buttons last showed.
void RaceButtons::Bind(eng::GameObject* root) {
    GameTool::SetLocalText(Find<eng::Text>(root, "centerNode/btnFight/Text"), "play");
    m_fightLevelText = Find<eng::Text>(root, "centerNode/btnFight/LevelText");
    m_endlessContent = Child(root, "centerNode/btnEndless/content");
    m_endlessNum = Find<eng::Text>(root, "centerNode/btnEndless/content/Num");
    GameTool::SetLocalText(Find<eng::Text>(root, "centerNode/btnEndless/content/Text"), "endlessTitle");
    m_endlessRecord = Find<eng::Text>(root, "centerNode/btnEndless/content/RecordText");
    m_endlessDis = Child(root, "centerNode/btnEndless/disGroup");
    m_endlessUnlock = Find<eng::Text>(root, "centerNode/btnEndless/disGroup/unlock");
    GameTool::SetLocalText(Find<eng::Text>(root, "centerNode/btnEndless/disGroup/Text"), "endlessTitle");
    m_matchContent = Child(root, "centerNode/btnMatch/content");
    GameTool::SetLocalText(Find<eng::Text>(root, "centerNode/btnMatch/content/Text"), "matchTitle");
    m_matchLevelText = Find<eng::Text>(root, "centerNode/btnMatch/content/LevelText");
    m_matchDis = Child(root, "centerNode/btnMatch/disGroup");
    GameTool::SetLocalText(Find<eng::Text>(root, "centerNode/btnMatch/disGroup/Text"), "matchTitle");
    GameTool::SetLocalText(Find<eng::Text>(root, "centerNode/btnMatch/disGroup/unlock"), "endlessCondition",
                           {TextValue(HomeProgress::MatchOpenStage())});
}

void RaceButtons::ShowStageLevel() {
    GameTool::SetLocalText(m_fightLevelText.Get(), "Level", {TextValue(PlayerDataHolder::Get().IMapLevel())});
}

void RaceButtons::ShowMatchLevel() {
    GameTool::SetLocalText(m_matchLevelText.Get(), "Level",
                           {TextValue(PlayerDataHolder::Get().IMatchMapLevel())});
}

// Each button has two groups, and exactly one of them is switched on from a single lock value. The
// match button is handled first because the endless part may return early.
void RaceButtons::Refresh() {
    const bool matchLocked = HomeProgress::MatchLocked();
    SetActive(m_matchDis, matchLocked);
    SetActive(m_matchContent, !matchLocked);
    if (!matchLocked) ShowMatchLevel();
    const bool endlessLocked = HomeProgress::EndlessLocked();
    SetActive(m_endlessDis, endlessLocked);
    SetActive(m_endlessContent, !endlessLocked);
    // A locked endless button needs only its unlocking stage; the tickets and the record sit in
    // the hidden group and are written by the next Refresh that finds it open.
    if (endlessLocked) {
        GameTool::SetLocalText(m_endlessUnlock.Get(), "endlessCondition",
                               {TextValue(HomeProgress::EndlessOpenStage())});
        return;
    }
    // Tickets left over the configured number: 2 left with endlessNums at 3 reads "2/3".
    if (m_endlessNum)
        m_endlessNum->SetText(std::to_string(PlayerDataHolder::Get().iCurEndlessNum) + "/" +
                              std::to_string(ConfKey::GetInt(ConfKey::endlessNums)));
    ShowEndlessRecord();
}

void RaceButtons::ShowEndlessRecord() {
    const float best = PlayerDataHolder::Get().iMaxEndlessDistance();
    if (!m_endlessRecord) return;
    // Zero or less counts as no run yet, so the text is "NoRecord" and not a distance of 0.
    if (best <= 0)
        GameTool::SetLocalText(m_endlessRecord.Get(), "NoRecord");
    else
        GameTool::SetDistanceText(m_endlessRecord.Get(), best);
}

// The handlers hold a pointer to this object, which must therefore outlive the subscriptions in
// the set.
void RaceButtons::Listen(SubscriptionSet& s) {
    using K = MessageKeys;
    // The stage level also decides what is open, so a change rewrites the stage text and then both
    // locked states; CheckUnlock gets the new level last, once the buttons are up to date.
    s.Listen(K::ChangeLevel, [this] {
        ShowStageLevel();
        Refresh();
        GarageLinks::CheckUnlock("MapLevel", PlayerDataHolder::Get().IMapLevel());
    });
    s.Listen(K::ChangeMatchMapLevel, [this] {
        ShowMatchLevel();
        GarageLinks::CheckUnlock("MatchMapLevel", PlayerDataHolder::Get().IMatchMapLevel());
    });
    s.Listen(K::RefreshEndlessNum, [this] { Refresh(); });
    s.Listen(K::RefreshEndlessMaxDistance, [this] { ShowEndlessRecord(); });
}

// Call this after the start request, since it looks at whether a race is playing at that moment.
void RaceButtons::CloseForRace() {
    // The main page gives way to the race; a race that did not start leaves the garage open.
    if (GarageLinks::IsRacePlaying()) UIPageMgr::ClosePage<UIGameMain>();
}

void RaceButtons::ClickFight() {
    GarageLinks::StartNormal();
    CloseForRace();
}

void RaceButtons::ClickEndless() {
    // The entry state is read once per tap, and each case returns, so a tap leads to one outcome:
    // a tip, the ticket page or a start request.
    switch (HomeProgress::Endless()) {
        case HomeProgress::EndlessEntry::Locked:
            TipsMgr::Instance().ShowTips("endlessCondition", {TextValue(HomeProgress::EndlessOpenStage())});
            return;
        case HomeProgress::EndlessEntry::NoTicket:
            GarageLinks::OpenPage("UIGetTicket");
            return;
        case HomeProgress::EndlessEntry::Open:
            // This event is sent for Chinese only, and before the start request, so it counts the
            // tap even when no race follows.
            if (CommonTool::CurLanguage() == LanguageType::Chinese)
                StatEvent::SendStat(StatEventType::enter_endless);
            GarageLinks::StartEndless();
            // Without a running race nothing more happens: the page stays open and SendEndLessTime
            // is not called, so it reports started runs only.
            if (!GarageLinks::IsRacePlaying()) return;
            CloseForRace();
            ThirdPartNotifacation::SendEndLessTime();
            return;
    }
}

void RaceButtons::ClickMatch() {
    if (!HomeProgress::MatchLocked()) {
        GarageLinks::StartAINormal();
        CloseForRace();
        return;
    }
    // The match button reuses the "endlessCondition" text, filled with its own opening stage.
    TipsMgr::Instance().ShowTips("endlessCondition", {TextValue(HomeProgress::MatchOpenStage())});
}
