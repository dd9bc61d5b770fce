#include "services/LogSafeText.h"

#include <nlohmann/json.hpp>

#include "engine/json/JsonText.h"
#include "engine/log/Log.h"

namespace {

void MaskIn(nlohmann::ordered_json& j) {
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            if (key == "playerID" && value.is_string())
                value = MaskPlayerId(value.get<std::string>());
            else
                MaskIn(value);
        }
    } else if (j.is_array()) {
        for (auto& v : j) MaskIn(v);
    }
}

}  // namespace

std::string MaskPlayerId(std::string_view id) {
    // Long ids keep their first four characters so that log lines of one device can be matched.
    if (id.size() > 8) return std::string(id.substr(0, 4)) + "****";
    return "****";
}

std::string LogSafeJson(std::string_view json) {
    nlohmann::ordered_json j;
    std::string error;
    if (!eng::ParseJson(json, j, error)) return eng::Log::Printable(json);
    MaskIn(j);  // recursive, within the parse's depth limit
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
