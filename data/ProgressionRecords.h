// Records of the progression and presentation tables: "missions", "daysLogin", "prize", "hint",
// "car_model", "translation", "sound" and "Effect". Plain values read from one table row (`Read`)
// through the cell rule; reading throws TableFormatError for a cell not of its field's form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameEnums.h"

// A task or achievement ("missions").
struct TaskCfg {
    int ID = 0;
    int task_id = 0;
    int task_type = 0;     // 1 daily task, 2 achievement
    int task_subtype = 0;  // 1 merges, 2 completed rewarded videos
    int task_logic = 0;
    std::string task_name;
    std::string task_desc;
    int accept_level = 0;
    std::string complete_condition;  // "condition|target"
    std::string comm_award;          // "kind|count"
    std::string mission_icon;
    std::string task_name_eng;
    std::string task_desc_eng;

    static TaskCfg Read(std::string_view table, int row);
};

// One day of the seven-day sign-in ("daysLogin").
struct DaysLoginCfg {
    int day = 0;
    int type = 0;  // 1 coins, otherwise diamonds
    int reward = 0;
    int multiple_reward = 0;
    int extra_reward = 0;

    static DaysLoginCfg Read(std::string_view table, int row);
};

// One prize wheel sector ("prize").
struct PrizeCfg {
    int ID = 0;  // "id"
    int type = 0;
    int num = 0;
    int weight = 0;
    std::string icon;
    std::string text;

    static PrizeCfg Read(std::string_view table, int row);
};

// One prize definition ("hint").
struct HintCfg {
    int ID = 0;  // "id"
    int type = 0;
    int num = 0;
    std::string icon;
    std::string text;

    static HintCfg Read(std::string_view table, int row);
};

// A collectible car model ("car_model").
struct CarModelCfg {
    int id = 0;
    std::string modelName;
    std::string model;
    std::string icon;
    std::string iconShadow;
    int openCondition = 0;
    int openValue = 0;
    std::string openDesc;
    std::vector<int> attType;          // "|"-separated; empty cell: empty array; empty item: 0
    std::vector<float> attValue;       // per cent, paired with attType by position
    std::vector<std::string> attDesc;  // "|"-separated; an empty cell gives one empty text
    float animationTime01 = 0;
    float animationTime02 = 0;
    float animationTime03 = 0;
    float hudong = 0;
    float hudong2 = 0;

    static CarModelCfg Read(std::string_view table, int row);
};

// One text in four languages ("translation").
struct TranslationCfg {
    std::string key;
    std::string chinese;  // "Chinese"
    std::string english;  // "English"
    std::string french;   // "Français"
    std::string russian;  // "Russian"

    static TranslationCfg Read(std::string_view table, int row);
};

struct SoundCfg {
    SoundType eType = SoundType::BuyCar;  // "Type"
    std::string Name;                     // clip resource name
    std::string Debug;

    static SoundCfg Read(std::string_view table, int row);
};

struct EffectCfg {
    int id = 0;
    std::string Name;  // effect resource name
    std::string Debug;

    static EffectCfg Read(std::string_view table, int row);
};
