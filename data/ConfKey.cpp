// Readers of the named settings.
#include "data/ConfKey.h"

#include "data/ConfigMgr.h"
#include "data/RowReader.h"
#include "foundation/NumberText.h"

// Works on the loaded text of the table, not on a cache; the caching by key is done by
// ConfigMgr::GetConf, which calls this on the first read of a key.
ConfEntry ConfEntry::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    ConfEntry e;
    e.Key = r.Str("key");
    e.Value = r.Str("value");
    return e;
}

namespace {

// The attribute is needed because the readers below end in a call to this function without a
// return of their own. The row is looked up again by key, and since a key that no row has gives
// row 0, the setting's name is added to the message to tell which key was asked for.
[[noreturn]] void FailValue(std::string_view key, const std::string& value, const char* expected) {
    const int row = TableReader::FindRowIndex(ConfigMgr::cfg_ConfTableName, key);
    throw TableFormatError(ConfigMgr::cfg_ConfTableName, row, "value", value,
                           std::string(expected) + " (setting \"" + std::string(key) + "\")");
}

}  // namespace

std::int32_t ConfKey::GetInt(std::string_view key) {
    const std::string value = GetString(key);
    // The empty test has to come before the parse, which refuses empty text. This also covers a
    // "conf" that is not loaded: GetConf then gives a default entry, whose text is empty, and the
    // result is 0.
    if (value.empty()) return 0;
    if (auto v = NumberText::ParseInt32(value)) return *v;
    FailValue(key, value, "an int32 integer");
}

float ConfKey::GetFloat(std::string_view key) {
    const std::string value = GetString(key);
    // Same order as in GetInt: empty text is answered with 0 before the parser sees it.
    if (value.empty()) return 0.0f;
    if (auto v = NumberText::ParseFloat(value)) return *v;
    FailValue(key, value, "a float number");
}

std::vector<std::int32_t> ConfKey::GetIntList(std::string_view key) {
    // The parts made below are views into this string, so it must stay alive and unchanged until
    // the loop ends.
    const std::string value = GetString(key);
    std::vector<std::int32_t> list;
    if (value.empty()) return list;
    for (const std::string_view part : SplitText(value, ',')) {
        // A part of white space alone counts as empty. "10, ,30" therefore gives 10, 0, 30, and
        // the later numbers keep their positions in the list.
        if (NumberText::Trim(part).empty()) {
            list.push_back(0);
        } else if (auto v = NumberText::ParseInt32(part)) {
            list.push_back(*v);
        } else {
            // The message carries the whole value, not the one bad part. The throw drops the
            // numbers gathered so far, so no caller gets a partial list.
            FailValue(key, value, "a list of int32 integers");
        }
    }
    return list;
}

std::string ConfKey::GetString(std::string_view key) {
    // GetConf returns its record by value, so the caller owns the text and keeps it even if the
    // manager's cache is cleared afterwards.
    return ConfigMgr::GetInstance().GetConf(key).Value;
}

std::int32_t ConfKey::GetIntRequired(std::string_view key) {
    // There is no empty test here on purpose: empty text goes to the parser, is refused and ends
    // in FailValue, where GetInt would have given 0.
    const std::string value = GetString(key);
    if (auto v = NumberText::ParseInt32(value)) return *v;
    FailValue(key, value, "an int32 integer");
}

const std::vector<std::string_view>& ConfKey::AllKeys() {
    // Built once, on the first call. The views point at string literals, which live as long as the
    // program. The entries are the constants' values, not their names: Wait_Die_Time stands for
    // "WaitDieTime".
    static const std::vector<std::string_view> keys = {
        open_timeItem_level,
        open_spin_level,
        open_member_level,
        open_airDrop_level,
        end_video_num,
        end_video_car_num,
        money_move_interval_time,
        money_move_time,
        money_delay_time,
        trash_delay_time,
        trash_scale_time,
        daibi_recycle,
        sceneobj_CoinParam,
        max_speed,
        min_speed,
        speed_increase,
        speed_descend,
        trends_scope,
        endlessNums,
        endlessOpen,
        endlessTichetPrice,
        signNums,
        drift_addSpeed_before_time,
        drift_addSpeed_keep_time,
        drift_addSpeed_start_time,
        Wait_Die_Time,
        typeBox_4_ShowTime,
        freeCarsTime,
        typeBox_4_frequency,
        can_revive_percentage,
        Off_GroupID_List,
        Max_Card_Num,
        DoNot_Use_OffGroupID_Date,
        offline_time,
        typeBox_4_unlock_car_level,
        DailyCardNum,
        TTAds_RewardVideoID_Android,
        TTAds_FullScreenVideoID_Android,
        TTAds_RewardVideoID_IOS,
        TTAds_FullScreenVideoID_IOS,
        Open_DriftAddSpeed_Mode,
        cfg_EndlessStartReiviveLength,
        RoleLevelMax,
        RoadMax,
        matchRoadMax,
        ShowVipCellLevel,
        SPIN_MaxIntervalTimes,
        SPIN_RECOVER_TIME,
        SPIN_MaxTimes,
        MaxCarLevel,
        SpeedUpTime,
        FreeUpGradeGunTime,
        ShowFreeFounsTime,
        FreeBonusTime,
        FreeGetCarTime,
        Resurgence_Start_Level,
        matchOpen,
        TrashGuideOpenLevel,
        TrashGuideShowTime,
        TrashGuideLoopNum,
        TrashGuideCheckTime,
        AIBuffSpeedPercent,
        PlayerCarMassAdd,
        MultiCarPos,
        MultiCarNum,
        MultiCarSelfPosIndex,
        open_carModel_level,
        Car_Model_video_time,
        RewardDiamonds,
    };
    return keys;
}

