// The records and enumerations saved inside the player state: task progress, the speed-up, car
// boxes, car models and cached ranking replies. Plain values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GameEnums.h"

// Tutorial step.
enum class GuideId {
    None = 0,
    Guide01 = 1,
    Guide02 = 2,
    Guide03 = 3,
    Guide04 = 4,
    Guide05 = 5,
    Guide06 = 6,
    Guide07 = 7,
    Complete = 8,
    Trash = 9,
};

enum class RankType { EndLess = 1, MapLevel = 2 };

// Kinds of car box, stored as 0 to 4.
enum class CarBoxType { Type01 = 0, Type02 = 1, Type03 = 2, Type04 = 3, Type05 = 4 };

// Saved progress of one task or achievement.
struct TaskProgressInfo {
    std::int32_t taskID = 0;
    std::int32_t taskType = 0;     // 1 daily task, 2 achievement
    std::int32_t taskSubType = 0;  // 1 merges, 2 completed rewarded videos
    std::int32_t condition = 0;
    std::int32_t targetNum = 0;
    std::int32_t currentNum = 0;
    std::int32_t receiveNum = 0;  // the target once claimed, else 0
    bool IsGet = false;

    TaskProgressInfo() = default;
    // When created as claimed, receiveNum is the target.
    TaskProgressInfo(std::int32_t id, std::int32_t type, std::int32_t subType, std::int32_t cond,
                     std::int32_t target, std::int32_t current, bool isGet)
        : taskID(id),
          taskType(type),
          taskSubType(subType),
          condition(cond),
          targetNum(target),
          currentNum(current),
          receiveNum(isGet ? target : 0),
          IsGet(isGet) {}

    bool CanClaim() const { return currentNum >= targetNum && !IsGet; }
    bool operator==(const TaskProgressInfo&) const = default;
};

// The running double-earnings speed-up.
struct SpeedUp {
    std::int32_t mult = 1;
    float durationTime = 0;  // seconds left

    SpeedUp() = default;
    SpeedUp(std::int32_t m, float duration) : mult(m), durationTime(duration) {}
    void Reset() {
        mult = 1;
        durationTime = 0;
    }
    bool operator==(const SpeedUp&) const = default;
};

// A car box waiting for or placed in a garage slot.
struct CacheCarData {
    std::int32_t carId = 0;  // -1 for the big box
    CarBoxType BoxType = CarBoxType::Type01;
    bool IsOpen = false;

    void Set(std::int32_t id, CarBoxType type, bool open) {
        carId = id;
        BoxType = type;
        IsOpen = open;
    }
    bool operator==(const CacheCarData&) const = default;
};

// A collectible car model.
struct CarModelInfo {
    std::int32_t ID = 0;
    std::int32_t Level = 1;
    std::int32_t VideoNum = 0;  // <= 0 unlocked; > 0 videos counted for a locked video model

    bool operator==(const CarModelInfo&) const = default;
};

struct RankScoreData {
    std::string name;
    double score = 0;
    std::int32_t sort = 0;

    bool operator==(const RankScoreData&) const = default;
};

struct RankResultData {
    std::string gameID;
    std::vector<RankScoreData> ranks;
    std::int32_t mySort = 0;  // 0-based place; -1 when unplaced
    std::int32_t type = 0;
    std::string playerID;
    std::string STATE;
    std::string RankDesc;

    bool operator==(const RankResultData&) const = default;
};

// A cached ranking reply.
struct RankServerData {
    RankResultData result;
    std::string response;
    std::string desc;

    bool operator==(const RankServerData&) const = default;
};
