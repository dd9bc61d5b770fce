/*
 * Answers two web pages with plain-text lists of links and holds the token cipher that one of them
 * needs. A request goes from the HTTP route through a shared lambda, which cuts the raw query out
 * of the request target, to Contest or Activity, and the Reply they return becomes the response.
 * Contest opens the incoming token, checks that its text has the expected fields, then seals the
 * configured counts with the same key. The page functions are const and only read the options, so
 * requests leave nothing behind for later ones. Settings are checked once in FromSettings, before
 * a server is built from them.
 */
#include "server/lib/PartnerServer.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/log/Log.h"

namespace devserver {

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

bool IsTokenKey(const std::string& key) {
    // The cast to unsigned char keeps std::isalnum defined for bytes above 127, and the c < 128
    // test keeps out letters that a locale might add.
    return key.size() == 16 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return c < 128 && std::isalnum(c); });
}

// The value of `name` in a raw query, exactly as sent; empty when absent.
std::string RawParam(const std::string& query, const std::string& name) {
    std::size_t start = 0;
    // With <= the piece after a trailing "&" is still visited, as an empty one; the next start is
    // then size + 1, which ends the loop.
    while (start <= query.size()) {
        std::size_t amp = query.find('&', start);
        if (amp == std::string::npos) amp = query.size();
        // Matching only at the start of a piece keeps "xtoken=" from passing for "token=". In
        // "token=ab+c=&x=1" the "&" is at 11, so the value is the 11 - 0 - 5 - 1 = 5 characters
        // "ab+c=", its own "=" included. The first match wins.
        if (query.compare(start, name.size() + 1, name + "=") == 0)
            return query.substr(start + name.size() + 1, amp - start - name.size() - 1);
        start = amp + 1;
    }
    return {};
}

// The "key=value" pairs of a token text joined by "&".
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t amp = text.find('&', start);
        if (amp == std::string::npos) amp = text.size();
        const std::string part = text.substr(start, amp - start);
        const std::size_t eq = part.find('=');
        // Splits at the first "=", so a value may itself hold "="; a piece without one is dropped.
        if (eq != std::string::npos) out.emplace_back(part.substr(0, eq), part.substr(eq + 1));
        start = amp + 1;
    }
    return out;
}

// The reason is both logged and sent to the client, so callers must pass fixed wording and never
// part of a token or query.
PartnerServer::Reply Refused(const std::string& why) {
    eng::Log::Warn("partner: page refused (400): " + why);
    return {400, why};
}

}  // namespace

bool PartnerOptions::FromSettings(const nlohmann::json& settings, PartnerOptions& out, bool& present,
                                  std::string& error) {
    const nlohmann::json* s = &settings;
    if (s->is_object() && s->contains("server") && (*s)["server"].is_object()) s = &(*s)["server"];
    present = false;
    if (!s->is_object() || !s->contains("standIn") || !(*s)["standIn"].is_object() ||
        !(*s)["standIn"].contains("partner"))
        return true;
    const nlohmann::json& p = (*s)["standIn"]["partner"];
    if (!p.is_object()) {
        error = "\"partner\" must be an object";
        return false;
    }
    if (!p.contains("tokenKey") || !p["tokenKey"].is_string() ||
        !IsTokenKey(p["tokenKey"].get<std::string>())) {
        error = "\"partner.tokenKey\" must be a text of 16 ASCII letters and digits";
        return false;
    }
    // Filled apart from `out`, so a bad count leaves the caller's options untouched; an absent
    // count keeps its default.
    PartnerOptions read;
    read.tokenKey = p["tokenKey"].get<std::string>();
    for (auto [key, field] :
         {std::pair{"joinCount", &read.joinCount}, std::pair{"chipCount", &read.chipCount},
          std::pair{"diamondCount", &read.diamondCount}}) {
        if (!p.contains(key)) continue;
        // The range test runs on long long before the value is narrowed to int. An unsigned number
        // too large for long long turns negative there and is refused as well.
        if (!p[key].is_number_integer() || p[key].get<long long>() < 0 || p[key].get<long long>() > 1000000) {
            error = std::string("\"partner.") + key + "\" must be an integer 0..1000000";
            return false;
        }
        *field = p[key].get<int>();
    }
    out = std::move(read);
    present = true;
    return true;
}

std::string SealPartnerToken(const std::string& text, const std::string& key) {
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    // PKCS#7 adds 1 to 16 bytes: a 42-byte text becomes 48, and a 16-byte one becomes 32.
    std::vector<unsigned char> sealed(text.size() + 16);
    int n = 0, tail = 0;
    // The key length must be tested first, because EVP_EncryptInit_ex reads 16 bytes from the
    // pointer without knowing its length.
    if (key.size() != 16 || !ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, k, nullptr) != 1 ||
        EVP_EncryptUpdate(ctx.get(), sealed.data(), &n, reinterpret_cast<const unsigned char*>(text.data()),
                          int(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), sealed.data() + n, &tail) != 1)
        return {};
    // Base64 writes 4 characters for every 3 bytes begun, and EVP_EncodeBlock adds a closing NUL.
    // 48 sealed bytes need 64 + 1; the resize then drops the NUL.
    std::string out(4 * ((std::size_t(n + tail) + 2) / 3) + 1, '\0');
    out.resize(
        std::size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), sealed.data(), n + tail)));
    return out;
}

