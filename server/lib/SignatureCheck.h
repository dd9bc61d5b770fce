// How the stand-in game server checks a request's signature: every non-null value of the body
// except "signature" in its text form, plus the signing key, sorted by UTF-16 code units,
// joined with no separator and hashed with SHA-1 (40 lower-case hex digits).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace devserver {

// The texts that enter the signature, sorted, key included.
std::vector<std::string> SignedTexts(const nlohmann::ordered_json& body, const std::string& key);
// The signature the body should carry.
std::string ExpectedSignature(const nlohmann::ordered_json& body, const std::string& key);
// Lower-case hex SHA-1 of the bytes.
std::string Sha1Hex(const std::string& bytes);
// Ordinal order of UTF-16 code units, for UTF-8 texts.
bool Utf16Less(const std::string& a, const std::string& b);

}  // namespace devserver
