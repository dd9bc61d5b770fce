// The endless road's group picker (see EndlessRandom.h).
#include "race/track/EndlessRandom.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/RowReader.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "foundation/NumberText.h"

namespace {

// What every EndlessRandom of a game shares.
struct EndlessOffGroups {
    // Group ids that may be picked only inside the date window and below the card cap.
    std::vector<int> ids;
    eng::DateTime start;
    eng::DateTime end;
    // Any value below 1 keeps the off-groups barred, so they stay out until the settings are read.
    int maxCount = -1;
    // Worked out by RefreshOffDate and then kept: a window that opens in mid-run counts from the
    // next ResetRandom.
    bool inOffDate = false;
    EndlessRandom::CardCount cardCount;
};

// The accessors below return references into this one object, so an assignment through them
// changes the setting for every picker in the context.
EndlessOffGroups& Off() {
    return Context::Of<EndlessOffGroups>();
}

// Gives 0 to maxExclusive - 1. It falls back to 0 for a bound of 1 or less, or without a runtime,
// so callers get the first entry.
int Draw(int maxExclusive) {
    if (maxExclusive <= 1) return 0;
    eng::Runtime* rt = eng::Runtime::Current();
    return rt ? rt->Random().Range(0, maxExclusive) : 0;
}

}  // namespace

std::vector<int>& EndlessRandom::OffGroupIDList() {
    return Off().ids;
}

eng::DateTime& EndlessRandom::OffGroupStartTime() {
    return Off().start;
}

eng::DateTime& EndlessRandom::OffGroupEndTime() {
    return Off().end;
}

int& EndlessRandom::nMaxCount() {
    return Off().maxCount;
}

bool& EndlessRandom::bInOffDate() {
    return Off().inOffDate;
}

void EndlessRandom::SetCardCount(CardCount count) {
    Off().cardCount = std::move(count);
}

eng::DateTime EndlessRandom::Now() {
    eng::Runtime* rt = eng::Runtime::Current();
    return rt ? rt->Clock().Now() : eng::DateTime();
}

int EndlessRandom::NextGroupId(float roadLength) {
    // ResetRandom leaves Auto here, so a run begins with Forward, the left list. The side flips
    // even when the pick then fails, so the next call tries the other list.
    lastDir = lastDir == GridDir::Forward ? GridDir::Right : GridDir::Forward;
    const RegionDesc& region = GetRegionDesc(roadLength);
    const int id = PickGroupId(GetGroupList(region, lastDir));
    if (id < 0)
        eng::Log::Error("endless region " + std::to_string(region.ID) + " has no candidate group on its " +
                        (lastDir == GridDir::Right ? "right" : "left") + " side");
    return id;
}

// Regions start where the road has got to, not where the previous range ended. If region 1 covers
// 0 to 300 and the next group is asked for at 320, region 2 starts at 320, and with a range of 400
// it lasts to 720.
const RegionDesc& EndlessRandom::GetRegionDesc(float roadLength) {
    // Each step moves to the next row; a whole round of rows without a positive range would
    // never end the loop, so one round more than the table has rows is the limit.
    const size_t limit = ConfigMgr::GetInstance().GetEndlessList().size() + 1;
    for (size_t step = 0; roadLength >= totalRange; ++step) {
        if (step > limit) {
            eng::Log::Error("no endless region has a positive range; region " +
                            std::to_string(regionDesc.ID) + " is kept for the rest of the run");
            // No finite road length reaches infinity, so later calls skip the loop and the message
            // is logged once until ResetRandom.
            totalRange = std::numeric_limits<float>::infinity();
            break;
        }
        const std::vector<RegionDesc>& rows = ConfigMgr::GetInstance().GetEndlessList();
        if (rows.empty()) {
            eng::Log::Error("the endless table has no region");
            totalRange = std::numeric_limits<float>::infinity();
            break;
        }
        // This becomes the region start that the map builder queues the new look under.
        lastRange = roadLength;
        // An id no row has starts the regions over from the first row.
        const int next = regionDesc.ID < 1 ? 1 : regionDesc.ID + 1;
        const auto it =
            std::find_if(rows.begin(), rows.end(), [next](const RegionDesc& r) { return r.ID == next; });
        regionDesc = it != rows.end() ? *it : rows.front();
        // A range of 0 or less leaves the total at or below the road length, so the loop moves on
        // to the next row.
        totalRange = roadLength + float(regionDesc.range);
    }
    return regionDesc;
}

const std::vector<WeightCandidate>& EndlessRandom::GetGroupList(const RegionDesc& region, GridDir side) {
    return side == GridDir::Right ? region.groupRightList : region.groupLeftList;
}

// Two draws: a candidate by weight, then one of its ids with equal chances.
int EndlessRandom::PickGroupId(const std::vector<WeightCandidate>& candidates) {
    const WeightCandidate* c = PickCandidate(candidates);
    return c ? PickRandom(c->datas) : -1;
}

// One listed id bars the whole candidate: with 9 listed, a candidate holding 4 and 9 cannot yield
// 4 either.
bool EndlessRandom::IsOffGroup(const WeightCandidate& c) {
    return std::any_of(c.datas.begin(), c.datas.end(), [](int id) {
        return std::find(OffGroupIDList().begin(), OffGroupIDList().end(), id) != OffGroupIDList().end();
    });
}

