// The rank page's drawing rules (see RankRules.h).
#include "progression/rankings/RankRules.h"

#include <cmath>

#include "foundation/CommonTool.h"
#include "foundation/TextFormat.h"

namespace RankRules {

std::string ScoreText(RankType type, double score) {
    if (type == RankType::EndLess) {
        // An infinite score or one that is not a number becomes 0, as it has no integer value to
        // convert to. 123.9 gives "123m".
        const double whole = std::isfinite(score) ? std::trunc(score) : 0.0;
        return TextFormat::Format("{0}m", {static_cast<long long>(whole)});
    }
    const long long level = std::isfinite(score) ? static_cast<long long>(std::trunc(score)) : 0;
    return CommonTool::GetLocalText("Level", {level});
}

std::string IconSprite(int place) {
    return place >= 1 && place <= 3 ? "UIAtlas/Rank/rank" + std::to_string(place) : std::string();
}

std::string BackgroundSprite(int place) {
    return place <= 10 ? "UIAtlas/Rank/rankbg" : "UIAtlas/Common/tyt";
}

int ScrollRow(int index) {
    // Index 8 stays at row 0, while index 9 gives row 2, with seven entries before the player's.
    return index >= 9 ? index - 7 : 0;
}

int MyIndex(const RankServerData& data) {
    const auto& ranks = data.result.ranks;
    // Matches on `sort`, so the entries need not start at the first place or lie in order.
    for (std::size_t i = 0; i < ranks.size(); ++i)
        if (ranks[i].sort == data.result.mySort) return static_cast<int>(i);
    return -1;
}

std::string Countdown(float seconds) {
    // 125.7 is cut to 125 and reads 02:05; 3700 reads 61:40. Zero or less reads 00:00.
    const long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
    const std::string time = TextFormat::Format("{0:D2}:{1:D2}", {whole / 60, whole % 60});
    return CommonTool::GetLocalText("RefreshTime", {time});
}

}  // namespace RankRules
