#include "server/lib/SignatureCheck.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace devserver {

namespace {

// The UTF-16 code units of a UTF-8 text (texts come from a JSON parser, so they are valid).
std::u16string ToUtf16(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c >> 4) == 0xE) {
            cp = c & 0x0F;
            extra = 2;
        } else {
            cp = c & 0x07;
            extra = 3;
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string TextForm(const nlohmann::ordered_json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::string:
            return v.get<std::string>();
        case nlohmann::json::value_t::boolean:
            return v.get<bool>() ? "True" : "False";
        case nlohmann::json::value_t::number_integer:
            return std::to_string(v.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return std::to_string(v.get<std::uint64_t>());
        default:
            return v.dump();  // floats, nested objects and lists as JSON text
    }
}

}  // namespace

bool Utf16Less(const std::string& a, const std::string& b) {
    return ToUtf16(a) < ToUtf16(b);
}

std::vector<std::string> SignedTexts(const nlohmann::ordered_json& body, const std::string& key) {
    std::vector<std::string> texts;
    for (const auto& [name, value] : body.items()) {
        if (name == "signature" || value.is_null()) continue;
        texts.push_back(TextForm(value));
    }
    texts.push_back(key);
    std::sort(texts.begin(), texts.end(), Utf16Less);
    return texts;
}

std::string Sha1Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr);
    std::string hex;
    char buf[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", digest[i]);
        hex += buf;
    }
    return hex;
}

std::string ExpectedSignature(const nlohmann::ordered_json& body, const std::string& key) {
    std::string joined;
    for (const auto& t : SignedTexts(body, key)) joined += t;
    return Sha1Hex(joined);
}

}  // namespace devserver
