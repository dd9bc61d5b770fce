// AES-ECB with PKCS#7 and Base64 through OpenSSL's EVP interface (see AESHelper.h).
#include "foundation/AESHelper.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>
#include <vector>

namespace {

// Picks the AES variant from the key's byte count alone, so 16 characters of plain ASCII select
// AES-128, while a 16-character text with multi-byte UTF-8 characters has another length. Any
// other length throws.
const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            throw AesError("AES key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
    }
}

// Serves both directions; `encrypt` selects the mode and the message of a failed final step. The
// unique_ptr frees the context on the throwing paths too.
std::string Run(std::string_view input, std::string_view key, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx) throw AesError("cannot create a cipher context");
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        throw AesError("cannot start the cipher");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);  // PKCS#7
    // Padding makes the output longer than the input: 16 bytes of text become 32, because PKCS#7
    // adds a whole block to a text that already fills its blocks. The 32 spare bytes cover that.
    std::vector<unsigned char> out(input.size() + 32);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, reinterpret_cast<const unsigned char*>(input.data()),
                         int(input.size())) != 1)
        throw AesError("cipher update failed");
    // The final call writes after the n1 bytes already produced. When decrypting it also checks
    // the padding of the last block, which is where a wrong key normally shows.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1)
        throw AesError(encrypt ? "cipher final failed" : "the cipher text does not decrypt with this key");
    return std::string(reinterpret_cast<const char*>(out.data()), size_t(n1 + n2));
}

}  // namespace

std::string AESHelper::Base64Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    // Every 3 bytes, or a started group of 3, become 4 characters. The extra byte is for the
    // terminating NUL that EVP_EncodeBlock writes, and the resize below drops it: 4 bytes need 8
    // characters, so 9 are reserved.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

std::string AESHelper::Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    // Line breaks and blanks are removed first, so wrapped text decodes and the length test below
    // counts only Base64 characters.
    for (char c : text)
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') clean += c;
    if (clean.empty()) return {};
    if (clean.size() % 4 != 0) throw AesError("not Base64 text");
    for (char c : clean)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '='))
            throw AesError("not Base64 text");
    std::string out(clean.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(clean.data()), int(clean.size()));
    if (n < 0) throw AesError("not Base64 text");
    // EVP_DecodeBlock keeps the bytes of the "=" padding as zeros: drop them.
    size_t pad = 0;
    // "QQ==" decodes to 3 bytes, of which 2 stand for padding, so 1 byte remains.
    if (clean.size() >= 1 && clean[clean.size() - 1] == '=') ++pad;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++pad;
    out.resize(size_t(n) - pad);
    return out;
}

std::string AESHelper::AesEncrypt(std::string_view text, std::string_view key) {
    // An empty text returns before the key is looked at, so no key error is raised for it.
    if (text.empty()) return {};
    return Base64Encode(Run(text, key, true));
}

std::string AESHelper::AesDecrypt(std::string_view base64, std::string_view key) {
    if (base64.empty()) return {};
    // Called only for its throw: a bad key is reported ahead of any fault in the text.
    CipherFor(key);
    const std::string bytes = Base64Decode(base64);
    // Input made only of white space passes the empty test above but decodes to nothing, so it
    // throws here.
    if (bytes.empty() || bytes.size() % 16 != 0) throw AesError("the cipher text is not whole AES blocks");
    return Run(bytes, key, false);
}
