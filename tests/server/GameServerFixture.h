// The fixture of the stand-in game server's tests: a server on a temporary data folder, signed
// request bodies, and calls straight into its request handling.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "server/lib/GameServer.h"
#include "server/lib/SignatureCheck.h"
#include "server/lib/StandInOptions.h"

namespace server_test {

using ojson = nlohmann::ordered_json;
constexpr const char* kKey = "Ab3dEf6hIj9kLm2nOp5qRs8tUv1wXy4z";
constexpr const char* kGameId = "1234567890";
constexpr std::int64_t kNoon = 1767268800;  // 2026-01-01 12:00:00 UTC

// A stand-in game server on a data folder of its own, with a clock the test moves; `tune`
// changes its options before Make() builds one.
class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/drift-server-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        server = Make();
    }
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(dir);
    }
    std::unique_ptr<devserver::GameServer> Make() {
        devserver::StandInOptions o;
        o.gameID = kGameId;
        o.signKey = kKey;
        o.dataDir = dir;
        o.rankRefreshSec = 600;
        o.rankBoard[1] = {{"Alpha", 900.5}, {"Beta", 300.0}};
        o.now = [this] { return now.load(); };
        if (tune) tune(o);
        return std::make_unique<devserver::GameServer>(o);
    }
    // Each body gets a number of its own ("seq", which the server does not read): the tests'
    // clock stands still, and the server refuses a signature it has accepted before.
    std::string Signed(ojson body, std::int64_t stamp, const std::string& key = kKey) const {
        body["seq"] = ++seq;
        body["timestamp"] = std::to_string(stamp);
        body["signature"] = devserver::ExpectedSignature(body, key);
        return body.dump();
    }
    ojson Op(const std::string& opType, const std::string& player, ojson extra = ojson::object()) const {
        ojson body;
        body["opType"] = opType;
        body["playerID"] = player;
        body["gameID"] = kGameId;
        for (auto& [k, v] : extra.items()) body[k] = v;
        return body;
    }
    nlohmann::json Call(const std::string& route, const ojson& body, int expectStatus = 200) {
        auto r = server->Handle(route, Signed(body, now));
        EXPECT_EQ(r.status, expectStatus) << r.body;
        return nlohmann::json::parse(r.body);
    }
    nlohmann::json Login(const std::string& player) {
        return Call("option.do", Op("LOGIN", player))["result"];
    }

    std::function<void(devserver::StandInOptions&)> tune;
    std::filesystem::path dir;
    std::atomic<std::int64_t> now{kNoon};
    mutable std::atomic<int> seq{0};
    std::unique_ptr<devserver::GameServer> server;
};

}  // namespace server_test
