#include "server/lib/StandInOptions.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace devserver {

namespace {

const nlohmann::json& Section(const nlohmann::json& settings) {
    if (settings.is_object() && settings.contains("server") && settings["server"].is_object())
        return settings["server"];
    return settings;
}

template <class T>
bool ReadNumber(const nlohmann::json& obj, const char* key, T& out, std::string& error) {
    if (!obj.contains(key)) return true;
    if (!obj[key].is_number()) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = obj[key].get<T>();
    return true;
}

}  // namespace

bool IsValidGameId(const std::string& id) {
    return id.size() == 10 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsValidSignKey(const std::string& key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return c < 128 && std::isalnum(c); });
}

bool StandInOptions::FromSettings(const nlohmann::json& settings, StandInOptions& out, std::string& error) {
    const nlohmann::json& s = Section(settings);
    if (!s.is_object()) {
        error = "the server settings are not an object";
        return false;
    }
    if (!s.contains("gameID") || !s["gameID"].is_string() || !IsValidGameId(s["gameID"].get<std::string>())) {
        error = "\"gameID\" must be a text of 10 decimal digits";
        return false;
    }
    if (!s.contains("signKey") || !s["signKey"].is_string() ||
        !IsValidSignKey(s["signKey"].get<std::string>())) {
        error = "\"signKey\" must be a text of 32 ASCII letters and digits";
        return false;
    }
    out.gameID = s["gameID"].get<std::string>();
    out.signKey = s["signKey"].get<std::string>();

    static const nlohmann::json kEmpty = nlohmann::json::object();
    const nlohmann::json& st = s.contains("standIn") && s["standIn"].is_object() ? s["standIn"] : kEmpty;
    if (st.contains("country")) {
        if (!st["country"].is_string()) {
            error = "\"country\" must be a text";
            return false;
        }
        out.country = st["country"].get<std::string>();
    }
    if (!ReadNumber(st, "eventOpen", out.eventOpen, error) ||
        !ReadNumber(st, "renameIntervalSec", out.renameIntervalSec, error) ||
        !ReadNumber(st, "rankRefreshSec", out.rankRefreshSec, error) ||
        !ReadNumber(st, "timestampWindowSec", out.timestampWindowSec, error) ||
        !ReadNumber(st, "workerThreads", out.connections.workerThreads, error) ||
        !ReadNumber(st, "maxConnections", out.connections.maxConnections, error) ||
        !ReadNumber(st, "maxConnectionsPerAddress", out.connections.maxConnectionsPerAddress, error) ||
        !ReadNumber(st, "headerTimeoutMs", out.connections.headerTimeoutMs, error) ||
        !ReadNumber(st, "requestTimeoutMs", out.connections.requestTimeoutMs, error) ||
        !ReadNumber(st, "newPlayersPerMinute", out.newPlayersPerMinute, error) ||
        !out.connections.Valid(error)) {
        return false;
    }
    if (out.newPlayersPerMinute < 1) {
        error = "\"newPlayersPerMinute\" must be at least 1";
        return false;
    }
    if (st.contains("bannedWords")) {
        if (!st["bannedWords"].is_array()) {
            error = "\"bannedWords\" must be a list of texts";
            return false;
        }
        out.bannedWords.clear();
        for (const auto& w : st["bannedWords"]) {
            if (!w.is_string() || w.get<std::string>().empty()) {
                error = "\"bannedWords\" must be a list of non-empty texts";
                return false;
            }
            out.bannedWords.push_back(w.get<std::string>());
        }
    }
    if (st.contains("configTexts")) {
        if (!st["configTexts"].is_object()) {
            error = "\"configTexts\" must map file names to texts";
            return false;
        }
        out.configTexts.clear();
        for (const auto& [name, text] : st["configTexts"].items()) {
            if (!text.is_string()) {
                error = "\"configTexts\" entry \"" + name + "\" must be a text";
                return false;
            }
            out.configTexts[name] = text.get<std::string>();
        }
    }
    if (st.contains("rankBoard")) {
        if (!st["rankBoard"].is_object()) {
            error = "\"rankBoard\" must map board types to lists";
            return false;
        }
        out.rankBoard.clear();
        for (const auto& [type, list] : st["rankBoard"].items()) {
            int t = 0;
            try {
                std::size_t used = 0;
                t = std::stoi(type, &used);
                if (used != type.size()) throw std::invalid_argument(type);
            } catch (const std::exception&) {
                error = "\"rankBoard\" key \"" + type + "\" is not a board number";
                return false;
            }
            if (!list.is_array()) {
                error = "\"rankBoard\" board " + type + " must be a list";
                return false;
            }
            auto& board = out.rankBoard[t];
            for (const auto& e : list) {
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("score") ||
                    !e["score"].is_number()) {
                    error = "\"rankBoard\" board " + type +
                            " entries need a text \"name\" and a number \"score\"";
                    return false;
                }
                board.push_back({e["name"].get<std::string>(), e["score"].get<double>()});
            }
        }
    }
    return true;
}

}  // namespace devserver
