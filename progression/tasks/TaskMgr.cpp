// The task rules (see TaskMgr.h).
#include "progression/tasks/TaskMgr.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "foundation/GameTool.h"
#include "foundation/NumberText.h"
#include "foundation/SoundMgr.h"
#include "services/AppLogEvent.h"
#include "ui/CurrencyType.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/UIPageMgr.h"

namespace {

constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();
// A claim above this player level may be followed by an interstitial: a draw of 0..99 above 64.
constexpr int kInterstitialLevel = 7;
constexpr int kInterstitialDraw = 64;

// Compares calendar dates, not elapsed time: 23:59 and 00:01 two minutes later are different days.
bool SameDate(const eng::DateTime& a, const eng::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

PlayerData& Player() {
    return PlayerDataHolder::Get();
}

const std::vector<TaskCfg>& Rows() {
    return ConfigMgr::GetInstance().GetTaskList();
}

// Stricter than Parse: a negative target counts as unreadable, while a target of 0 passes.
std::optional<TaskPair> Condition(const TaskCfg& row) {
    std::optional<TaskPair> c = TaskPair::Parse(row.complete_condition);
    if (c && c->second < 0) return std::nullopt;
    return c;
}

std::optional<TaskPair> Award(const TaskCfg& row) {
    std::optional<TaskPair> a = TaskPair::Parse(row.comm_award);
    if (a && a->second < 0) return std::nullopt;
    return a;
}

}  // namespace

// Reads "a|b". "3|10" gives {3, 10} and "1|2|3" gives nothing in either mode. With emptyAsZero a
// missing part or bar counts as 0, so "|10" gives {0, 10} and "5" gives {5, 0}; without it both
// are refused.
std::optional<TaskPair> TaskPair::Parse(const std::string& text, bool emptyAsZero) {
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos) {
        if (!emptyAsZero) return std::nullopt;
    } else if (text.find('|', bar + 1) != std::string::npos) {
        return std::nullopt;
    }
    auto part = [emptyAsZero](std::string_view t) -> std::optional<std::int32_t> {
        if (t.empty() && emptyAsZero) return 0;
        return NumberText::ParseInt32(t);
    };
    const std::string_view all(text);
    // Without a bar, `bar` is npos and substr takes the whole text as the first number.
    const std::optional<std::int32_t> a = part(all.substr(0, bar));
    const std::optional<std::int32_t> b =
        bar == std::string::npos ? std::optional<std::int32_t>(0) : part(all.substr(bar + 1));
    if (!a || !b) return std::nullopt;
    return TaskPair{*a, *b};
}

TaskMgr& TaskMgr::Instance() {
    return Context::Of<TaskMgr>();
}

bool TaskMgr::Reads(const TaskCfg& row) const {
    return Condition(row) && Award(row);
}

// The first row with the id decides: if its condition or award does not parse, the result is null
// and later rows are not tried.
const TaskCfg* TaskMgr::Row(std::int32_t id) const {
    for (const TaskCfg& row : Rows())
        if (row.ID == id) return Reads(row) ? &row : nullptr;
    return nullptr;
}

// Merges the table into the player's entries, keyed by the row's ID rather than its task_id. It
// can run again: entries are brought up to date each time, while m_ready keeps the message
// handlers from being subscribed twice.
void TaskMgr::Init() {
    PlayerData& p = Player();
    auto& entries = p.TaskInfoDic;
    for (const TaskCfg& row : Rows()) {
        const std::optional<TaskPair> condition = Condition(row);
        if (!condition || !Award(row)) {
            eng::Log::Error("missions row " + std::to_string(row.ID) + ": complete_condition \"" +
                            row.complete_condition + "\" or comm_award \"" + row.comm_award +
                            "\" is not two whole numbers \"a|b\"; the task is left out");
            continue;
        }
        auto it = entries.find(row.ID);
        if (it == entries.end()) {
            entries[row.ID] = TaskProgressInfo(row.task_id, row.task_type, row.task_subtype, condition->first,
                                               condition->second, 0, false);
            continue;
        }
        // A kept entry follows its row; its count and claimed flag stay.
        TaskProgressInfo& e = it->second;
        e.taskID = row.task_id;
        e.taskType = row.task_type;
        e.taskSubType = row.task_subtype;
        e.condition = condition->first;
        e.targetNum = condition->second;
        e.currentNum = std::max(e.currentNum, 0);
        // Rebuilt from the claimed flag because SortState compares it with targetNum. If a row's
        // target goes from 10 to 20, a claimed entry gets 20 here instead of keeping a stale 10.
        e.receiveNum = e.IsGet ? e.targetNum : 0;
    }
    // Comes after the merge, so the reset sees entries with their current task types.
    CheckDailyReset(GameTool::Now());
    if (m_ready) return;
    m_ready = true;
    m_subscriptions.Listen(MessageKeys::CombinationCar, [this] { OnCombinationCar(); });
    m_subscriptions.Listen(MessageKeys::GetCar, [this](int level) { OnGetCar(level); });
    m_subscriptions.Listen(MessageKeys::DragCreateCar, [this](int carId) { OnDragCreateCar(carId); });
}

