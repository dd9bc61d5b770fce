// GameConst: the fixed tuning numbers that belong to the program rather than to the "conf" table,
// and the network-reachability check used before network features.
#pragma once

#include <functional>
#include <string_view>

// What the platform reports about internet reachability.
enum class NetworkReachability { NotReachable, ViaMobileData, ViaLocalNetwork };

class GameConst {
public:
    static constexpr float Race_Camera_Down_Offset = 4.0f;
    static constexpr float Endless_High_Speed_Time = 5.0f;
    static constexpr float Endless_Road_Lenght_Limit = 150.0f;
    static constexpr float Endless_Road_Remove_Limit = 100.0f;
    static constexpr float Endless_Sky_Switch_Duration = 3.0f;
    static constexpr float Endless_Sky_Switch_Offset_Length = 0.0f;
    static constexpr float Drift_Effect_Enable_Sin = 0.05f;
    static constexpr int Resurgence_Offset = 1;
    static constexpr int Resurgence_Right_Length = 72;
    static constexpr int Resurgence_Right_Width_Min = 8;
    static constexpr float Resurgence_Left_Length = 36.0f;
    static constexpr int Resurgence_Start_Rate = 40;
    static constexpr std::string_view NormalGridName = "lu01";
    static constexpr int Left_Normal_Grid_ResId = 1;
    static constexpr int None_Grid_ResId = 0;
    static constexpr int Show_Schedules_Level = 15;
    static constexpr bool Use_Realtime_Schedules = true;
    static constexpr float Victory_Ani_Duration = 1.4f;
    static constexpr float Victory_Page_Duration = 2.4f;

    static constexpr int Edit_Grid_Gap = 0;
    static constexpr float FinalGridMinWidth = 20.0f;
    static constexpr float FinalGridWidthRate = 1.5f;
    static constexpr float OriginLength = -14.0f;
    static constexpr int ShowAdvLevel = 10;
    static constexpr int BuySpeedDiamond = 3;
    static constexpr int ShowUpLevelPanelNeedLv = 1;
    static constexpr int BuyFreeFounsDiamond = 3;
    static constexpr int ShowNewCarEffectLevel = 5;
    static constexpr int ShowNewCarEffectTime = 30;
    static constexpr int FreeUpGradeCarDiamond = 3;
    static constexpr int OfflineFreeDropCarNum = 6;
    static constexpr int CarMaxNum = 12;
    static constexpr float cfg_SceneY = -8.0f;

    // True when the platform reports any internet reachability (mobile data or local network).
    static bool IsNetworkReachable();

    // Where reachability comes from: the platform layer installs its query; until then (and
    // after ResetReachability) a desktop with a network is assumed (ViaLocalNetwork).
    static void SetReachabilitySource(std::function<NetworkReachability()> source);
    static void ResetReachability();
};
