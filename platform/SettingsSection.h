// Reading one section of the game's settings for the desktop stand-ins: the code that makes them
// may hold the whole settings object or only the section, and both are accepted.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace plat {

// The section `name` of `settings` when `settings` holds one, else `settings` itself (taken to
// be the section). False with `error` when the section, or what stands for it, is not an object.
bool SettingsSection(const nlohmann::json& settings, const std::string& name, const nlohmann::json*& section,
                     std::string& error);

// A setting's value as it may be quoted in an error: compact JSON, cut short when long.
std::string QuoteSetting(const nlohmann::json& value);

}  // namespace plat
