// The stand-in partner pages over HTTP on loopback: the contest page reads the token the game
// built (the game's own cipher, "+" kept as sent in the raw query) and replies its configured
// get-gem and close_webview links, refuses what it cannot read with 400 and no links, the activity
// page only closes, the settings are checked, and no token, plain text or device id is logged.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/AESHelper.h"
#include "server/lib/PartnerServer.h"

namespace {

// Sixteen characters, as is the other key in the refusal cases below, so that one is turned down
// for what it decrypts to and not for its length.
constexpr const char* kKey = "k3y0123456789abc";

std::string GameText(int chips) {
    return "user_id=dev-42&package_name=com.velmora.pellory.jrtt&chip_count=" + std::to_string(chips) +
           "&join_count=0";
}

class PartnerServerTest : public ::testing::Test {
protected:
    // The values are given by position: the key, then the join, chip and diamond counts that the
    // reply shows as 2, 5 and 30. A field inserted among them would shift the rest. The client is
    // declared after the server and is therefore destroyed first.
    devserver::PartnerServer server{devserver::PartnerOptions{kKey, 2, 5, 30}};
    std::unique_ptr<httplib::Client> client;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Start("127.0.0.1", 0, error)) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        client->set_url_encode(false);  // sent as the game's client sends it: "+" stays "+"
    }
    httplib::Result Get(const std::string& target) { return client->Get(target.c_str()); }
};

}  // namespace

TEST_F(PartnerServerTest, TheContestPageReadsTheGamesTokenAsSentAndRepliesItsCounts) {
    // A token whose Base64 holds "+": decoded as a query parameter it would turn into a space.
    std::string token;
    // A different chip count gives a different token; the search stops at the first one with a
    // "+". The assertion after it ends the test if 200 counts gave none, since the query handling
    // would then go unchecked.
    for (int chips = 0; chips < 200 && token.find('+') == std::string::npos; ++chips)
        token = AESHelper::AesEncrypt(GameText(chips), kKey);
    ASSERT_NE(token.find('+'), std::string::npos);
    // Must exist before the first request, so that it catches the lines of both pages.
    eng::LogCapture log;
    auto r = Get(std::string(devserver::PartnerServer::kContestPath) + "?token=" + token);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    const std::string prefix = "uniwebview://get-gem?token=";
    // Searching backwards from position 0 can match only at the start, so this means "begins
    // with".
    ASSERT_EQ(r->body.rfind(prefix, 0), 0u) << r->body;
    const std::size_t end = r->body.find('\n');
    const std::string gem = r->body.substr(prefix.size(), end - prefix.size());
    // The counts are the configured ones: the token itself said join_count=0, so an echo of it
    // would fail.
    EXPECT_EQ(AESHelper::AesDecrypt(gem, kKey), "join_count=2&chip_count=5&diamond_count=30");
    EXPECT_EQ(r->body.substr(end + 1), "uniwebview://close_webview\n");

    auto a = Get(std::string(devserver::PartnerServer::kActivityPath) + "?device_id=dev-42");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 200);
    EXPECT_EQ(a->body, "byted://close_webview\n");
    for (const std::string& line : log.Lines())
        for (const std::string& secret :
             {token, gem, std::string("dev-42"), std::string("user_id="), std::string("diamond_count=30")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(PartnerServerTest, WhatItCannotReadGetsNoLinks) {
    const std::string contest = std::string(devserver::PartnerServer::kContestPath) + "?";
    // The cases reach further and further into the reading of a token. Sixteen bytes of "x" are
    // valid Base64 and exactly one AES block, so they get past both of those checks;
    // "chip_count=3" is encrypted with the right key and fails only because the rest of the game's
    // text is absent.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no token", contest},
        {"an empty token", contest + "token="},
        {"not Base64", contest + "token=%%%%"},
        {"another key", contest + "token=" + AESHelper::AesEncrypt(GameText(3), "fedcba9876543210")},
        {"whole blocks of nothing", contest + "token=" + AESHelper::Base64Encode(std::string(16, 'x'))},
        {"not the game's text", contest + "token=" + AESHelper::AesEncrypt("chip_count=3", kKey)},
        {"an activity without a device", std::string(devserver::PartnerServer::kActivityPath)},
    };
    for (const auto& [name, target] : cases) {
        SCOPED_TRACE(name);
        auto r = Get(target);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400);
        // Both kinds of link, uniwebview and byted, contain "://", so one search rules out either.
        EXPECT_EQ(r->body.find("://"), std::string::npos) << r->body;
    }
}

TEST(PartnerOptionsTest, SettingsAreCheckedWithoutQuotingTheKey) {
    devserver::PartnerOptions o;
    // Starts as true so that the call has to clear it. A missing section is a success with present
    // false, not an error.
    bool present = true;
    std::string error;
    ASSERT_TRUE(devserver::PartnerOptions::FromSettings(nlohmann::json{{"server", {{"standIn", {}}}}}, o,
                                                        present, error));
    EXPECT_FALSE(present) << "no partner section: no partner";
    const auto partner = [](nlohmann::json p) {
        return nlohmann::json{{"server", {{"standIn", {{"partner", p}}}}}};
    };
    ASSERT_TRUE(devserver::PartnerOptions::FromSettings(partner({{"tokenKey", kKey}, {"diamondCount", 30}}),
                                                        o, present, error));
    EXPECT_TRUE(present);
    EXPECT_EQ(o.diamondCount, 30);
    // Not in the settings given, so this is the default.
    EXPECT_EQ(o.joinCount, 1);
    for (const nlohmann::json& bad :
         {nlohmann::json{{"tokenKey", "short-secret"}}, nlohmann::json{{"tokenKey", kKey}, {"chipCount", -1}},
          nlohmann::json{{"tokenKey", kKey}, {"joinCount", "2"}}}) {
        // A message left from the round before would otherwise satisfy the check that there is
        // one.
        error.clear();
        EXPECT_FALSE(devserver::PartnerOptions::FromSettings(partner(bad), o, present, error)) << bad.dump();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find("short-secret"), std::string::npos) << error;
    }
}
