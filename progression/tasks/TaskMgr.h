// TaskMgr: the daily tasks and achievements (rows of the "missions" table) and their saved
// progress (TaskInfoDic of the player state, one TaskProgressInfo per row ID). Init builds the
// entries, resets the daily ones on a new local date and starts counting the garage's and the
// shop's bus messages ("CombinationCar", "GetCar", "DragCreateCar"); the ad road counts the
// watched videos itself. A count that reaches its target exactly sends "RefreshTaskRedPoint".
// The claim pays a row's reward once; above player level 7 about a third of the claims ask
// for an interstitial (the page manager's interstitial slot).
//
// A row whose "complete_condition" or "comm_award" does not read is logged and left out of
// counting and claiming (the list still shows it, its button off); a saved entry whose row left
// the table stays in the save but is ignored. Counts saturate at the int32 range. The page
// widgets are elsewhere (UITask, TaskListView, TaskItem); what an entry shows is TaskShown.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "data/PlayerRecords.h"
#include "data/ProgressionRecords.h"
#include "engine/core/DateTime.h"
#include "foundation/MessageMgr.h"

enum class TaskType { All = 0, EveryDay = 1, Achievement = 2 };

// The two whole numbers of "a|b" ("complete_condition": condition and target, "comm_award":
// kind and count). An empty part reads 0 when `emptyAsZero`, otherwise fails.
struct TaskPair {
    std::int32_t first = 0;
    std::int32_t second = 0;
    static std::optional<TaskPair> Parse(const std::string& text, bool emptyAsZero = false);
};

// What a list entry shows for a row (from its entry, or a fresh one when it has none).
struct TaskShown {
    std::int32_t condition = 0, target = 0;
    std::int32_t count = 0;  // min(count, target)
    float bar = 0;           // 0..1; a target of 0 is a full bar
    bool claimed = false;
    bool canReceive = false;  // count reached, not claimed, the row reads and has an entry
    bool locked = false;      // the highest unlocked car is below the row's accept level
    bool awardKnown = false;
    std::int32_t awardKind = 0, awardCount = 0;
    // The claim button: pressable exactly when not locked and canReceive.
    bool ButtonInteractable() const { return !locked && canReceive; }
};

class TaskMgr {
public:
    static constexpr const char* kClaimMethod = "任务奖励";
    static constexpr const char* kDiamondItem = "钻石";

    static TaskMgr& Instance();

    // The game scene's start-up entry: entries, daily reset at the local now, listeners.
    void Init();
    bool Initialized() const { return m_ready; }
    // Resets the daily entries when the local date of `now` is not the date of the last reset;
    // true when it did (it then sends "RefreshTaskRedPoint"). Called at Init, on resume and
    // every frame of the game scene.
    bool CheckDailyReset(const eng::DateTime& now);

    // True when a row of that kind (any kind for All) can be claimed.
    bool HasClaimable(TaskType type) const;
    // The saved entry of a row that reads (null for an orphan, a malformed row or none).
    TaskProgressInfo* Entry(const TaskCfg& row) const;
    bool CanClaim(const TaskCfg& row) const;
    TaskShown Show(const TaskCfg& row) const;

    // The rows of one task_type in table order, and the list order: claimable, then in
    // progress, then claimed, ties by ID (a row without an entry as shown, count 0).
    static std::vector<TaskCfg> RowsOfType(int taskType);
    void Sort(std::vector<TaskCfg>& rows) const;
    // 2 claimable, 1 in progress, 0 claimed.
    int SortState(const TaskCfg& row) const;

    // The claim of a list entry (`drawnClaimable`: what it showed); false when nothing was paid.
    // The money fly starts at `coinFrom` / `diamondFrom` (world positions of the page's icons).
    bool Claim(const TaskCfg& row, bool drawnClaimable, glm::vec3 coinFrom, glm::vec3 diamondFrom);

    // The counting rules (the bus listeners call them).
    void OnCombinationCar();
    void OnGetCar(int level);
    void OnDragCreateCar(int carId);

private:
    // The rows that read (condition and award), by ID.
    const TaskCfg* Row(std::int32_t id) const;
    bool Reads(const TaskCfg& row) const;
    template <class Match>
    void Count(Match match);

    SubscriptionSet m_subscriptions;
    bool m_ready = false;
};
