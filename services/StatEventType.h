// StatEventType: the names of the counter events, in their fixed order.
#pragma once

#include <cstddef>
#include <string_view>

// No enumerator sets a value of its own, so they count up from 0 in the order written: Invail is
// 0, first_start_loading is 1, CAR_LEVEL is 55. A name inserted in the middle shifts the value of
// those after it.
enum class StatEventType {
    Invail,
    first_start_loading,
    Start_Loading,
    first_enter_game,
    enter_game,
    free_wheel,
    diamond_wheel,
    Offline,
    finish_guide,
    finish_map,
    finish_multimap,
    frist_finish_map,
    unlock_new_car,
    buy_gaincard,
    buy_discount_card,
    Charge,
    offline_money,
    free_money,
    free_car,
    free_car_levelup_watch,
    free_car_levelup_diamond,
    unlock_new_car_award,
    free_airdrop,
    diamond_airdrop,
    free_speed_up,
    diamond_speedup,
    TimeItem,
    exchange_num,
    watch_video_win,
    resurgence_num,
    free_wheel_csj,
    offline_money_csj,
    free_car_csj,
    free_car_levelup_watch_csj,
    free_airdrop_csj,
    free_speed_up_csj,
    resurgence_num_csj,
    unlock_new_car_award_csj,
    offline_three_bonus_num,
    watch_video_win_csj,
    levelup_video,
    levelup_video_csj,
    sign_video_csj,
    enter_endless,
    buy_endless_tichet,
    endless_tichet_video_csj,
    endless_resurgence_num_csj,
    free_treasure_csj,
    fourfoldGet_video_csj,
    finish_guide_1,
    finish_guide_2,
    finish_guide_3,
    car_model_free_video_csj,
    get_car_model_num,
    LEVEL,
    CAR_LEVEL,
};

// One more than the last value, 55 + 1 = 56, with Invail counted in. It is tied to CAR_LEVEL by
// name, so an enumerator added after CAR_LEVEL stays outside the count until this line names the
// new last one.
inline constexpr std::size_t kStatEventTypeCount = static_cast<std::size_t>(StatEventType::CAR_LEVEL) + 1;

// The event's name as it is sent ("first_start_loading").
std::string_view ToName(StatEventType type);