std::optional<std::string> OpenPartnerToken(const std::string& base64, const std::string& key) {
    // Checked by hand because OpenSSL's decoder skips white space instead of refusing it. A
    // percent-escaped token fails here too, since "%" is not in the alphabet.
    const bool alphabet = std::all_of(base64.begin(), base64.end(), [](unsigned char c) {
        return c < 128 && (std::isalnum(c) || c == '+' || c == '/' || c == '=');
    });
    if (key.size() != 16 || base64.empty() || base64.size() % 4 != 0 || !alphabet) return std::nullopt;
    // EVP_DecodeUpdate/Final give the exact byte count, the "=" padding left out.
    std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> b64(EVP_ENCODE_CTX_new(),
                                                                        EVP_ENCODE_CTX_free);
    std::vector<unsigned char> bytes(base64.size());
    int n = 0, tail = 0;
    if (!b64) return std::nullopt;
    EVP_DecodeInit(b64.get());
    // Only a negative result is an error: EVP_DecodeUpdate returns 0, not 1, once it has met the
    // closing padding.
    if (EVP_DecodeUpdate(b64.get(), bytes.data(), &n, reinterpret_cast<const unsigned char*>(base64.data()),
                         int(base64.size())) < 0 ||
        EVP_DecodeFinal(b64.get(), bytes.data() + n, &tail) < 0)
        return std::nullopt;
    const int size = n + tail;
    // ECB ciphertext comes in whole 16-byte blocks, and padding makes even an empty text fill one.
    if (size == 0 || size % 16 != 0) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string plain(std::size_t(size) + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int m = 0, last = 0;
    // The final step checks the padding, which is where a wrong key normally shows.
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()), nullptr) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &m, bytes.data(), size) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + m, &last) != 1)
        return std::nullopt;
    plain.resize(std::size_t(m + last));
    return plain;
}

PartnerServer::PartnerServer(PartnerOptions options, const ConnectionLimits& limits)
    : m_options(std::move(options)), m_thread(limits) {
    // The routes capture `this`, so the object must stay at its address while they can be called.
    auto answer = [this](const httplib::Request& req, httplib::Response& res, bool contest) {
        // The raw request target: httplib's own parameters would have decoded "+" to a space.
        const std::size_t q = req.target.find('?');
        const std::string query = q == std::string::npos ? std::string() : req.target.substr(q + 1);
        const Reply reply = contest ? Contest(query) : Activity(query);
        res.status = reply.status;
        res.set_content(reply.body, "text/plain; charset=utf-8");
    };
    m_thread.Http().Get(kContestPath, [answer](const httplib::Request& req, httplib::Response& res) {
        answer(req, res, true);
    });
    m_thread.Http().Get(kActivityPath, [answer](const httplib::Request& req, httplib::Response& res) {
        answer(req, res, false);
    });
}

PartnerServer::~PartnerServer() {
    Stop();
}

bool PartnerServer::Start(const std::string& host, int port, std::string& error) {
    return m_thread.Start(host, port, error);
}

void PartnerServer::Stop() {
    m_thread.Stop();
}

PartnerServer::Reply PartnerServer::Contest(const std::string& rawQuery) const {
    const std::string token = RawParam(rawQuery, "token");
    if (token.empty()) return Refused("no token");
    const std::optional<std::string> text = OpenPartnerToken(token, m_options.tokenKey);
    if (!text) return Refused("the token does not decrypt");
    // The game's token names the player, the package and the two counts.
    int seen = 0;
    // Random bytes can by chance end in valid padding, so a token that decrypts is not proof of
    // the right key; the field names are tested too. Their values are not used, and other keys are
    // ignored.
    for (const auto& [key, value] : Pairs(*text))
        if (key == "user_id" || key == "package_name" || key == "chip_count" || key == "join_count") ++seen;
    if (seen != 4) return Refused("the token is not the game's token text");
    const std::string gem = "join_count=" + std::to_string(m_options.joinCount) +
                            "&chip_count=" + std::to_string(m_options.chipCount) +
                            "&diamond_count=" + std::to_string(m_options.diamondCount);
    eng::Log::Info("partner: contest page served (joins " + std::to_string(m_options.joinCount) + ", chips " +
                   std::to_string(m_options.chipCount) + ", diamonds " +
                   std::to_string(m_options.diamondCount) + ")");
    // The reward link must precede the close link, as links are followed in order.
    return {200, "uniwebview://get-gem?token=" + SealPartnerToken(gem, m_options.tokenKey) +
                     "\nuniwebview://close_webview\n"};
}

PartnerServer::Reply PartnerServer::Activity(const std::string& rawQuery) const {
    // The id only has to be present and non-empty; its value changes nothing in the answer.
    if (RawParam(rawQuery, "device_id").empty()) return Refused("no device id");
    eng::Log::Info("partner: activity page served");
    return {200, "byted://close_webview\n"};
}

}  // namespace devserver