const WeightCandidate* EndlessRandom::PickCandidate(const std::vector<WeightCandidate>& candidates) {
    const bool allowOff = bInOffDate() && !IsCardLimitReached();
    std::vector<const WeightCandidate*> set;
    for (const WeightCandidate& c : candidates)
        if (!c.datas.empty() && (allowOff || !IsOffGroup(c))) set.push_back(&c);
    // When off-groups are allowed, the first pass has already taken each candidate with ids, so an
    // empty set then means that there is nothing to pick.
    if (set.empty() && !allowOff) {
        for (const WeightCandidate& c : candidates)
            if (!c.datas.empty()) set.push_back(&c);
        if (!set.empty())
            eng::Log::Error("every endless candidate holds an off-group; picking among them all");
    }
    return PickByWeight(set);
}

// Negative weights count as 0, and the wide sum keeps several large int weights from overflowing.
long long EndlessRandom::TotalWeight(const std::vector<const WeightCandidate*>& set) {
    long long total = 0;
    for (const WeightCandidate* c : set)
        if (!c->datas.empty()) total += std::max(0, c->weight);
    return total;
}

const WeightCandidate* EndlessRandom::PickByWeight(const std::vector<const WeightCandidate*>& set) {
    const long long total = TotalWeight(set);
    // Draw takes an int, so a larger total is capped before the conversion.
    return ChooseByWeight(set, Draw(int(std::min<long long>(total, std::numeric_limits<int>::max()))));
}

// Walks the weights, taking each from the draw: with 10, 30 and 60 a draw of 25 passes the first,
// leaves 15 and falls on the second.
const WeightCandidate* EndlessRandom::ChooseByWeight(const std::vector<const WeightCandidate*>& set,
                                                     long long r) {
    const WeightCandidate* last = nullptr;
    for (const WeightCandidate* c : set) {
        if (c->datas.empty()) continue;
        // The same clamp as in TotalWeight; a negative weight would otherwise raise the remaining
        // draw and shift the later shares.
        const int weight = std::max(0, c->weight);
        if (r < weight) return c;
        r -= weight;
        // With all weights at 0 no comparison succeeds, and the last candidate seen is the result.
        last = c;
    }
    return last;
}

int EndlessRandom::PickRandom(const std::vector<int>& ids) {
    if (ids.empty()) return -1;
    return ids[size_t(Draw(int(ids.size())))];
}

void EndlessRandom::ResetRandom() {
    regionDesc = RegionDesc{};
    // With a total of 0 the next GetRegionDesc call has to fetch a row, even at road length 0.
    totalRange = 0;
    lastRange = 0;
    lastDir = GridDir::Auto;
    RefreshOffDate();
}

void EndlessRandom::RefreshOffDate() {
    const eng::DateTime now = Now();
    // Both ends of the window are inclusive, and a cap below 1 turns the off-groups off whatever
    // the date.
    bInOffDate() = nMaxCount() > 0 && OffGroupStartTime() <= now && now <= OffGroupEndTime();
}

// Reaching the cap is enough: with a cap of 3, the third card bars the off-groups. Without a
// counter the total is taken as 0.
bool EndlessRandom::IsCardLimitReached() {
    const EndlessRandom::CardCount& count = Off().cardCount;
    const int cards = count ? count() : 0;
    return cards >= nMaxCount();
}

// "3.15.8:30:0" gives 15 March, 08:30:00 of the current year. Parts beyond the third are ignored,
// in the date as in the clock.
bool EndlessRandom::ParseOffDate(std::string_view text, eng::DateTime& out) {
    const eng::DateTime now = Now();
    // Set before any check, so every failing return leaves the current time in place.
    out = now;
    const auto parts = SplitText(text, '.');
    if (parts.size() < 3) return false;
    const auto clock = SplitText(parts[2], ':');
    if (clock.size() < 3) return false;
    const auto month = NumberText::ParseInt32(parts[0]), day = NumberText::ParseInt32(parts[1]);
    const auto hour = NumberText::ParseInt32(clock[0]), minute = NumberText::ParseInt32(clock[1]),
               second = NumberText::ParseInt32(clock[2]);
    if (!month || !day || !hour || !minute || !second) return false;
    const int year = now.Year();
    if (*month < 1 || *month > 12 || *day < 1) return false;
    // The month's length is the day count between its first day and that of the next month, so
    // leap years need no case of their own; December looks to January of the following year.
    const int64_t first = eng::DateTime::DaysFromCivil(year, *month, 1);
    const int64_t next = *month == 12 ? eng::DateTime::DaysFromCivil(year + 1, 1, 1)
                                      : eng::DateTime::DaysFromCivil(year, *month + 1, 1);
    if (*day > next - first) return false;
    if (*hour < 0 || *hour > 23 || *minute < 0 || *minute > 59 || *second < 0 || *second > 59) return false;
    out = eng::DateTime(year, *month, *day, *hour, *minute, *second);
    return true;
}

// Reads window, cap and id list in that order and stops at the first one that is unusable;
// settings stored before that stay in effect.
void EndlessRandom::LoadOffGroupConfig() {
    const std::string date = ConfKey::GetString(ConfKey::DoNot_Use_OffGroupID_Date);
    if (date.empty()) return;
    const auto window = SplitText(date, '-');
    if (!ParseOffDate(window[0], OffGroupStartTime())) return;
    if (window.size() > 1) ParseOffDate(window[1], OffGroupEndTime());
    nMaxCount() = ConfKey::GetInt(ConfKey::Max_Card_Num);
    if (nMaxCount() < 1) return;
    const std::string list = ConfKey::GetString(ConfKey::Off_GroupID_List);
    if (list.empty()) return;
    const auto ids = SplitText(list, ',');
    if (ids.empty()) return;
    // Cleared only once a new list is at hand, so loading again does not pile up duplicates.
    // Entries that are not numbers are skipped.
    OffGroupIDList().clear();
    for (const std::string_view id : ids)
        if (const auto v = NumberText::ParseInt32(id)) OffGroupIDList().push_back(*v);
}
