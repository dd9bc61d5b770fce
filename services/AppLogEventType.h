// AppLogEventType: the names of the analytics log's events, written as they stand.
#pragma once

#include <string_view>

enum class AppLogEventType {
    gt_log_in,
    gt_ad_request,
    gt_ad_send,
    gt_ad_show,
    gt_levelup,
    gt_guide,
    gt_activity,
    gt_start_play,
    gt_end_play,
    gt_revive,
    gt_get_coins,
    gt_cost_coins,
    gt_shoptrade,
    gt_get_item,
};

std::string_view ToName(AppLogEventType type);