bool TaskMgr::CheckDailyReset(const eng::DateTime& now) {
    PlayerData& p = Player();
    if (SameDate(p.everyDayTask, now)) return false;
    // Daily entries start over with the new date; achievements keep their counts and claims.
    for (auto& [id, e] : p.TaskInfoDic) {
        if (e.taskType != int(TaskType::EveryDay)) continue;
        e.currentNum = 0;
        e.receiveNum = 0;
        e.IsGet = false;
    }
    p.everyDayTask = now;
    // During the first Init m_ready is still false, so a reset made there sends no message.
    if (m_ready) MessageMgr::Send(MessageKeys::RefreshTaskRedPoint);
    return true;
}

// The pointer leads into the player's own entries, so a write through it, as in Claim, changes the
// player data. A row that does not parse gives null even if an entry was kept for it.
TaskProgressInfo* TaskMgr::Entry(const TaskCfg& row) const {
    if (!Reads(row)) return nullptr;
    auto& entries = Player().TaskInfoDic;
    auto it = entries.find(row.ID);
    return it == entries.end() ? nullptr : &it->second;
}

bool TaskMgr::CanClaim(const TaskCfg& row) const {
    const TaskProgressInfo* e = Entry(row);
    return e && e->CanClaim();
}

bool TaskMgr::HasClaimable(TaskType type) const {
    for (const auto& [id, e] : Player().TaskInfoDic) {
        if (type != TaskType::All && e.taskType != int(type)) continue;
        // Entries can outlast their table row, so one whose row is gone or unreadable must not
        // light a red point.
        if (e.CanClaim() && Row(id)) return true;
    }
    return false;
}

template <class Match>
void TaskMgr::Count(Match match) {
    // Events that arrive before Init has merged the table are not counted.
    if (!m_ready) return;
    bool reached = false;
    for (auto& [id, e] : Player().TaskInfoDic) {
        if (!match(e) || !Row(id)) continue;
        // The count goes on past the target and stops at the largest int32 instead of overflowing.
        if (e.currentNum < kMaxCount) ++e.currentNum;
        // Equality, not >=, so the message marks the moment of completion: with target 5 the fifth
        // count sends it and the sixth does not. Several entries finishing on one event share a
        // single message.
        if (e.currentNum == e.targetNum) reached = true;
    }
    if (reached) MessageMgr::Send(MessageKeys::RefreshTaskRedPoint);
}

void TaskMgr::OnCombinationCar() {
    Count([](const TaskProgressInfo& e) { return e.taskSubType == 1; });
}

void TaskMgr::OnGetCar(int level) {
    Count([level](const TaskProgressInfo& e) {
        // The level has to match exactly; getting a level 6 car does not count towards a level 5
        // achievement.
        return e.taskType == int(TaskType::Achievement) && e.condition == level;
    });
}

void TaskMgr::OnDragCreateCar(int carId) {
    OnGetCar(ConfigMgr::GetInstance().GetCar(carId).level);
}

