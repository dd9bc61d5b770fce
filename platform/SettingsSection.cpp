// Reading one section of the game's settings for the desktop stand-ins.
#include "platform/SettingsSection.h"

#include "engine/log/Log.h"

namespace plat {

bool SettingsSection(const nlohmann::json& settings, const std::string& name, const nlohmann::json*& section,
                     std::string& error) {
    section = &settings;
    if (settings.is_object()) {
        // A member with that name wins whatever its type, so {"links": 5} fails below instead of
        // falling back to the whole object. The pointer borrows from `settings` and must not
        // outlive it.
        if (auto it = settings.find(name); it != settings.end()) section = &*it;
    }
    if (section->is_object()) return true;
    error = "the settings section \"" + name + "\" is not an object";
    return false;
}

std::string QuoteSetting(const nlohmann::json& value) {
    // The replace handler keeps dump from throwing on invalid UTF-8.
    return eng::Log::Printable(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), 64);
}

}  // namespace plat
