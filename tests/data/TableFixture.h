// Builds small table texts for the data tests: a header, a default row 0 that fills every
// column, and later rows that set only the cells a test is about (the rest left empty, so they
// take row 0's value).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testdata {

using Columns = std::vector<std::pair<std::string, std::string>>;  // column name, row-0 value
using Cells = std::map<std::string, std::string>;                  // column name, cell

inline std::string MakeTable(const Columns& columns, const std::vector<Cells>& laterRows) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? "\t" : "") + columns[i].first;
    text += "\n";
    for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? "\t" : "") + columns[i].second;
    text += "\n";
    for (const Cells& row : laterRows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            auto it = row.find(columns[i].first);
            text += (i ? "\t" : "") + (it == row.end() ? std::string() : it->second);
        }
        text += "\n";
    }
    return text;
}

// Every column of the "car" table with a row-0 value.
inline Columns CarColumns() {
    return {{"id", "1"},
            {"neme", "car_name_1"},
            {"displayname", "Car 1"},
            {"level", "1"},
            {"control", "0.5"},
            {"turnFwdDuration", "0.2"},
            {"turnFwdAngleRate", "1.1"},
            {"turnTiltAngle", "8"},
            {"icon", "1"},
            {"model", "car01"},
            {"loadScene", "0"},
            {"output_gold", "5"},
            {"gold_interval", "1000"},
            {"output_gold_second", "5"},
            {"gold", "0"},
            {"unlock_buy_gold_level", "1"},
            {"buy_gold", "100"},
            {"add_gold", "1.15"},
            {"diamond", "0"},
            {"share_diamond", "5"},
            {"unlock_buy_diamond_level", "2"},
            {"buy_diamond", "10"},
            {"add_diamond", "0"},
            {"sell_gold", "50"},
            {"speed", "20"},
            {"driftSpeed", "15"},
            {"driftSpeed_percentage", "0.8"},
            {"mass", "1"},
            {"driftTime", "0.5"},
            {"bonusCar_level", "-1"},
            {"FlyTime", "1"},
            {"FlyScale", "1"},
            {"desccontrol", "desc_control"},
            {"merge_exp", "1"},
            {"uiScale", "1"},
            {"mapScale", "1"},
            {"acc_speed", "500"},
            {"add_speed", "2"}};
}

}  // namespace testdata
