// Records of the garage and economy tables: "car", "item", "BoostPrice", "FreeCars", "ADCars",
// "FreeCarsLevelUp", "FreeBonus", "offlinereward", "stagefreecar" and "UserLevelData". Each is a
// plain value read from one table row (`Read`), every column through the cell rule, so a row
// inherits every empty, "undefined" or missing cell from row 0. Reading throws TableFormatError
// for a cell that is not of its field's form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Decimal.h"

// The sum of draw weights in 64 bits, so that sums over many rows cannot overflow.
std::int64_t SumWeights(const std::vector<int>& weights);

// One car of the merge chain; its id is its level in the chain.
struct CarCfg {
    int ID = 0;        // "id"
    std::string name;  // "neme": language key of the name
    std::string displayname;
    int level = 0;
    float control = 0;  // seconds per radian of drift turn
    float turnFwdDuration = 0;
    float turnFwdAngleRate = 0;
    float turnTiltAngle = 0;
    int icon = 0;  // shadow icon "UIAtlas/Shadow/shadow_<icon>"
    std::string model;
    int loadScene = 0;
    Decimal output_gold;         // coins per earning tick
    float gold_interval = 0;     // earning tick period in milliseconds
    Decimal output_gold_second;  // coins per second
    Decimal gold;
    int unlock_buy_gold_level = 0;
    Decimal buy_gold;    // base coin price
    float add_gold = 0;  // price growth per coin purchase
    int diamond = 0;
    int share_diamond = 0;
    int unlock_buy_diamond_level = 0;
    int buy_diamond = 0;
    int add_diamond = 0;
    Decimal sell_gold;
    float speed = 0;
    float driftSpeed = 0;
    float driftSpeed_percentage = 0;
    float mass = 0;
    float driftTime = 0;
    int bonusCar_level = 0;  // car the shop offers for free, -1 for none
    float flyTime = 0;       // "FlyTime"
    float flyScale = 0;      // "FlyScale"
    std::string desccontrol;
    int merge_exp = 0;
    float uiScale = 0;
    float mapScale = 0;
    float acc_speed = 0;  // seconds (the cell holds milliseconds)
    float add_speed = 0;

    static CarCfg Read(std::string_view table, int row);
};

// A shop card.
struct ItemCfg {
    int ID = 0;  // "id"
    std::string name;
    int level = 0;
    std::string desc;
    int type = 0;   // 1 earnings card, 2 discount card
    int value = 0;  // per cent
    Decimal price;
    std::string icon;

    static ItemCfg Read(std::string_view table, int row);
};

// A time-warp offer.
struct BoostPriceCfg {
    int boost_id = 0;
    int time_hour = 0;
    int diamond_price = 0;
    std::string text_name;
    std::string text_desc;
    std::string icon;

    static BoostPriceCfg Read(std::string_view table, int row);
};

// A weighted car-level draw ("FreeCars" and "ADCars" share the shape). Each list keeps its column's
// values except -1, in column order ("random_level_0".."random_level_5", "random_weight_0"..5).
struct FreeCarsCfg {
    int id = 0;
    std::vector<int> random_levelList;
    std::vector<int> random_weightList;

    static FreeCarsCfg Read(std::string_view table, int row);
};

struct AdCarsCfg {
    int id = 0;
    std::vector<int> random_levelList;
    std::vector<int> random_weightList;

    static AdCarsCfg Read(std::string_view table, int row);
};

struct FreeCarsLevelUpCfg {
    int minus_level = 0;
    int freelevelup_chance = 0;
    int plus_level = 0;

    static FreeCarsLevelUpCfg Read(std::string_view table, int row);
};

// An airdrop bonus.
struct FreeBonusCfg {
    int id = 0;  // "ID"
    int type = 0;
    int time = 0;
    int weigth = 0;  // "weight"
    int rate = 0;
    std::string desc;
    std::string hintImage;
    std::string hintText;

    static FreeBonusCfg Read(std::string_view table, int row);
};

// An offline earnings bracket.
struct OfflineRewardCfg {
    int min_time = 0;
    int max_time = 0;
    float revenue_multiple = 0;

    static OfflineRewardCfg Read(std::string_view table, int row);
};

// Cars given for stage wins.
struct StageFreeCarCfg {
    int id = 0;
    int random_level_01 = 0;
    int num = 0;

    static StageFreeCarCfg Read(std::string_view table, int row);
};

// One player level.
struct UserLevelCfg {
    int user_level = 0;
    int level_up_exp = 0;  // experience needed for the next level
    int max_plane = 0;     // garage slots open at this level
    Decimal level_up_reward;
    int reward_diamond = 0;

    static UserLevelCfg Read(std::string_view table, int row);
};
