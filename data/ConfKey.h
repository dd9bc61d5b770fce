// ConfKey: the key names of the named settings (rows of the "conf" table) and the readers that
// turn a setting's text into an int, a float, a list of ints or a text. A key that no row has reads the first
// row's value, and an empty value of a later row reads the first row's value too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One row of "conf".
struct ConfEntry {
    std::string Key;    // "key"
    std::string Value;  // "value"

    static ConfEntry Read(std::string_view table, int row);
};

class ConfKey {
public:
    static constexpr const char* open_timeItem_level = "open_timeItem_level";
    static constexpr const char* open_spin_level = "open_spin_level";
    static constexpr const char* open_member_level = "open_member_level";
    static constexpr const char* open_airDrop_level = "open_airDrop_level";
    static constexpr const char* end_video_num = "end_video_num";
    static constexpr const char* end_video_car_num = "end_video_car_num";
    static constexpr const char* money_move_interval_time = "money_move_interval_time";
    static constexpr const char* money_move_time = "money_move_time";
    static constexpr const char* money_delay_time = "money_delay_time";
    static constexpr const char* trash_delay_time = "trash_delay_time";
    static constexpr const char* trash_scale_time = "trash_scale_time";
    static constexpr const char* daibi_recycle = "daibi_recycle";
    static constexpr const char* sceneobj_CoinParam = "sceneobj_CoinParam";
    static constexpr const char* max_speed = "max_speed";
    static constexpr const char* min_speed = "min_speed";
    static constexpr const char* speed_increase = "speed_increase";
    static constexpr const char* speed_descend = "speed_descend";
    static constexpr const char* trends_scope = "trends_scope";
    static constexpr const char* endlessNums = "endlessNums";
    static constexpr const char* endlessOpen = "endlessOpen";
    static constexpr const char* endlessTichetPrice = "endlessTichetPrice";
    static constexpr const char* signNums = "signNums";
    static constexpr const char* drift_addSpeed_before_time = "drift_addSpeed_before_time";
    static constexpr const char* drift_addSpeed_keep_time = "drift_addSpeed_keep_time";
    static constexpr const char* drift_addSpeed_start_time = "drift_addSpeed_start_time";
    static constexpr const char* Wait_Die_Time = "WaitDieTime";
    static constexpr const char* typeBox_4_ShowTime = "typeBox_4_ShowTime";
    static constexpr const char* freeCarsTime = "freeCarsTime";
    static constexpr const char* typeBox_4_frequency = "typeBox_4_frequency";
    static constexpr const char* can_revive_percentage = "can_revive_percentage";
    static constexpr const char* Off_GroupID_List = "OffGroupIDList";
    static constexpr const char* Max_Card_Num = "MaxCardNum";
    static constexpr const char* DoNot_Use_OffGroupID_Date = "DoNotUseOffGroupIDDate";
    static constexpr const char* offline_time = "offline_time";
    static constexpr const char* typeBox_4_unlock_car_level = "typeBox_4_unlock_car_level";
    static constexpr const char* DailyCardNum = "DailyCardNum";
    static constexpr const char* TTAds_RewardVideoID_Android = "TTAdsRewardVideoIDAndroid";
    static constexpr const char* TTAds_FullScreenVideoID_Android = "TTAdsFullScreenVideoIDAndroid";
    static constexpr const char* TTAds_RewardVideoID_IOS = "TTAdsRewardVideoIDIOS";
    static constexpr const char* TTAds_FullScreenVideoID_IOS = "TTAdsFullScreenVideoIDIOS";
    static constexpr const char* Open_DriftAddSpeed_Mode = "OpenDriftAddSpeedMode";
    static constexpr const char* cfg_EndlessStartReiviveLength = "cfg_EndlessStartReiviveLength";
    static constexpr const char* RoleLevelMax = "RoleLevelMax";
    static constexpr const char* RoadMax = "RoadMax";
    static constexpr const char* matchRoadMax = "matchRoadMax";
    static constexpr const char* ShowVipCellLevel = "ShowVipCellLevel";
    static constexpr const char* SPIN_MaxIntervalTimes = "SPIN_MaxIntervalTimes";
    static constexpr const char* SPIN_RECOVER_TIME = "SPIN_RECOVER_TIME";
    static constexpr const char* SPIN_MaxTimes = "SPIN_MaxTimes";
    static constexpr const char* MaxCarLevel = "MaxCarLevel";
    static constexpr const char* SpeedUpTime = "SpeedUpTime";
    static constexpr const char* FreeUpGradeGunTime = "FreeUpGradeGunTime";
    static constexpr const char* ShowFreeFounsTime = "ShowFreeFounsTime";
    static constexpr const char* FreeBonusTime = "FreeBonusTime";
    static constexpr const char* FreeGetCarTime = "FreeGetCarTime";
    static constexpr const char* Resurgence_Start_Level = "Resurgence_Start_Level";
    static constexpr const char* matchOpen = "matchOpen";
    static constexpr const char* TrashGuideOpenLevel = "TrashGuideOpenLevel";
    static constexpr const char* TrashGuideShowTime = "TrashGuideShowTime";
    static constexpr const char* TrashGuideLoopNum = "TrashGuideLoopNum";
    static constexpr const char* TrashGuideCheckTime = "TrashGuideCheckTime";
    static constexpr const char* AIBuffSpeedPercent = "AIBuffSpeedPercent";
    static constexpr const char* PlayerCarMassAdd = "PlayerCarMassAdd";
    static constexpr const char* MultiCarPos = "MultiCarPos";
    static constexpr const char* MultiCarNum = "MultiCarNum";
    static constexpr const char* MultiCarSelfPosIndex = "MultiCarSelfPosIndex";
    static constexpr const char* open_carModel_level = "open_carModel_level";
    static constexpr const char* Car_Model_video_time = "Car_Model_video_time";
    static constexpr const char* RewardDiamonds = "RewardDiamonds";

    // Every key above, in this order (tests check the packaged "conf" table against it).
    static const std::vector<std::string_view>& AllKeys();

    // How the game reads a setting it reads as a number (or a list of them).
    enum class NumberKind { Int, Float, IntList };
    // Every setting the game reads through GetInt or GetFloat, with that reader (code that reads
    // another setting as a number adds it here).
    static const std::vector<std::pair<std::string_view, NumberKind>>& NumberKeys();
    // Reads every setting of NumberKeys with its reader, so that a value of the wrong form fails
    // the load of "conf" rather than the frame that first reads it; throws TableFormatError.
    static void CheckNumbers();

    // The value as a 32-bit integer: empty text gives 0, otherwise the whole text must be an
    // integer (white space and a sign allowed; "1.5" fails with TableFormatError).
    static std::int32_t GetInt(std::string_view key);
    // The value as a float: empty text gives 0, otherwise a floating-point parse of the whole text.
    static float GetFloat(std::string_view key);
    // The value as ","-separated 32-bit integers ("10,20,30"): empty text gives none, an empty
    // part gives 0, any other part must be an integer (TableFormatError otherwise).
    static std::vector<std::int32_t> GetIntList(std::string_view key);
    static std::string GetString(std::string_view key);
    // The whole-text integer read of the settings that are read without a constant
    // ("wheelsurfCost", "offlineCoinNums"): here an empty value fails too.
    static std::int32_t GetIntRequired(std::string_view key);
};
