// CarModelRules: the car models' numbers without the scene. Which player-state value each unlock
// condition compares, which rows a check unlocks, the bonus sums of the unlocked models, the
// paging of the model list and the counting of rewarded videos for the video models.
//
// Every row of a condition whose value is reached unlocks at its check: a player whose sign-in
// days pass two rows' values at once gets both models, not only the first of the table.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/PlayerRecords.h"
#include "data/ProgressionRecords.h"

class PlayerData;

// The row's `openCondition`: what value unlocks the model.
enum class CarModelOpenCondition {
    Type01 = 1,  // sign-in days
    Type02 = 2,  // highest unlocked car id
    Type03 = 3,  // stage level
    Type04 = 4,  // match level
    Type05 = 5,  // best endless distance
    Type06 = 6,  // player level
    Type07 = 7,  // cards
    Type08 = 8,  // rewarded videos watched
};

// The row's `attType` entries: which reward a bonus raises.
enum class CarModelAttType {
    Type01 = 1,  // offline earnings
    Type02 = 2,  // online earnings multiplier
    Type03 = 3,  // endless coins
    Type04 = 4,  // stage diamonds
    Type05 = 5,  // match cars
    Type06 = 6,  // not used
};

// One cell of the model page.
struct CarModelSlot {
    enum State { Unlocked = 0, Locked = 1, Empty = 2 };
    CarModelInfo info;
    int state = Empty;
};

using CarModelRecords = std::map<std::int32_t, CarModelInfo>;
using CarModelPages = std::vector<std::vector<CarModelSlot>>;

class CarModelRules {
public:
    static constexpr int pageShowCount = 6;

    // The condition a caller names ("SignInDays", "MaxCar", "MapLevel", "MatchMapLevel",
    // "EndlessDistance", "PlayerLevel", "AdCoin"); none for any other name.
    static std::optional<CarModelOpenCondition> ConditionNamed(const std::string& name);
    // The player-state value condition `c` compares; -1 for the video condition and any other.
    static double ComparedValue(const PlayerData& p, int c);
    // The rows of condition `c` a check with value `v` finds: reached (`openValue` <= v) or
    // already holding a record, in table order.
    static std::vector<const CarModelCfg*> Reached(const std::vector<CarModelCfg>& rows, int c, double v,
                                                   const CarModelRecords& records);
    // Whether a stored record is an unlocked model.
    static bool IsUnlocked(const CarModelInfo& info) { return info.VideoNum <= 0; }
    // The summed bonus fraction of kind `k` over the unlocked models (per cent / 100). A row whose
    // type and value lists differ in length pairs them up to the shorter one.
    static float AttBonus(const std::vector<CarModelCfg>& rows, const CarModelRecords& records, int k);
    static bool HasAny(const CarModelRecords& records);
    // The (type, value) pairs of a row, up to the shorter list.
    static std::size_t PairedAtts(const CarModelCfg& row);
    // Logs every row whose type and value lists differ in length (once, when the rows are read).
    static void CheckRows(const std::vector<CarModelCfg>& rows);

    // The pages of the list: ceiling(rows / 6) pages of 6 slots. Stored video records that have
    // reached their value become unlocked (-1) in `records`; a row without a record shows locked
    // with a fresh record that is not stored. `adopt` is the first such newly unlocked id (0 none).
    static CarModelPages BuildPages(const std::vector<CarModelCfg>& rows, CarModelRecords& records,
                                    int& adopt);
    // Counts one rewarded video for every locked video model with a record on the pages; returns
    // whether some video model on the pages is unlocked afterwards (per page, as they are walked).
    // `unlockedOnPage` gets, per page, whether a video model on the pages so far is unlocked.
    static void CountVideo(const std::vector<CarModelCfg>& rows, CarModelPages& pages,
                           CarModelRecords& records, std::vector<bool>& unlockedOnPage);
    static const CarModelCfg* Row(const std::vector<CarModelCfg>& rows, int id);
};
