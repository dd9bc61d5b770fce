// The settings file of the game with its command-line overrides (the app and the test harness
// read it before they boot a GameContext).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// Reads the settings file (a JSON object) and applies "section.key=value" overrides; a value is
// read as JSON when it parses ("true", "3001", "\"x\"") and as text otherwise. False with `error`
// when the file is not a JSON object or an override is not of that form.
bool LoadSettings(const std::string& file, const std::vector<std::string>& overrides, nlohmann::json& out,
                  std::string& error);
// "assets/settings.json" of the asset folder.
std::string DefaultSettingsFile();
