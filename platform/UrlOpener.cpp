// The address check of the URL opener, its setting and the headless stand-in.
#include "platform/UrlOpener.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "platform/SettingsSection.h"

namespace plat {

namespace {

constexpr std::size_t kMaxUrlLength = 2048;
constexpr const char* kScheme = "https://";

bool Printable(char c) {
    // The two bounds refuse bytes above ASCII whether char is signed or not.
    return c > ' ' && c < 127 && c != '"' && c != '\'' && c != '\\' && c != '<' && c != '>' && c != '`';
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
    const std::string scheme = kScheme;
    if (url.size() > kMaxUrlLength || url.compare(0, scheme.size(), scheme) != 0) return false;
    for (char c : url)
        if (!Printable(c)) return false;
    const std::size_t hostEnd = url.find_first_of("/?#", scheme.size());
    const std::string host = url.substr(scheme.size(), hostEnd - scheme.size());
    // An '@' in the host part would make the text before it user information and the real host
    // what follows; one later in the path is allowed.
    return !host.empty() && host.find('@') == std::string::npos;
}

bool ReadCrossPromotionUrl(const nlohmann::json& settings, std::string& out, std::string& error) {
    const nlohmann::json* links = nullptr;
    if (!SettingsSection(settings, "links", links, error)) return false;
    auto it = links->find("crossPromotion");
    if (it == links->end()) {
        error = "links.crossPromotion is missing";
        return false;
    }
    // The type is tested first because get<std::string>() throws on a number or an object.
    if (!it->is_string() || !IsOpenableUrl(it->get<std::string>())) {
        error = "links.crossPromotion must be an https address, not " + QuoteSetting(*it);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool LogUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        eng::Log::Warn("url opener: not an https address, not opened");
        return false;
    }
    eng::Log::Info("url opener (no window): " + url);
    return true;
}

}  // namespace plat
