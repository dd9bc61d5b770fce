// Row reading of the garage and economy records.
#include "data/GarageRecords.h"

#include <cstdint>
#include <limits>

#include "data/RowReader.h"

// Turns one row of a text table into a filled record, column by column, through a RowReader built
// for that table and row. The quoted strings are the table's column names and need not match the
// members they fill, so a member can be renamed freely while a changed string looks up another
// column. Most readers copy cells as they stand. The two draw records share one template, which
// gathers their numbered columns into lists and then bounds the total weight with SumWeights.
CarCfg CarCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    CarCfg c;
    // PlayerData::CheckAgainstTables collects these ids: a saved garage slot whose car id is no
    // longer among them is set to -1.
    c.ID = r.Int("id");
    c.name = r.Str("neme");
    c.displayname = r.Str("displayname");
    c.level = r.Int("level");
    c.control = r.Float("control");
    c.turnFwdDuration = r.Float("turnFwdDuration");
    c.turnFwdAngleRate = r.Float("turnFwdAngleRate");
    c.turnTiltAngle = r.Float("turnTiltAngle");
    c.icon = r.Int("icon");
    c.model = r.Str("model");
    c.loadScene = r.Int("loadScene");
    // Coin amounts go through Dec, as PlayerData holds its money in a Decimal; diamond amounts are
    // plain ints like iOwnDiamond.
    c.output_gold = r.Dec("output_gold");
    c.gold_interval = r.Float("gold_interval");
    c.output_gold_second = r.Dec("output_gold_second");
    c.gold = r.Dec("gold");
    c.unlock_buy_gold_level = r.Int("unlock_buy_gold_level");
    c.buy_gold = r.Dec("buy_gold");
    c.add_gold = r.Float("add_gold");
    c.diamond = r.Int("diamond");
    c.share_diamond = r.Int("share_diamond");
    c.unlock_buy_diamond_level = r.Int("unlock_buy_diamond_level");
    c.buy_diamond = r.Int("buy_diamond");
    c.add_diamond = r.Int("add_diamond");
    c.sell_gold = r.Dec("sell_gold");
    c.speed = r.Float("speed");
    c.driftSpeed = r.Float("driftSpeed");
    c.driftSpeed_percentage = r.Float("driftSpeed_percentage");
    c.mass = r.Float("mass");
    c.driftTime = r.Float("driftTime");
    c.bonusCar_level = r.Int("bonusCar_level");
    c.flyTime = r.Float("FlyTime");
    c.flyScale = r.Float("FlyScale");
    c.desccontrol = r.Str("desccontrol");
    c.merge_exp = r.Int("merge_exp");
    c.uiScale = r.Float("uiScale");
    c.mapScale = r.Float("mapScale");
    // Scaled once here, so a cell of 250 is stored as 0.25.
    c.acc_speed = r.Float("acc_speed") * 0.001f;
    c.add_speed = r.Float("add_speed");
    return c;
}

ItemCfg ItemCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    ItemCfg c;
    c.ID = r.Int("id");
    c.name = r.Str("name");
    c.level = r.Int("level");
    c.desc = r.Str("desc");
    c.type = r.Int("type");
    c.value = r.Int("value");
    c.price = r.Dec("price");
    c.icon = r.Str("icon");
    return c;
}

BoostPriceCfg BoostPriceCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    BoostPriceCfg c;
    c.boost_id = r.Int("boost_id");
    c.time_hour = r.Int("time_hour");
    c.diamond_price = r.Int("diamond_price");
    c.text_name = r.Str("text_name");
    c.text_desc = r.Str("text_desc");
    c.icon = r.Str("icon");
    return c;
}

namespace {

// The six columns prefix0..prefix5, each value except -1.
std::vector<int> DrawColumns(const RowReader& r, const std::string& prefix) {
    std::vector<int> values;
    for (int i = 0; i <= 5; ++i) {
        // An empty cell takes row 0's value, so it is skipped only if that value is -1.
        const int v = r.Int(prefix + std::to_string(i));
        // Dropping closes the gap: cells 3, -1, 5, -1, -1, -1 give {3, 5}.
        if (v != -1) values.push_back(v);
    }
    return values;
}

// T needs only the members id, random_levelList and random_weightList, so the two record types
// need no common base.
template <typename T>
T ReadDraw(std::string_view table, int row) {
    const RowReader r(table, row);
    T c;
    c.id = r.Int("id");
    c.random_levelList = DrawColumns(r, "random_level_");
    // Levels and weights are filtered separately, so their positions correspond only when a row
    // puts -1 in the same columns of both.
    c.random_weightList = DrawColumns(r, "random_weight_");
    // The draw sums the weights in 32 bits: a row whose sum does not fit is malformed data.
    if (SumWeights(c.random_weightList) > std::numeric_limits<std::int32_t>::max())
        r.Fail("random_weight_0", std::to_string(SumWeights(c.random_weightList)),
               "a weight sum within int32");
    return c;
}

}  // namespace

FreeCarsCfg FreeCarsCfg::Read(std::string_view table, int row) {
    return ReadDraw<FreeCarsCfg>(table, row);
}
AdCarsCfg AdCarsCfg::Read(std::string_view table, int row) {
    return ReadDraw<AdCarsCfg>(table, row);
}

FreeCarsLevelUpCfg FreeCarsLevelUpCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    FreeCarsLevelUpCfg c;
    c.minus_level = r.Int("minus_level");
    c.freelevelup_chance = r.Int("freelevelup_chance");
    c.plus_level = r.Int("plus_level");
    return c;
}

FreeBonusCfg FreeBonusCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    FreeBonusCfg c;
    c.id = r.Int("ID");
    c.type = r.Int("type");
    c.time = r.Int("time");
    c.weigth = r.Int("weight");
    c.rate = r.Int("rate");
    c.desc = r.Str("desc");
    c.hintImage = r.Str("hintImage");
    c.hintText = r.Str("hintText");
    return c;
}

OfflineRewardCfg OfflineRewardCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    OfflineRewardCfg c;
    c.min_time = r.Int("min_time");
    c.max_time = r.Int("max_time");
    c.revenue_multiple = r.Float("revenue_multiple");
    return c;
}

StageFreeCarCfg StageFreeCarCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    StageFreeCarCfg c;
    c.id = r.Int("id");
    // A single column despite its numbered name: it does not pass through DrawColumns, so -1 is
    // stored as it is.
    c.random_level_01 = r.Int("random_level_01");
    c.num = r.Int("num");
    return c;
}

UserLevelCfg UserLevelCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    UserLevelCfg c;
    c.user_level = r.Int("user_level");
    // The largest level_up_exp over all rows caps the experience of a loaded save: steps of 100,
    // 250 and 400 hold it at 400.
    c.level_up_exp = r.Int("level_up_exp");
    c.max_plane = r.Int("max_plane");
    c.level_up_reward = r.Dec("level_up_reward");
    c.reward_diamond = r.Int("reward_diamond");
    return c;
}

std::int64_t SumWeights(const std::vector<int>& weights) {
    // The 64-bit total lets ReadDraw see an excess: two weights of 2000000000 give 4000000000,
    // past the int32 limit of 2147483647. An empty list gives 0.
    std::int64_t sum = 0;
    for (const int w : weights) sum += w;
    return sum;
}