TaskShown TaskMgr::Show(const TaskCfg& row) const {
    TaskShown s;
    // Read leniently so that a row with a missing part still draws numbers. Such a row has no
    // entry, because Entry uses the strict reading, so it shows count 0 and cannot be claimed.
    const TaskPair condition = TaskPair::Parse(row.complete_condition, true).value_or(TaskPair{});
    s.condition = condition.first;
    s.target = condition.second;
    const TaskProgressInfo* e = Entry(row);
    const std::int32_t count = e ? e->currentNum : 0;
    s.claimed = e && e->IsGet;
    // Clamped for display only: a count of 12 with target 10 shows as 10/10, while canReceive
    // below tests the raw count.
    s.count = std::max(0, std::min(count, s.target));
    // A target of 0 or less shows a full bar, which also avoids dividing by zero.
    s.bar = s.target <= 0 ? 1.0f : float(s.count) / float(s.target);
    s.canReceive = e && !s.claimed && count >= s.target;
    if (const std::optional<TaskPair> award = TaskPair::Parse(row.comm_award)) {
        s.awardKnown = true;
        s.awardKind = award->first;
        s.awardCount = award->second;
    }
    s.locked = Player().iMaxLockedCarId() < row.accept_level;
    return s;
}

std::vector<TaskCfg> TaskMgr::RowsOfType(int taskType) {
    std::vector<TaskCfg> out;
    for (const TaskCfg& row : Rows())
        if (row.task_type == taskType) out.push_back(row);
    return out;
}

// Sort key, higher first: 2 finished and unclaimed, 1 in progress, 0 claimed. With target 10,
// count 4 gives 1, count 10 with receiveNum 0 gives 2, and receiveNum 10 gives 0.
int TaskMgr::SortState(const TaskCfg& row) const {
    // A row without an entry shows count 0, not claimed and no claim: in progress.
    const TaskProgressInfo* e = Entry(row);
    if (!e || e->currentNum < e->targetNum) return 1;
    if (e->receiveNum < e->targetNum) return 2;
    return 0;
}

void TaskMgr::Sort(std::vector<TaskCfg>& rows) const {
    // One key per row, read once: a strict order whatever the entries say.
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) keys.emplace_back(SortState(rows[i]), i);
    // Within one state the lower ID comes first, and rows with equal IDs keep their order. The
    // keys hold indexes into `rows`, so the rows must not move until `sorted` is built.
    std::stable_sort(keys.begin(), keys.end(), [&rows](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return rows[a.second].ID < rows[b.second].ID;
    });
    std::vector<TaskCfg> sorted;
    sorted.reserve(rows.size());
    for (const auto& k : keys) sorted.push_back(rows[k.second]);
    rows = std::move(sorted);
}

bool TaskMgr::Claim(const TaskCfg& row, bool drawnClaimable, glm::vec3 coinFrom, glm::vec3 diamondFrom) {
    // Played before the checks, so a refused tap clicks too.
    SoundMgr::Instance().Play(SoundType::umenucl01);
    TaskProgressInfo* e = Entry(row);
    // Both the state the player saw and the entry as it stands now must allow the claim, since the
    // drawing may be out of date.
    if (!drawnClaimable || !e || !e->CanClaim()) return false;
    // Entry returns null unless the award parses, so this dereference always has a value.
    const TaskPair award = *Award(row);
    PlayerData& p = Player();
    if (award.first == 2) {
        MoneyFlyHelper::Instance().Play(diamondFrom.x, diamondFrom.y, CurrencyType::Diamond);
        p.AddDiamond(award.second);
        AppLogEvent::SendGetCoins(kDiamondItem, kClaimMethod, award.second, p.iOwnDiamond);
    } else if (award.first == 1) {
        p.AddMoney(Decimal(award.second));
        MoneyFlyHelper::Instance().Play(coinFrom.x, coinFrom.y, CurrencyType::Money);
    }
    // Marked before the messages go out, so listeners that redraw find the row claimed. `row` can
    // be the tapped entry's own taskData, which a redraw may rebind, so nothing after the sends
    // should read it.
    e->IsGet = true;
    e->receiveNum = e->targetNum;
    MessageMgr::Send(MessageKeys::RefreshTaskList, row);
    MessageMgr::Send(MessageKeys::RefreshTaskRedPoint);
    eng::Runtime* rt = eng::Runtime::Current();
    // Needs level 8 or higher and a draw of 65 to 99, which is 35 of the 100 values.
    if (p.iPlayerLv() > kInterstitialLevel && rt && rt->Random().Range(0, 100) > kInterstitialDraw)
        if (const UIPageMgr::Callback& show = UIPageMgr::ShowInterstitial()) show();
    return true;
}
