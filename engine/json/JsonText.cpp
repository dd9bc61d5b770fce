#include "engine/json/JsonText.h"

#include <nlohmann/json.hpp>

namespace eng {

std::size_t JsonNesting(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character, a quote included
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) return limit + 1;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

template <class BasicJson>
bool ParseJson(std::string_view text, BasicJson& out, std::string& error, std::size_t maxDepth) {
    if (JsonNesting(text, maxDepth) > maxDepth) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    try {
        out = BasicJson::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // nlohmann's message without the text it quotes after "last read".
        std::string what = e.what();
        const std::size_t from = what.find("] ");
        what = what.substr(from == std::string::npos ? 0 : from + 2);
        what = what.substr(0, what.find("; last read"));
        error = "not JSON: " + what;
        return false;
    }
}

template bool ParseJson<nlohmann::json>(std::string_view, nlohmann::json&, std::string&, std::size_t);
template bool ParseJson<nlohmann::ordered_json>(std::string_view, nlohmann::ordered_json&, std::string&,
                                                std::size_t);

}  // namespace eng
