/*
 * Turns a JSON request into a time stamp and a signature over its values. Sign takes the stamp
 * once, then Signature has SignedTexts collect, sort and return the texts, joins them and hashes
 * the result with Sha1Hex. The sort works on UTF-16 copies, while the hash covers the UTF-8
 * originals. The one shared state is the replaceable clock in the game context, guarded by its own
 * mutex. The caller has to send the returned stamp unchanged, because the signature covers it.
 */
#include "services/RequestSigner.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/json/JsonText.h"
#include "foundation/Context.h"
#include "services/ServerSettings.h"

namespace {

// The clock of the game context's signatures (the system clock when none is set).
struct SignerClock {
    // Held both while the clock is replaced and while it is called, so a clock must not itself
    // call SetClock or Timestamp.
    std::mutex mutex;
    RequestSigner::UtcClock clock;
};

// UTF-16 code units of a valid UTF-8 text (texts here come out of the JSON parser).
std::u16string Utf16(const std::string& s) {
    std::u16string out;
    // A UTF-8 character of 1 to 3 bytes becomes one unit and one of 4 bytes becomes two, so the
    // byte count is enough room.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i++]);
        // The lead byte tells how many bytes follow. For C3 A9 one follows: C3 & 1F is 3, and 3 <<
        // 6 joined with 29 gives E9.
        int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0   ? lead
                      : extra == 1 ? (lead & 0x1F)
                      : extra == 2 ? (lead & 0x0F)
                                   : (lead & 0x07);
        // The size check ends the loop at the end of the text, even if the lead byte promised
        // more.
        for (; extra > 0 && i < s.size(); --extra)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // Code points above FFFF need a surrogate pair: 1F600 less 10000 is F600, which gives
            // D83D and DE00. Such a pair sorts before FF01, although its UTF-8 bytes sort after
            // it, which is why the order is not taken from the bytes.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 | (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
        }
    }
    return out;
}

// Strings come out bare, since dump() would add quotes and escapes and so change the hash.
// Fractions, arrays and objects take the JSON text of dump(). Null does not get here from
// SignedTexts, which skips it.
std::string TextForm(const nlohmann::ordered_json& v) {
    using T = nlohmann::json::value_t;
    switch (v.type()) {
        case T::string:
            return v.get<std::string>();
        case T::boolean:
            return v.get<bool>() ? "True" : "False";
        case T::number_integer:
            return std::to_string(v.get<std::int64_t>());
        // Read as unsigned, because values above the signed 64-bit range would come out negative
        // otherwise.
        case T::number_unsigned:
            return std::to_string(v.get<std::uint64_t>());
        default:
            return v.dump();
    }
}

}  // namespace

void RequestSigner::SetClock(UtcClock clock) {
    SignerClock& c = Context::Of<SignerClock>();
    std::lock_guard lock(c.mutex);
    c.clock = std::move(clock);
}

std::string RequestSigner::Timestamp() {
    double seconds = 0;
    {
        // FindOf may give null, and then the system clock serves. The lock starts out empty so
        // that it can be taken when there is a state, and it lasts to the end of the block, past
        // the call of the clock.
        SignerClock* c = Context::FindOf<SignerClock>();
        std::unique_lock<std::mutex> lock;
        if (c) lock = std::unique_lock<std::mutex>(c->mutex);
        if (c && c->clock) {
            seconds = c->clock();
        } else {
            using namespace std::chrono;
            seconds = duration<double>(system_clock::now().time_since_epoch()).count();
        }
    }
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    return std::to_string(static_cast<long long>(std::nearbyint(seconds)));
}

// With values "x", 10, true and null, key "K" and stamp "5", the result is "10", "5", "K", "True",
// "x", which Signature joins to "105KTruex".
std::vector<std::string> RequestSigner::SignedTexts(std::string_view json, const std::string& key,
                                                    const std::string& timestamp) {
    nlohmann::ordered_json obj;
    std::string error;
    if (!eng::ParseJson(json, obj, error)) throw std::invalid_argument("the request is " + error);
    if (!obj.is_object()) throw std::invalid_argument("the request is not a JSON object");
    std::vector<std::pair<std::u16string, std::string>> texts;
    for (const auto& [name, value] : obj.items()) {
        if (value.is_null()) continue;
        std::string t = TextForm(value);
        // Moving `t` in the same call is fine: std::move merely casts, and the text is taken over
        // after Utf16 has read it.
        texts.emplace_back(Utf16(t), std::move(t));
    }
    texts.emplace_back(Utf16(key), key);
    texts.emplace_back(Utf16(timestamp), timestamp);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (auto& t : texts) out.push_back(std::move(t.second));
    return out;
}

std::string RequestSigner::Signature(std::string_view json, const std::string& key,
                                     const std::string& timestamp) {
    std::string joined;
    for (const auto& t : SignedTexts(json, key, timestamp)) joined += t;
    return Sha1Hex(joined);
}

std::pair<std::string, std::string> RequestSigner::Sign(std::string_view json, const std::string& key) {
    std::string timestamp = Timestamp();
    std::string signature = Signature(json, key, timestamp);
    return {std::move(timestamp), std::move(signature)};
}

std::pair<std::string, std::string> RequestSigner::Sign(std::string_view json) {
    return Sign(json, ServerSettings::Current().signKey);
}

std::string RequestSigner::Sha1Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("SHA-1 is not available");
    std::string hex;
    hex.reserve(2 * length);
    // Two hex digits and the closing zero. The padding of "%02x" keeps a byte such as 10 as "0a",
    // so 20 bytes give 40 digits.
    char buf[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", digest[i]);
        hex += buf;
    }
    return hex;
}
