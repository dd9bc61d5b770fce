// Row reading of the progression and presentation records.
#include "data/ProgressionRecords.h"

#include "data/RowReader.h"

// Fills one record from one table row: each Read binds a RowReader to the table name and row, then
// copies cells into fields by column name. The reads share no state and may run in any order. An
// error thrown for a malformed cell leaves Read before the return, so callers don't receive a
// half-filled record. CarModelCfg is the one record here that goes past one cell per field,
// cutting three of its cells into lists.
TaskCfg TaskCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    TaskCfg c;
    c.ID = r.Int("ID");
    c.task_id = r.Int("task_id");
    c.task_type = r.Int("task_type");
    c.task_subtype = r.Int("task_subtype");
    c.task_logic = r.Int("task_logic");
    c.task_name = r.Str("task_name");
    c.task_desc = r.Str("task_desc");
    c.accept_level = r.Int("accept_level");
    c.complete_condition = r.Str("complete_condition");
    c.comm_award = r.Str("comm_award");
    c.mission_icon = r.Str("mission_icon");
    c.task_name_eng = r.Str("task_name_eng");
    c.task_desc_eng = r.Str("task_desc_eng");
    return c;
}

DaysLoginCfg DaysLoginCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    DaysLoginCfg c;
    c.day = r.Int("day");
    c.type = r.Int("type");
    c.reward = r.Int("reward");
    c.multiple_reward = r.Int("multiple_reward");
    c.extra_reward = r.Int("extra_reward");
    return c;
}

PrizeCfg PrizeCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    PrizeCfg c;
    c.ID = r.Int("id");
    c.type = r.Int("type");
    c.num = r.Int("num");
    c.weight = r.Int("weight");
    c.icon = r.Str("icon");
    c.text = r.Str("text");
    return c;
}

HintCfg HintCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    HintCfg c;
    c.ID = r.Int("id");
    c.type = r.Int("type");
    c.num = r.Int("num");
    c.icon = r.Str("icon");
    c.text = r.Str("text");
    return c;
}

CarModelCfg CarModelCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    CarModelCfg c;
    c.id = r.Int("id");
    c.modelName = r.Str("modelName");
    c.model = r.Str("model");
    c.icon = r.Str("icon");
    c.iconShadow = r.Str("iconShadow");
    c.openCondition = r.Int("openCondition");
    c.openValue = r.Int("openValue");
    c.openDesc = r.Str("openDesc");
    // The emptiness test is needed because SplitText gives one empty part for empty text, which
    // would turn an empty cell into a list holding a single 0. Inside a filled cell an empty item
    // does count: "3||5" gives 3, 0, 5, so later items keep their position.
    const std::string types = r.Str("attType");
    if (!types.empty())
        for (const std::string_view item : SplitText(types, '|'))
            c.attType.push_back(item.empty() ? 0 : r.WholeInt("attType", item));
    // Empty items become 0 here too, which keeps the pairing with attType: "10||5" still has 5 in
    // third place. The two lists are filled independently and their lengths are not compared.
    const std::string values = r.Str("attValue");
    if (!values.empty())
        for (const std::string_view item : SplitText(values, '|'))
            c.attValue.push_back(item.empty() ? 0.0f : r.WholeFloat("attValue", item));
    // emplace_back copies each view into its own string, so the list does not depend on this local
    // text.
    const std::string descs = r.Str("attDesc");
    for (const std::string_view item : SplitText(descs, '|')) c.attDesc.emplace_back(item);
    c.animationTime01 = r.Float("animationTime01");
    c.animationTime02 = r.Float("animationTime02");
    c.animationTime03 = r.Float("animationTime03");
    c.hudong = r.Float("hudong");
    c.hudong2 = r.Float("hudong2");
    return c;
}

TranslationCfg TranslationCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    TranslationCfg c;
    c.key = r.Str("key");
    c.chinese = r.Str("Chinese");
    c.english = r.Str("English");
    // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
    // of "ais" would become part of \xA7.
    c.french = r.Str(
        "Fran\xC3\xA7"
        "ais");
    c.russian = r.Str("Russian");
    return c;
}

SoundCfg SoundCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    SoundCfg c;
    // The number is cast without a range check, so a value with no matching enumerator is kept as
    // it is.
    c.eType = static_cast<SoundType>(r.Int("Type"));
    c.Name = r.Str("Name");
    c.Debug = r.Str("Debug");
    return c;
}

EffectCfg EffectCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    EffectCfg c;
    c.id = r.Int("id");
    c.Name = r.Str("Name");
    c.Debug = r.Str("Debug");
    return c;
}
