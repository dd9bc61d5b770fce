// The cheat panel's rules (see DebugPanelRules.h).
#include "game/debug/DebugPanelRules.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <vector>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "foundation/GameTool.h"
#include "foundation/MessageMgr.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/MergeCarMgr.h"

namespace {

std::string_view Trim(std::string_view t) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

// The number within [low, high] nearest to `v`, as the field's new text; none when `v` is inside.
std::optional<std::string> NearestBound(std::int32_t v, std::int32_t low, std::int32_t high) {
    if (v < low) return std::to_string(low);
    if (v > high) return std::to_string(high);
    return std::nullopt;
}

bool AllDigits(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool HasNonZero(std::string_view t) {
    return std::any_of(t.begin(), t.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// One number of the coin pattern: "[0-9]+\.[0-9]*[1-9][0-9]*", "[0-9]*[1-9][0-9]*\.[0-9]+" or
// "[0-9]*[1-9][0-9]*".
bool IsNumber(std::string_view t) {
    const std::size_t dot = t.find('.');
    if (dot == std::string_view::npos) return !t.empty() && AllDigits(t) && HasNonZero(t);
    const std::string_view before = t.substr(0, dot), after = t.substr(dot + 1);
    if (!AllDigits(before) || !AllDigits(after) || after.empty()) return false;  // one dot at most
    return (!before.empty() && HasNonZero(after)) || HasNonZero(before);
}

// Whether `t` is one or more numbers in a row: a walk over the ends a run of numbers can reach,
// in time bounded by the cube of the (short) text, where a backtracking regex engine takes time
// exponential in the number of digits.
bool IsNumberRun(std::string_view t) {
    std::vector<bool> reached(t.size() + 1, false);
    reached[0] = true;
    for (std::size_t from = 0; from < t.size(); ++from) {
        if (!reached[from]) continue;
        for (std::size_t to = from + 1; to <= t.size(); ++to)
            if (!reached[to] && IsNumber(t.substr(from, to - from))) reached[to] = true;
    }
    return reached[t.size()];
}

}  // namespace

DebugPanelRules::Limits DebugPanelRules::LoadedLimits() {
    ConfigMgr& cfg = ConfigMgr::GetInstance();
    Limits l;
    l.maxCarCount = std::max<int>(1, int(cfg.GetCarList().size()));
    l.maxPlayerLv = std::max<int>(1, int(cfg.GetUserLevelList().size()));
    l.roadMax = std::max(1, ConfKey::GetInt(ConfKey::RoadMax));
    l.matchRoadMax = std::max(1, ConfKey::GetInt(ConfKey::matchRoadMax));
    return l;
}

std::optional<std::int32_t> DebugPanelRules::ParseInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !AllDigits(text)) return std::nullopt;
    // Read as 64 bits first so that the sign applies before the range test (-2147483648 fits).
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return std::int32_t(v);
}

bool DebugPanelRules::MatchesCoinPattern(std::string_view text) {
    if (text.size() > kMaxCoinChars) return false;
    if (AllDigits(text)) return true;  // "([0-9]*)", the empty text too
    // "(number)+(unit)": a two-letter unit, else a one-letter one ("1ab" ends in "b" as well).
    for (const char* unit : {"aa", "ab", "ac", "ad", "ae", "k", "m", "b", "t"}) {
        const std::string_view u(unit);
        if (text.size() > u.size() && text.substr(text.size() - u.size()) == u &&
            IsNumberRun(text.substr(0, text.size() - u.size())))
            return true;
    }
    return false;
}

std::optional<Decimal> DebugPanelRules::CoinAmount(std::string_view text) {
    if (text.empty() || !MatchesCoinPattern(text)) return std::nullopt;
    try {
        const Decimal amount = GameTool::ParseMoney(text);
        // A plain number beyond the money type does not parse; a number times its unit stops at
        // the largest value instead, so a unit text that reaches it went past the cap.
        if (amount.IsNegative() || (amount == Decimal::Max() && !AllDigits(text))) return std::nullopt;
        return amount;
    } catch (const std::exception&) {
        return std::nullopt;  // "1.21.2k", or an amount beyond the money type
    }
}

DebugPanelRules::Verdict DebugPanelRules::Check(Field field, std::string_view text, const Limits& limits) {
    if (text.empty()) return {};
    if (field == Coin) return {CoinAmount(text).has_value(), std::nullopt};
    const std::optional<std::int32_t> v = ParseInt(text);
    if (!v) return {false, std::nullopt};
    switch (field) {
        case Car:
            return {true, NearestBound(*v, 1, limits.maxCarCount)};
        case Level:
            return {true, NearestBound(*v, 1, limits.maxPlayerLv)};
        case Stage:
            return {true, NearestBound(*v, 1, limits.roadMax)};
        case MatchLevel:
            return {true, NearestBound(*v, 1, limits.matchRoadMax)};
        default:
            return {true, NearestBound(*v, 0, INT32_MAX)};
    }
}

const char* DebugPanelRules::LogLabel(Field field) {
    static constexpr const char* kLabels[kFieldCount] = {"Car:",
                                                         "Level:",
                                                         "Stage:",
                                                         "Coin:",
                                                         "Diamond:",
                                                         "carNumInput:",
                                                         "InputField_AdCoinNum:",
                                                         "InputField_MultiCarNum:"};
    return kLabels[size_t(field)];
}

bool DebugPanelRules::SetValid(Field field, bool valid) {
    m_valid[size_t(field)] = valid;
    return ApplyEnabled();
}

bool DebugPanelRules::ApplyEnabled() const {
    return std::all_of(m_valid.begin(), m_valid.end(), [](bool v) { return v; });
}

void DebugPanelRules::Apply(const Texts& texts, const Limits& limits) {
    PlayerData& p = PlayerDataHolder::Get();
    for (int f = 0; f < kFieldCount; ++f) {
        const Field field = Field(f);
        const std::string& text = texts[size_t(f)];
        if (text.empty()) continue;
        eng::Log::Info(std::string(LogLabel(field)) + text);
        const Verdict verdict = Check(field, text, limits);
        if (!verdict.valid || verdict.replacement) {
            eng::Log::Warn(std::string("debug panel: ") + LogLabel(field) + " \"" +
                           eng::Log::Printable(text) + "\" is not a value of the field; skipped");
            continue;
        }
        if (field == Coin) {
            p.nOwnMoney = *CoinAmount(text);
            MessageMgr::Send(MessageKeys::RefreshMoneyDiamondText);
            continue;
        }
        const std::int32_t v = *ParseInt(text);
        switch (field) {
            case Car:
                p.SetiMaxLockedCarId(v);
                GarageLinks::CheckUnlock("MaxCar", v);
                break;
            case Level:
                if (v == p.iPlayerLv()) break;
                p.SetiPlayerLv(v);
                GarageLinks::CheckUnlock("PlayerLevel", v);
                p.iPlayerExp = 0;
                if (UIGameMain* main = UIGameMain::Instance())
                    if (MergeCarMgr* grid = main->MainGrid())
                        grid->RemoveSlotsFrom(MergeCarMgr::SlotCountForLevel(v));
                MessageMgr::Send(MessageKeys::RefreshPlayerExp);
                MessageMgr::Send(MessageKeys::RefreshCarList);
                break;
            case Stage:
                p.SetIMapLevel(v);  // sends "ChangeLevel"
                MessageMgr::Send(MessageKeys::RefreshEndlessNum);
                break;
            case Diamond:
                p.iOwnDiamond = v;
                MessageMgr::Send(MessageKeys::RefreshMoneyDiamondText);
                break;
            case AdCoin:
                p.AddAdCoin(v);  // sends "RefreshAdCoinText"
                break;
            case MatchLevel:
                p.SetIMatchMapLevel(v);
                break;
            default:  // the car count is read, nothing applied
                break;
        }
    }
}