const std::vector<std::pair<std::string_view, ConfKey::NumberKind>>& ConfKey::NumberKeys() {
    using K = NumberKind;
    // The kind must match the reader used in the game: a setting listed as Float but read with
    // GetInt would let "1.5" through at load and throw at its first use. "AICaDeltaDis" and
    // "EndlessMaxStyleNum" are written as text because the class has no constant for them, so
    // AllKeys lacks them too.
    static const std::vector<std::pair<std::string_view, NumberKind>> keys = {
        {open_timeItem_level, K::Int},
        {open_spin_level, K::Int},
        {open_airDrop_level, K::Int},
        {drift_addSpeed_before_time, K::Float},
        {drift_addSpeed_keep_time, K::Float},
        {drift_addSpeed_start_time, K::Float},
        {Wait_Die_Time, K::Float},
        {PlayerCarMassAdd, K::Float},
        {money_move_interval_time, K::Float},
        {money_move_time, K::Float},
        {money_delay_time, K::Float},
        {trash_delay_time, K::Float},
        {trash_scale_time, K::Float},
        {endlessNums, K::Int},
        {endlessOpen, K::Int},
        {endlessTichetPrice, K::Int},
        {end_video_num, K::Int},
        {end_video_car_num, K::Int},
        {"AICaDeltaDis", K::Float},
        {typeBox_4_ShowTime, K::Int},
        {freeCarsTime, K::Int},
        {typeBox_4_frequency, K::Int},
        {offline_time, K::Int},
        {typeBox_4_unlock_car_level, K::Int},
        {RoleLevelMax, K::Int},
        {RoadMax, K::Int},
        {matchRoadMax, K::Int},
        {SPIN_MaxIntervalTimes, K::Int},
        {SPIN_MaxTimes, K::Int},
        {FreeGetCarTime, K::Int},
        {daibi_recycle, K::Int},
        {MaxCarLevel, K::Int},
        {FreeUpGradeGunTime, K::Int},
        {ShowFreeFounsTime, K::Int},
        {FreeBonusTime, K::Int},
        {matchOpen, K::Int},
        {TrashGuideOpenLevel, K::Int},
        {TrashGuideShowTime, K::Int},
        {TrashGuideCheckTime, K::Int},
        {open_carModel_level, K::Int},
        {Car_Model_video_time, K::Int},
        {SpeedUpTime, K::Int},
        {DailyCardNum, K::IntList},
        {sceneobj_CoinParam, K::Float},
        {max_speed, K::Float},
        {min_speed, K::Float},
        {speed_increase, K::Float},
        {speed_descend, K::Float},
        {Max_Card_Num, K::Int},
        {"EndlessMaxStyleNum", K::Int},
        {cfg_EndlessStartReiviveLength, K::Int},
        {RewardDiamonds, K::Int},  // the rating prompt's reward
    };
    return keys;
}

void ConfKey::CheckNumbers() {
    // The results are dropped, as only a throw counts, and the first bad value ends the check.
    // Each read also leaves its entry in ConfigMgr's settings map, which is why a failed load of
    // "conf" has to clear that map.
    for (const auto& [key, kind] : NumberKeys()) {
        switch (kind) {
            case NumberKind::Int:
                GetInt(key);
                break;
            case NumberKind::Float:
                GetFloat(key);
                break;
            case NumberKind::IntList:
                GetIntList(key);
                break;
        }
    }
}
