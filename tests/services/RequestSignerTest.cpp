// Signing: known signatures for fixed inputs, what enters the signed list, time-stamp rounding.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/Context.h"
#include "server/lib/SignatureCheck.h"
#include "services/RequestSigner.h"

namespace {

// Feeds fixed JSON bodies to the signer and compares first the sorted list of texts and then the
// hex digest, so a mismatch shows which of the two steps went wrong. The server's own check then
// recomputes the digest from the completed body, which ties the two sides together. Time comes
// from a clock that the tests replace, which makes the stamp, and with it the signature,
// repeatable.
const std::string kKey = "Ab3dEf6hIj9kLm2nOp5qRs8tUv1wXy4z";
const std::string kStamp = "1767225600";

// `sorted` holds the values without their JSON keys, together with the stamp and the signing key.
struct Vector {
    const char* name;
    std::string json;
    std::vector<std::string> sorted;
    const char* signature;
};

TEST(RequestSignerTest, KnownSignaturesForFixedInputs) {
    // Values sort as text, not as numbers: in the first case "1" comes before "1234567890", then
    // the stamp, and only then "3". Capitals come before small letters, so "False" precedes
    // "device-42". In the last case the character starting with byte F0 precedes the one starting
    // with EF, because in UTF-16 it is a surrogate pair whose first unit is lower.
    const std::vector<Vector> cases = {
        {"chip: false written False, numbers in decimal",
         R"({"opType":"CHIP","sync":false,"playerID":"device-42","gameID":"1234567890","join_count":3,"join_state":1})",
         {"1", "1234567890", kStamp, "3", kKey, "CHIP", "False", "device-42"},
         "34e3064490c16dc85ea9e32e60f7aa437312b08b"},
        {"two equal values both count",
         R"({"opType":"CHIP","sync":false,"playerID":"device-42","gameID":"1234567890","join_count":1,"join_state":1})",
         {"1", "1", "1234567890", kStamp, kKey, "CHIP", "False", "device-42"},
         "9a697422bd2375c4a0005b08e30b800060776eed"},
        {"login: null name and null stamp skipped, empty token adds nothing",
         R"({"opType":"LOGIN","sync":"true","playerID":"device-42","playerName":null,"gameID":"1234567890",)"
         R"("os":"android","device":"desktop/720*1280","token":"","timestamp":null,"signature":null,"version":"1.0.0"})",
         {"", "1.0.0", "1234567890", kStamp, kKey, "LOGIN", "android", "desktop/720*1280", "device-42",
          "true"},
         "e61f415b0209e96c3fe2359e240e3c34cb15bc99"},
        {"rank: the text true stays lower case",
         R"({"opType":"RANK","playerID":"device-42","type":2,"gameID":"1234567890","sync":"true"})",
         {"1234567890", kStamp, "2", kKey, "RANK", "device-42", "true"},
         "09d6aa6a52e9780c194c8235b2e28e2353f5ed0a"},
        {"order of UTF-16 code units, not of UTF-8 bytes",
         "{\"a\":\"\xEF\xBC\xA1\",\"b\":\"\xF0\x9F\x98\x80\"}",
         {kStamp, kKey, "\xF0\x9F\x98\x80", "\xEF\xBC\xA1"},
         "a83c2442aa8c8d2204c43f65a27c8cc4a9c3c829"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RequestSigner::SignedTexts(c.json, kKey, kStamp), c.sorted);
        EXPECT_EQ(RequestSigner::Signature(c.json, kKey, kStamp), c.signature);
        // The stand-in server, which sees the stamp as a value of the final body, agrees.
        auto body = nlohmann::ordered_json::parse(c.json);
        body["timestamp"] = kStamp;
        // The server has to leave this value out of its list, or its digest would differ from the
        // expected one.
        body["signature"] = "ignored";
        EXPECT_EQ(devserver::ExpectedSignature(body, kKey), c.signature);
    }
}

TEST(RequestSignerTest, Sha1IsLowerCaseHex) {
    EXPECT_EQ(RequestSigner::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(RequestSigner::Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(RequestSignerTest, TimestampRoundsToNearestWithTiesToEven) {
    Context ctx;  // the clock set here goes with it
    // The first tie goes down to the even 1767225600 and the second up to the even 1767225602, so
    // neither truncating nor rounding halves up would pass both.
    const std::vector<std::pair<double, const char*>> cases = {{1767225600.5, "1767225600"},
                                                               {1767225601.5, "1767225602"},
                                                               {1767225600.49, "1767225600"},
                                                               {1767225600.51, "1767225601"}};
    for (const auto& [seconds, text] : cases) {
        RequestSigner::SetClock([s = seconds] { return s; });
        EXPECT_EQ(RequestSigner::Timestamp(), text) << seconds;
    }
    // Rounds down to kStamp, so the result can be compared with a signature made from the fixed
    // stamp.
    RequestSigner::SetClock([] { return 1767225600.2; });
    auto [stamp, signature] = RequestSigner::Sign(R"({"opType":"RANK"})", kKey);
    EXPECT_EQ(stamp, kStamp);
    EXPECT_EQ(signature, RequestSigner::Signature(R"({"opType":"RANK"})", kKey, kStamp));
    RequestSigner::SetClock({});
}

TEST(RequestSignerTest, TextThatIsNotAnObjectIsRefused) {
    // A parse error thrown by nlohmann itself would not match, as it does not derive from
    // std::invalid_argument.
    EXPECT_THROW(RequestSigner::SignedTexts("not json", kKey, kStamp), std::invalid_argument);
    EXPECT_THROW(RequestSigner::SignedTexts("[1,2]", kKey, kStamp), std::invalid_argument);
}

}  // namespace
