// The stand-in game server, request by request: what it refuses, what it keeps in its player
// store, and the replies of every operation. Also its settings and the configuration server.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "server/lib/ConfigServer.h"
#include "server/lib/GameServer.h"
#include "server/lib/SignatureCheck.h"
#include "server/lib/StandInOptions.h"
#include "tests/server/GameServerFixture.h"

namespace {

using namespace server_test;

// The status tells which kind of check answered: 400 for a body that cannot be used (no JSON
// object, no player, an unknown operation), 403 for one whose signature, time stamp or game is not
// accepted. The fixture's clock stands at kNoon throughout, so stamps are given as offsets from
// it.
TEST_F(GameServerTest, RefusesMalformedBodiesAndBadSignatures) {
    const ojson login = Op("LOGIN", "p1");
    ojson otherGame = login;
    otherGame["gameID"] = "0000000000";
    ojson noPlayer = login;
    noPlayer.erase("playerID");
    // Changed after signing and with a text of the same length, the body stays valid JSON with all
    // its fields; only its signature no longer fits, so the 403 can have no other cause.
    std::string tampered = Signed(login, kNoon);
    tampered.replace(tampered.find("p1"), 2, "p2");
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // Signed() runs while this table is built and gives each signed body a number of its own, so
    // no case is refused merely as a repeat of another. The stamps 301 seconds off lie one second
    // outside the window on either side.
    const std::vector<Case> cases = {
        {"not JSON", "LOGIN please", 400},
        {"a list", "[1,2]", 400},
        {"no signature", login.dump(), 403},
        {"wrong key", Signed(login, kNoon, "Zz3dEf6hIj9kLm2nOp5qRs8tUv1wXy4A"), 403},
        {"a value changed after signing", tampered, 403},
        {"stale time stamp", Signed(login, kNoon - 301), 403},
        {"time stamp from the future", Signed(login, kNoon + 301), 403},
        {"another game", Signed(otherGame, kNoon), 403},
        {"no player", Signed(noPlayer, kNoon), 400},
        {"unknown operation", Signed(Op("DANCE", "p1"), kNoon), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = server->Handle("option.do", c.body);
        EXPECT_EQ(r.status, c.status) << r.body;
        // The raw text is searched rather than a parsed field, so the word may not turn up
        // anywhere in a refusal, whatever its shape.
        EXPECT_EQ(r.body.find("success"), std::string::npos);
    }
    EXPECT_EQ(server->Handle("option.do", Signed(login, kNoon - 300)).status, 200);  // the window's edge
    EXPECT_TRUE(server->Store().Players().contains("p1"));
}

// Numbers start at 10000001, and the default name carries the same running number in five digits:
// 10000002 goes with Driver00002. The second server must take both from the store, since nothing
// else outlives the first one.
TEST_F(GameServerTest, PlayersKeepTheirIdAndNameAcrossRestarts) {
    auto a = Login("device-a");
    auto b = Login("device-b");
    EXPECT_EQ(a["contextID"], "10000001");
    EXPECT_EQ(a["playerName"], "Driver00001");
    EXPECT_EQ(b["contextID"], "10000002");
    EXPECT_EQ(a["STATE"], "success");
    EXPECT_EQ(a["sign"], 0);

    // Make() finishes before the assignment destroys the old server, so for a moment both have the
    // store open. The clock belongs to the fixture and goes on across the restart, which is why
    // the hour added next shows up as an offLineTime of 3600.
    server = Make();  // a new process on the same data folder
    now += 3600;
    auto again = Login("device-a");
    EXPECT_EQ(again["contextID"], "10000001");
    EXPECT_EQ(again["playerName"], "Driver00001");
    EXPECT_EQ(again["offLineTime"], 3600);
    EXPECT_EQ(Login("device-c")["contextID"], "10000003");

    // Three devices, four logins: the second login of device-a found its record and added none.
    EXPECT_EQ(server->Store().Players().size(), 3u);

    // Closed, the store is one file: its journal is folded back in and nothing else is left.
    server.reset();
    // The order of a directory listing is unspecified, but a comparison with a single name does
    // not depend on it. Any leftover file makes the list longer and fails the test.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{devserver::PlayerStore::kFileName});
}

TEST_F(GameServerTest, AnUnreadablePlayerFileIsKeptAside) {
    // The server must be gone before the file is written, because the file is looked at when a
    // server is built, not while one runs.
    server.reset();
    {
        // The inner block closes the stream, which writes out its buffer; without it Make() could
        // find the file still empty.
        std::ofstream out(dir / "players.json");
        out << "{ half a file";
    }
    server = Make();
    EXPECT_EQ(Login("p1")["contextID"], "10000001");
    std::ifstream bad(dir / "players.json.bad");
    std::stringstream text;
    text << bad.rdbuf();
    EXPECT_EQ(text.str(), "{ half a file");
}

// A file of the right outline whose records are not records (edited by hand, or from another
// tool) would break the login and the boards; it is kept aside like an unreadable one.
TEST_F(GameServerTest, APlayerFileWithMalformedRecordsIsKeptAside) {
    // One fault each: no contextID, a record that is a number, a contextID that is a number, a
    // playerName that is a number. All of them name 10000003 as the next id, so a login that gets
    // 10000001 shows that the counter of a refused file is not used either.
    const std::vector<std::string> files = {
        R"({"nextContextID":10000003,"players":{"p1":{"playerName":"NoId"}}})",
        R"({"nextContextID":10000003,"players":{"p1":5}})",
        R"({"nextContextID":10000003,"players":{"p1":{"contextID":10000001}}})",
        R"({"nextContextID":10000003,"players":{"p1":{"contextID":"10000001","playerName":7}}})",
    };
    for (const auto& text : files) {
        SCOPED_TRACE(text);
        server.reset();
        // Without this the copy kept in the round before would still be there, and the check at
        // the end of the round could read the wrong file.
        std::filesystem::remove(dir / "players.json.bad");
        {
            std::ofstream out(dir / "players.json");
            out << text;
        }
        server = Make();
        // The data folder is not emptied between rounds. The first round hands out these two ids;
        // the later ones find both players in the store and must get the same ids back.
        EXPECT_EQ(Login("p2")["contextID"], "10000001");
        EXPECT_EQ(Login("p1")["contextID"], "10000002");
        auto rank = Call("option.do", Op("RANK", "p2", {{"type", 1}}))["result"];
        // Two entries from the fixture's board, Alpha and Beta, and the two players who have
        // logged in; p1 appears with its fresh record, not the one from the file.
        EXPECT_EQ(rank["ranks"].size(), 4u);
        std::ifstream bad(dir / "players.json.bad");
        std::stringstream kept;
        kept << bad.rdbuf();
        EXPECT_EQ(kept.str(), text);
    }
}

TEST_F(GameServerTest, SignOnlyOnceADayAndOnlyASuccessSaysSo) {
    // Returns the whole reply as text, so that a search for the word covers every field. Call()
    // also expects a 200 here: a refused sign-in is an ordinary reply without "success", not an
    // HTTP error.
    auto sign = [&](const char* flag, const char* player = "p1") {
        return Call("option.do", Op("SIGN", player, {{"sign", flag}})).dump();
    };
    const std::string unknown = sign("1");
    EXPECT_EQ(unknown.find("success"), std::string::npos) << unknown;
    Login("p1");
    // The flag "0" must not use up the day: the "1" sent right after it still succeeds.
    EXPECT_EQ(sign("0").find("success"), std::string::npos);
    EXPECT_NE(sign("1").find("success"), std::string::npos);
    EXPECT_EQ(Login("p1")["sign"], 1);
    const std::string repeat = sign("1");
    EXPECT_EQ(repeat.find("success"), std::string::npos) << repeat;
    // Noon plus twelve hours is 00:00:00 of the next day, so this checks the very first second at
    // which signing in is possible again. Only twelve hours have passed, which rules out a count
    // of 24 hours since the last time.
    now += 12 * 3600;  // past midnight UTC
    EXPECT_EQ(Login("p1")["sign"], 0);
    EXPECT_NE(sign("1").find("success"), std::string::npos);
}

TEST_F(GameServerTest, RankRepliesCarryTheBoardAndThePlayersPlace) {
    Login("p1");
    Login("p2");
    auto rank = [&](int type) {
        return Call("option.do", Op("RANK", "p2", {{"type", type}, {"sync", "true"}}))["result"];
    };
    // The fixture's scores come first (900.5, then 300.0), then p1 and p2, who have none, in the
    // order of their contextIDs. Places count from 0, so p2 in the fourth row has mySort 3.
    auto r = rank(1);
    EXPECT_NE(r["STATE"].get<std::string>().find("success"), std::string::npos);
    EXPECT_EQ(r["type"], 1);
    EXPECT_EQ(r["refreshRemainTime"], 600);
    ASSERT_EQ(r["ranks"].size(), 4u);
    EXPECT_EQ(r["ranks"][0]["name"], "Alpha");
    EXPECT_TRUE(r["ranks"][0]["score"].is_number_float());
    // A player without a score must still get a floating-point number; a plain integer 0 would
    // fail here.
    EXPECT_TRUE(r["ranks"][3]["score"].is_number_float());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r["ranks"][i]["sort"], i);
    EXPECT_EQ(r["ranks"][3]["name"], "Driver00002");
    EXPECT_EQ(r["mySort"], 3);

    // Board 1 was first asked for at noon and has 600 - 100 = 500 seconds left. Board 2 is first
    // asked for only now and begins with the full 600, so the countdown starts with a board's
    // first request and not with the server.
    now += 100;
    EXPECT_EQ(rank(1)["refreshRemainTime"], 500);
    EXPECT_EQ(rank(2)["refreshRemainTime"], 600);  // each board on its own
    EXPECT_EQ(rank(2)["ranks"].size(), 2u);        // no fixture: only the known players
    EXPECT_EQ(rank(3)["STATE"].get<std::string>().find("success"), std::string::npos);

    // Board 1 still has 500 seconds to run at this point, so a new name must not wait for the next
    // refresh.
    Call("option.do", Op("RENAME", "p2", {{"playerName", "Zedd"}}));
    EXPECT_EQ(rank(1)["ranks"][3]["name"], "Zedd");  // the board shows the new name
}

TEST_F(GameServerTest, ChipsEndlessStartsAndTheDataReset) {
    Login("p1");
    EXPECT_EQ(
        Call("option.do",
             Op("CHIP", "p1", {{"sync", false}, {"join_count", 4}, {"join_state", 1}}))["result"]["STATE"],
        "success");
    // What CHIP stored can be seen only through a later login, which returns it under roledata.
    auto role = Login("p1")["roledata"];
    EXPECT_EQ(role["join_count"], 4);
    EXPECT_EQ(role["join_state"], 1);

    // This body can be sent several times because Call() signs a copy with a new number each time.
    // The count in the reply includes the start being made, hence 2 for the second.
    ojson enter{{"playerID", "p1"}, {"gameID", kGameId}};
    Call("enter.do", enter);
    EXPECT_EQ(Call("enter.do", enter)["result"]["endlessCount"], 2);
    now += 50;
    EXPECT_EQ(Call("option.do", Op("CALLBACK", "p1", {{"sync", true}}))["result"]["offLineTime"], 50);

    EXPECT_EQ(Call("clear.do", enter)["result"]["STATE"], "success");
    EXPECT_FALSE(server->Store().Players().contains("p1"));
    // After the reset the player is as unknown as one who never logged in: SIGN answers HTTP 200
    // with STATE "2" and does not create a record.
    EXPECT_EQ(Call("option.do", Op("SIGN", "p1", {{"sign", "1"}}))["result"]["STATE"], "2");
}

// A signed request sent again within the time-stamp window is refused and changes nothing: a
// repeated endless start, an older CHIP after a newer one, a data reset after the player signed
// up again. Once the stamp has left the window the window refuses it by itself.
TEST_F(GameServerTest, ARequestReplayedWithinTheWindowIsRefused) {
    Login("p1");
    // Signed once and kept as text, because Call() would sign anew on every use and so never send
    // the same signature twice.
    const std::string enter = Signed(ojson{{"playerID", "p1"}, {"gameID", kGameId}}, now);
    EXPECT_EQ(server->Handle("enter.do", enter).status, 200);
    for (int i = 0; i < 3; ++i) {
        auto r = server->Handle("enter.do", enter);
        EXPECT_EQ(r.status, 403) << r.body;
        EXPECT_NE(r.body.find("replayed"), std::string::npos) << r.body;
    }
    EXPECT_EQ(server->Store().Players()["p1"]["endlessStarts"], 1);

    // If the replay were carried out, join_count would fall back from 5 to 1.
    const std::string older = Signed(Op("CHIP", "p1", {{"join_count", 1}, {"join_state", 0}}), now);
    EXPECT_EQ(server->Handle("option.do", older).status, 200);
    Call("option.do", Op("CHIP", "p1", {{"join_count", 5}, {"join_state", 1}}));
    EXPECT_EQ(server->Handle("option.do", older).status, 403);
    EXPECT_EQ(Login("p1")["roledata"]["join_count"], 5);

    // The fields equal those of the endless start above, and the signature is computed from the
    // body, not the route. The number added by Signed() is what makes this a new signature rather
    // than a repeat.
    const std::string clear = Signed(ojson{{"playerID", "p1"}, {"gameID", kGameId}}, now);
    EXPECT_EQ(server->Handle("clear.do", clear).status, 200);
    const std::string again = Login("p1")["contextID"];
    // At 200 seconds the stamp is still valid, so only the memory of accepted signatures can
    // refuse the request. At 200 + 101 = 301 seconds the stamp alone is enough.
    now += 200;
    EXPECT_EQ(server->Handle("clear.do", clear).status, 403);
    // Login creates a missing player, so its success would prove nothing; the unchanged contextID
    // shows that the record was not deleted in between.
    EXPECT_EQ(Login("p1")["contextID"], again);
    now += 101;  // the stamp has left the window
    EXPECT_EQ(server->Handle("clear.do", clear).status, 403);
    // Asked of the store directly, since a login first would bring a deleted player back.
    EXPECT_TRUE(server->Store().Contains("p1"));
}

// Player ids with a control character (NUL included) and negative chip counts are refused; the
// store keeps nothing of them.
TEST_F(GameServerTest, ControlCharactersInIdsAndNegativeChipCountsAreRefused) {
    // The explicit length keeps the NUL inside the id; built from the literal alone the string
    // would end at "p", a valid id. 0x7f stands for the control character that lies above the
    // printable range, which a check for codes below 0x20 would miss.
    for (const std::string& id :
         {std::string("p\0x", 3), std::string("p\nx"), std::string("\x7f"), std::string("tab\there")}) {
        SCOPED_TRACE(nlohmann::json(id).dump());
        EXPECT_EQ(server->Handle("option.do", Signed(Op("LOGIN", id), now)).status, 400);
    }
    EXPECT_TRUE(server->Store().Players().empty());
    Login("p1");
    // A number, the same kind of value as text, and the lowest 64-bit integer, whose sign cannot
    // be flipped without overflow. Unlike a bad id, a bad count is answered with HTTP 200 and
    // STATE "3".
    for (const ojson& count : {ojson(-1), ojson("-3"), ojson(INT64_MIN)}) {
        SCOPED_TRACE(count.dump());
        auto r = Call("option.do", Op("CHIP", "p1", {{"join_count", count}, {"join_state", 1}}))["result"];
        EXPECT_EQ(r["STATE"], "3");
    }
    EXPECT_EQ(Login("p1")["roledata"]["join_count"], 0);
}

// A stored record with a field of another kind than the server writes gets the protocol's
// failure reply (an HTTP 200 with "fail"), not an error of the server, and is left as it was.
TEST_F(GameServerTest, ARecordWithFieldsOfTheWrongKindGetsTheFailureReply) {
    Login("p1");
    for (const char* damage : {R"({"contextID":10000001})",
                               R"({"contextID":"10000001","playerName":{"a":1}})", R"({"playerName":"x"})"}) {
        SCOPED_TRACE(damage);
        // Puts the damaged record in place through the store itself, past the checks of the
        // request handling. Setting changed is what has it written back.
        server->Store().With("p1", false, [&](nlohmann::json* rec, bool& changed) {
            *rec = nlohmann::json::parse(damage);
            changed = true;
            return nlohmann::json();
        });
        auto r = server->Handle("option.do", Signed(Op("LOGIN", "p1"), now));
        EXPECT_EQ(r.status, 200);
        auto reply = nlohmann::json::parse(r.body);
        EXPECT_EQ(reply["response"], "fail");
        EXPECT_EQ(reply["result"]["STATE"], "4");
        // A login normally updates the record, so equality with the damaged text shows that
        // nothing of the failed one was saved.
        EXPECT_EQ(server->Store().Players()["p1"], nlohmann::json::parse(damage));  // rolled back
    }
    // A record that is no JSON object at all.
    sqlite3* db = nullptr;
    // A JSON value cannot hold broken JSON text, so this case needs a database connection of its
    // own beside the server's.
    ASSERT_EQ(sqlite3_open((dir / devserver::PlayerStore::kFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE players SET record = '[1,2' WHERE playerID = 'p1'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto r = server->Handle("option.do", Signed(Op("LOGIN", "p1"), now));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(nlohmann::json::parse(r.body)["response"], "fail");
    EXPECT_EQ(Login("p2")["contextID"], "10000002");  // the others are served
}

TEST_F(GameServerTest, NumbersBeyondTheIntegerRangeAreRefusedNotWrapped) {
    Login("p1");
    // Forced into a signed 64-bit integer, 2^64 - 1 would become -1 and 2^63 the lowest negative
    // number.
    const std::vector<ojson> counts = {ojson(18446744073709551615ull), ojson(9223372036854775808ull)};
    for (const auto& count : counts) {
        SCOPED_TRACE(count.dump());
        auto r = Call("option.do", Op("CHIP", "p1", {{"join_count", count}, {"join_state", 1}}))["result"];
        EXPECT_EQ(r["STATE"], "3");
    }
    EXPECT_EQ(Login("p1")["roledata"]["join_count"], 0);
    // A time stamp far in the future does not come round into the window.
    ojson login = Op("LOGIN", "p1");
    // Signed by hand because Signed() would overwrite the stamp. The signature is correct for this
    // body, so the refusal comes from the stamp.
    login["timestamp"] = 18446744073709551615ull;
    login["signature"] = devserver::ExpectedSignature(login, kKey);
    EXPECT_EQ(server->Handle("option.do", login.dump()).status, 403);
}

TEST_F(GameServerTest, ServesOverHttpOnLoopback) {
    std::string error;
    // Port 0 lets the system choose a free port, so Port() is of use only after Start().
    ASSERT_TRUE(server->Start("127.0.0.1", 0, error)) << error;
    httplib::Client http("127.0.0.1", server->Port());
    auto ok = http.Post("/miniGameFB/option.do", Signed(Op("LOGIN", "p1"), kNoon), "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    auto bad = http.Post("/miniGameFB/option.do", "nope", "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    server->Stop();
}

// A request nested far deeper than any the game sends is refused before anything walks it
// (the signature check would): over HTTP on the server's own thread (30,000 levels still fit
// under the body size limit; 50,000 do not), and handed to the handler directly.
TEST_F(GameServerTest, DeeplyNestedRequestsGet400) {
    // The object itself is the first level and depth - 1 arrays follow. The brackets are inserted
    // as text before the closing brace, because dumping so deep a JSON value would itself recurse
    // once per level. The signature is not computed from the body: a 400 instead of 403 shows that
    // depth is judged first.
    auto nestedLogin = [](std::size_t depth) {
        ojson login;
        login["opType"] = "LOGIN";
        login["playerID"] = "p1";
        login["gameID"] = kGameId;
        login["timestamp"] = std::to_string(kNoon);
        login["signature"] = "0000000000000000000000000000000000000000";
        std::string body = login.dump();
        body.insert(body.size() - 1,
                    R"(,"extra":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']'));
        return body;
    };
    std::string error;
    ASSERT_TRUE(server->Start("127.0.0.1", 0, error)) << error;
    httplib::Client http("127.0.0.1", server->Port());
    // Each level costs two characters, so the bodies have about 60,000 and 100,000 bytes, one on
    // either side of the size limit.
    for (std::size_t depth : {30000, 50000}) {
        SCOPED_TRACE(depth);
        auto r = http.Post("/miniGameFB/option.do", nestedLogin(depth), "application/json");
        ASSERT_TRUE(r);
        if (depth == 30000) {
            EXPECT_EQ(r->status, 400);
            EXPECT_NE(r->body.find("nested deeper than 64 levels"), std::string::npos) << r->body;
        } else {
            EXPECT_EQ(r->status, 413);  // past the body size limit before it is read
        }
    }
    // No HTTP layer stands before Handle(), so here the depth check itself has to refuse the body
    // that got 413 above.
    const auto direct = server->Handle("option.do", nestedLogin(50000));
    EXPECT_EQ(direct.status, 400);
    EXPECT_NE(direct.body.find("nested deeper than 64 levels"), std::string::npos) << direct.body;
    EXPECT_FALSE(server->Store().Players().contains("p1"));
    // The server is still there and answers a good request.
    auto ok = http.Post("/miniGameFB/option.do", Signed(Op("LOGIN", "p1"), kNoon), "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    server->Stop();
}

TEST(ConfigServerTest, AnswersItsTextsWithoutTrailingLineBreaks) {
    // The three texts end in "\n", in "\r\n" and in no line break; the last must come back
    // unchanged.
    devserver::ConfigServer config(
        {{"car_config.txt", "1\n"}, {"car_init.txt", "30\r\n"}, {"bubble_config2.txt", "5"}});
    std::string error;
    ASSERT_TRUE(config.Start("127.0.0.1", 0, error)) << error;
    httplib::Client http("127.0.0.1", config.Port());
    for (auto [name, text] : {std::pair{"/car_config.txt", "1"}, std::pair{"/car_init.txt", "30"},
                              std::pair{"/bubble_config2.txt", "5"}}) {
        auto r = http.Get(name);
        ASSERT_TRUE(r) << name;
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->body, text);
    }
    auto missing = http.Get("/other.txt");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST(StandInOptionsTest, ReadsTheServerSectionAndRefusesBadIdsWithoutQuotingTheKey) {
    const std::string shortKey = "Secret123";
    auto settings = nlohmann::json::parse(
        R"({"server":{"gameID":"1234567890","signKey":"Ab3dEf6hIj9kLm2nOp5qRs8tUv1wXy4z",
        "standIn":{"country":"中国","bannedWords":["x"],"configTexts":{"car_config.txt":"0"},
                   "rankBoard":{"2":[{"name":"A","score":3}]}}}})");
    devserver::StandInOptions o;
    std::string error;
    ASSERT_TRUE(devserver::StandInOptions::FromSettings(settings, o, error)) << error;
    EXPECT_EQ(o.country, "中国");
    EXPECT_EQ(o.rankBoard[2].at(0).name, "A");
    EXPECT_EQ(o.configTexts["car_config.txt"], "0");

    // Each round changes one value in a fresh copy, so the setting named in the message can only
    // be the one at fault.
    for (auto [key, value] : {std::pair{"signKey", shortKey}, std::pair{"gameID", std::string("12345")}}) {
        auto bad = settings;
        bad["server"][key] = value;
        std::string why;
        EXPECT_FALSE(devserver::StandInOptions::FromSettings(bad, o, why));
        EXPECT_NE(why.find(key), std::string::npos);
        EXPECT_EQ(why.find(shortKey), std::string::npos);
    }
}

TEST(StandInOptionsTest, ReadsTheLimitsAndRefusesOnesBelowOne) {
    // The section stands here without the outer "server" object of the test before; both forms are
    // read. The six limits all differ, so two fields mixed up would show.
    auto settings = nlohmann::json::parse(
        R"({"gameID":"1234567890","signKey":"Ab3dEf6hIj9kLm2nOp5qRs8tUv1wXy4z",
        "standIn":{"workerThreads":4,"maxConnections":9,"maxConnectionsPerAddress":2,"headerTimeoutMs":300,
        "requestTimeoutMs":750,"newPlayersPerMinute":5}})");
    devserver::StandInOptions o;
    std::string error;
    ASSERT_TRUE(devserver::StandInOptions::FromSettings(settings, o, error)) << error;
    EXPECT_EQ(o.connections.workerThreads, 4);
    EXPECT_EQ(o.connections.maxConnections, 9);
    EXPECT_EQ(o.connections.maxConnectionsPerAddress, 2);
    EXPECT_EQ(o.connections.headerTimeoutMs, 300);
    EXPECT_EQ(o.connections.requestTimeoutMs, 750);
    EXPECT_EQ(o.newPlayersPerMinute, 5);
    for (const char* key : {"workerThreads", "maxConnections", "maxConnectionsPerAddress", "headerTimeoutMs",
                            "requestTimeoutMs", "newPlayersPerMinute"}) {
        auto bad = settings;
        bad["standIn"][key] = 0;
        std::string why;
        EXPECT_FALSE(devserver::StandInOptions::FromSettings(bad, o, why)) << key;
        EXPECT_NE(why.find(key), std::string::npos) << why;
    }
}

}  // namespace
