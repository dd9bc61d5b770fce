// The car models' numbers (see CarModelRules.h).
#include "progression/carmodels/CarModelRules.h"

#include <algorithm>

#include "data/PlayerData.h"
#include "engine/log/Log.h"

// Compares player values with the rows' conditions, sums bonuses and pages the model list, working
// on the data passed in. A record with VideoNum at or below 0 counts as unlocked and a positive
// one as a video count still running; the sums, the paging and the video counting depend on that
// meaning. CountVideo works on pages that BuildPages made, and writes each new count to both the
// slot and the record so the two stay equal.
std::optional<CarModelOpenCondition> CarModelRules::ConditionNamed(const std::string& name) {
    static constexpr std::pair<const char*, CarModelOpenCondition> kNames[] = {
        {"SignInDays", CarModelOpenCondition::Type01},      {"MaxCar", CarModelOpenCondition::Type02},
        {"MapLevel", CarModelOpenCondition::Type03},        {"MatchMapLevel", CarModelOpenCondition::Type04},
        {"EndlessDistance", CarModelOpenCondition::Type05}, {"PlayerLevel", CarModelOpenCondition::Type06},
        {"AdCoin", CarModelOpenCondition::Type07},
    };
    for (const auto& [n, c] : kNames)
        if (name == n) return c;
    return std::nullopt;
}

double CarModelRules::ComparedValue(const PlayerData& p, int c) {
    switch (CarModelOpenCondition(c)) {
        case CarModelOpenCondition::Type01:
            return p.signInDays;
        case CarModelOpenCondition::Type02:
            return p.iMaxLockedCarId();
        case CarModelOpenCondition::Type03:
            return p.IMapLevel();
        case CarModelOpenCondition::Type04:
            return p.IMatchMapLevel();
        case CarModelOpenCondition::Type05:
            return p.iMaxEndlessDistance();
        case CarModelOpenCondition::Type06:
            return p.iPlayerLv();
        case CarModelOpenCondition::Type07:
            return p.iAdCoin;
        default:
            // The video condition lands here too; -1 lies below every openValue of 0 or more, so
            // the comparison reaches no such row.
            return -1;
    }
}

// With v = 7, rows with openValue 3 and 7 are found and one with 14 is not, unless its model
// already has a record: a recorded model stays found even when the value is lower.
std::vector<const CarModelCfg*> CarModelRules::Reached(const std::vector<CarModelCfg>& rows, int c, double v,
                                                       const CarModelRecords& records) {
    std::vector<const CarModelCfg*> out;
    for (const CarModelCfg& row : rows)
        if (row.openCondition == c && (row.openValue <= v || records.count(row.id))) out.push_back(&row);
    return out;
}

std::size_t CarModelRules::PairedAtts(const CarModelCfg& row) {
    // Three kinds and two values give 2, which keeps AttBonus from indexing past the shorter list.
    return std::min(row.attType.size(), row.attValue.size());
}

void CarModelRules::CheckRows(const std::vector<CarModelCfg>& rows) {
    for (const CarModelCfg& row : rows)
        if (row.attType.size() != row.attValue.size())
            eng::Log::Warn("car model " + std::to_string(row.id) + ": " + std::to_string(row.attType.size()) +
                           " bonus kinds and " + std::to_string(row.attValue.size()) + " values; the first " +
                           std::to_string(PairedAtts(row)) + " pairs count");
}

// Walks the records rather than the rows, so a model without a record adds nothing, and a record
// without a row is skipped. Unlocked values of 5 and 10 for kind k give 15 / 100 = 0.15.
float CarModelRules::AttBonus(const std::vector<CarModelCfg>& rows, const CarModelRecords& records, int k) {
    float sum = 0;
    for (const auto& [id, info] : records) {
        if (!IsUnlocked(info)) continue;
        const CarModelCfg* row = Row(rows, id);
        if (!row) continue;
        const std::size_t n = PairedAtts(*row);
        for (std::size_t i = 0; i < n; ++i)
            if (row->attType[i] == k) sum += row->attValue[i];
    }
    return sum / 100.0f;
}

bool CarModelRules::HasAny(const CarModelRecords& records) {
    return std::any_of(records.begin(), records.end(), [](const auto& r) { return IsUnlocked(r.second); });
}

const CarModelCfg* CarModelRules::Row(const std::vector<CarModelCfg>& rows, int id) {
    for (const CarModelCfg& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

CarModelPages CarModelRules::BuildPages(const std::vector<CarModelCfg>& rows, CarModelRecords& records,
                                        int& adopt) {
    adopt = 0;
    // Rounds up: 13 rows give (13 + 5) / 6 = 3 pages, the last with one row and five slots left
    // Empty; no rows give no pages.
    const std::size_t count = (rows.size() + pageShowCount - 1) / pageShowCount;
    CarModelPages pages(count, std::vector<CarModelSlot>(pageShowCount));
    for (std::size_t p = 0; p < count; ++p)
        for (std::size_t j = 0; j < std::size_t(pageShowCount); ++j) {
            const std::size_t r = p * pageShowCount + j;
            CarModelSlot& slot = pages[p][j];
            if (r >= rows.size()) continue;  // empty
            const CarModelCfg& row = rows[r];
            const auto stored = records.find(row.id);
            if (stored == records.end()) {
                // The fresh record must stay out of records, because its VideoNum of 0 would make
                // IsUnlocked true there.
                slot = {CarModelInfo{row.id, 1, 0}, CarModelSlot::Locked};
                continue;
            }
            slot.info = stored->second;
            if (row.openCondition != int(CarModelOpenCondition::Type08) || slot.info.VideoNum <= 0) {
                slot.state = CarModelSlot::Unlocked;
            } else if (slot.info.VideoNum < row.openValue) {
                slot.state = CarModelSlot::Locked;
            } else {
                slot.state = CarModelSlot::Unlocked;
                // With -1 stored, the next build takes the first branch and does not report the
                // model for adoption again.
                slot.info.VideoNum = -1;
                if (!adopt) adopt = row.id;
            }
            records[row.id] = CarModelInfo{row.id, 1, slot.info.VideoNum};
        }
    return pages;
}

void CarModelRules::CountVideo(const std::vector<CarModelCfg>& rows, CarModelPages& pages,
                               CarModelRecords& records, std::vector<bool>& unlockedOnPage) {
    unlockedOnPage.assign(pages.size(), false);
    bool anyUnlocked = false;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (CarModelSlot& slot : pages[p]) {
            if (slot.state == CarModelSlot::Empty) continue;
            const CarModelCfg* row = Row(rows, slot.info.ID);
            if (!row || row->openCondition != int(CarModelOpenCondition::Type08)) continue;
            if (slot.state == CarModelSlot::Locked) {
                // With openValue 3 the count runs 1, 2, then -1 with the slot unlocked. The first
                // count also creates the record of a model that had none.
                slot.info.VideoNum += 1;
                if (slot.info.VideoNum >= row->openValue) {
                    slot.info.VideoNum = -1;
                    slot.state = CarModelSlot::Unlocked;
                }
                records[slot.info.ID] = CarModelInfo{slot.info.ID, 1, slot.info.VideoNum};
            }
            if (slot.state == CarModelSlot::Unlocked) anyUnlocked = true;
        }
        // anyUnlocked carries over from page to page: if the second of three pages holds the first
        // unlocked video model, the flags read false, true, true.
        unlockedOnPage[p] = anyUnlocked;
    }
}
