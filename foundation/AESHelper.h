// AESHelper: the text cipher of the web activity: AES in ECB mode with PKCS#7 padding (OpenSSL
// EVP), the key being the UTF-8 bytes of a key text (16, 24 or 32 bytes: AES-128, -192, -256),
// the plain text UTF-8 and the cipher text Base64. The caller supplies the key; none is built in.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class AesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AESHelper {
public:
    // The Base64 cipher text of `text`; an empty text gives an empty result. Throws AesError for a
    // key that is not 16, 24 or 32 bytes.
    static std::string AesEncrypt(std::string_view text, std::string_view key);
    // The plain text of a Base64 cipher text; an empty input gives an empty result. Throws
    // AesError for a bad key, text that is not Base64, or a cipher text that does not decrypt.
    static std::string AesDecrypt(std::string_view base64, std::string_view key);

    static std::string Base64Encode(std::string_view bytes);
    // Throws AesError when the text is not Base64.
    static std::string Base64Decode(std::string_view text);
};
