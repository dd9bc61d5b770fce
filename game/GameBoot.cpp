/*
 * Lays command-line overrides over the settings read from a file, one after another, so an
 * override beats the file and a later one beats an earlier. Every failure returns with a sentence
 * in error.
 */
#include "game/GameBoot.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/json/JsonText.h"
#include "engine/res/Resources.h"

bool LoadSettings(const std::string& file, const std::vector<std::string>& overrides, nlohmann::json& out,
                  std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the settings file " + file;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string why;
    if (!eng::ParseJson(ss.str(), out, why)) {
        error = "the settings file " + file + " is " + why;
        return false;
    }
    if (!out.is_object()) {
        error = "the settings file " + file + " is not a JSON object";
        return false;
    }
    for (const std::string& o : overrides) {
        size_t eq = o.find('=');
        size_t dot = o.find('.');
        // The first dot must come before the first equals sign, with text on both its sides:
        // "a.b=1.5" (dot 1, eq 3) passes, "a=b.c" (dot 3, eq 1) fails.
        if (eq == std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 >= eq) {
            error = "a setting override is written section.key=value, not \"" + o + "\"";
            return false;
        }
        std::string section = o.substr(0, dot), key = o.substr(dot + 1, eq - dot - 1),
                    value = o.substr(eq + 1);
        nlohmann::json v;
        if (!eng::ParseJson(value, v, why)) v = value;
        // A missing section, or one that holds a plain value, is replaced by an empty object
        // first.
        if (!out[section].is_object()) out[section] = nlohmann::json::object();
        out[section][key] = std::move(v);
    }
    return true;
}

std::string DefaultSettingsFile() {
    return eng::Resources::DefaultAssetRoot() + "/settings.json";
}
