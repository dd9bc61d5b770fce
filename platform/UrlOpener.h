// UrlOpener: the platform's way of opening a web address in the device's browser or store app
// (the side menu's link to another game). The address is a setting, never outside input; it is
// still checked before it is handed on: only an https address of printable characters without
// spaces or quotes is opened, so it can never reach a command line as more than one argument.
// The headless stand-in logs the address it would open; the window's opener lives in the SDL
// front end; tests use RecordingUrlOpener (platform/Recorders.h).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace plat {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the browser or store app.
    virtual bool Open(const std::string& url) = 0;
};

// An https address with a host, at most 2048 characters, printable ASCII without spaces,
// quotes, backslashes or angle brackets.
bool IsOpenableUrl(const std::string& url);

// Reads "crossPromotion" from the "links" section of `settings` (or from `settings` itself when
// it has no such section). False with `error` naming the setting when it is missing or not an
// openable address; `out` is then left as it was.
bool ReadCrossPromotionUrl(const nlohmann::json& settings, std::string& out, std::string& error);

// The stand-in of a run without a window: it opens nothing and logs the address it was given.
class LogUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace plat
