/*
 * Answers the game's protocol requests, posted to three routes. Handle checks form, signature,
 * time stamp, game, player id and replay in that order, and Dispatch then passes the request to
 * the method for its operation. Operations that change a record do so inside a callback given to
 * the store's With, and set changed when the record is to be written. Refusals built by Answer
 * carry status 200 with "fail" in the body, those built by Refuse an HTTP error status.
 */
#include "server/lib/GameServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "server/lib/SignatureCheck.h"

namespace devserver {

namespace {

using ojson = nlohmann::ordered_json;
// Counted in bytes, not characters.
constexpr std::size_t kMaxPlayerIdLength = 128;
// Units as ValidName counts them: four ASCII letters or two ideographs reach the minimum.
constexpr int kMinNameUnits = 4;
constexpr int kMaxNameUnits = 12;
constexpr std::size_t kMaxRankEntries = 100;
constexpr std::int64_t kSecondsPerDay = 86400;

// The ordered JSON type keeps its keys in the order they were set, so that is the order they have
// in the body.
GameServer::Reply Json(int status, const ojson& body) {
    return {status, body.dump()};
}

// A reply of the protocol: {"response", "desc", "result"}.
GameServer::Reply Answer(bool ok, const std::string& desc, ojson result) {
    ojson body;
    body["response"] = ok ? "success" : "fail";
    body["desc"] = desc;
    body["result"] = std::move(result);
    return Json(200, body);
}

// Unlike Answer, this leaves out the "result" member.
GameServer::Reply Refuse(int status, const std::string& desc) {
    ojson body;
    body["response"] = "fail";
    body["desc"] = desc;
    return Json(status, body);
}

// A refusal that is not about the request's form: the player is not known yet.
GameServer::Reply UnknownPlayer() {
    return Answer(false, "unknown player: log in first", ojson{{"STATE", "2"}});
}

// A missing key and a value that is not a text look the same to the caller; many callers turn both
// into an empty text.
std::optional<std::string> Text(const ojson& req, const char* key) {
    if (!req.contains(key) || !req[key].is_string()) return std::nullopt;
    return req[key].get<std::string>();
}

// An integer given as a JSON integer or as a decimal text.
std::optional<std::int64_t> Integer(const ojson& req, const char* key) {
    if (!req.contains(key)) return std::nullopt;
    const ojson& v = req[key];
    // Unsigned is tested first because is_number_integer holds for it too, and a value above
    // INT64_MAX would turn negative in the conversion.
    if (v.is_number_unsigned()) {
        const std::uint64_t n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Eighteen digits reach 999999999999999999 at most, well below the 64-bit limit of about
        // 9.2e18, so stoll cannot overflow. A lone "-" is refused below, as stoll would throw on
        // it.
        if (s.empty() || s.size() > 18) return std::nullopt;
        std::size_t start = s[0] == '-' ? 1 : 0;
        if (start == s.size()) return std::nullopt;
        for (std::size_t i = start; i < s.size(); ++i)
            if (s[i] < '0' || s[i] > '9') return std::nullopt;
        return std::stoll(s);
    }
    return std::nullopt;
}

// Not empty, not too long, and no control character (NUL included).
bool ValidPlayerId(const std::string& id) {
    // The bytes are compared as unsigned, so those of multi-byte characters, 0x80 and up, are not
    // taken for control characters.
    return !id.empty() && id.size() <= kMaxPlayerIdLength &&
           std::none_of(id.begin(), id.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

// A name the rename rules allow: 4 to 12 units (an ASCII character 1, a character of the basic
// plane 2, any other 4) of ASCII letters and digits, "_" and the CJK ideographs U+4E00..U+9FA5.
// Every allowed character beyond ASCII is three bytes of UTF-8 (E4 B8 80 .. E9 BE A5), so the
// name is read in those two shapes only; any other byte refuses it.
bool ValidName(const std::string& name) {
    int units = 0;
    std::size_t i = 0;
    while (i < name.size()) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (std::isalnum(c) || c == '_') {
            units += 1;
            i += 1;
            continue;
        }
        // The length test keeps the two reads below inside the text when a character is cut off at
        // the end. The lead byte range is only a rough sieve; the code point test further down
        // decides.
        if (c < 0xE4 || c > 0xE9 || i + 3 > name.size()) return false;
        const unsigned char c1 = static_cast<unsigned char>(name[i + 1]);
        const unsigned char c2 = static_cast<unsigned char>(name[i + 2]);
        if ((c1 & 0xC0) != 0x80 || (c2 & 0xC0) != 0x80) return false;
        // Joins the 4, 6 and 6 payload bits: E4 B8 80 gives 0x4000 + 0x0E00 + 0x00 = 0x4E00, the
        // first ideograph allowed.
        const char32_t cp = (char32_t(c & 0x0F) << 12) | (char32_t(c1 & 0x3F) << 6) | char32_t(c2 & 0x3F);
        if (cp < 0x4E00 || cp > 0x9FA5) return false;
        units += 2;
        i += 3;
    }
    // Two letters and one ideograph make 1 + 1 + 2 = 4 units and pass; three letters make 3 and
    // fail.
    return units >= kMinNameUnits && units <= kMaxNameUnits;
}

// Changes A to Z alone, so the bytes of multi-byte characters stay intact and the locale plays no
// part.
std::string AsciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A field that is missing or not an integer reads as the default, so a number field of the wrong
// kind does not count as a damaged record here.
std::int64_t Get(const nlohmann::json& rec, const char* key, std::int64_t def) {
    return rec.contains(key) && rec[key].is_number_integer() ? rec[key].get<std::int64_t>() : def;
}

}  // namespace

// The other members are built from m_options, so it has to be declared before them: members are
// initialised in the order of their declaration, not of this list.
GameServer::GameServer(StandInOptions options)
    : m_options(std::move(options)),
      m_store(m_options.dataDir),
      m_newPlayers(m_options.newPlayersPerMinute, 60),
      m_seen(m_options.timestampWindowSec),
      m_thread(m_options.connections) {
    auto route = [this](const char* name) {
        // The handler keeps just the pointer to the route name, which is enough because the names
        // passed below are string literals and live for the whole run.
        return [this, name](const httplib::Request& req, httplib::Response& res) {
            // The connection's peer address is the client that Login counts new players by.
            Reply r = Handle(name, req.body, req.remote_addr);
            res.status = r.status;
            res.set_content(r.body, "application/json; charset=utf-8");
        };
    };
    httplib::Server& http = m_thread.Http();
    http.Post(std::string(kBasePath) + "option.do", route("option.do"));
    http.Post(std::string(kBasePath) + "enter.do", route("enter.do"));
    http.Post(std::string(kBasePath) + "clear.do", route("clear.do"));
}

GameServer::~GameServer() {
    Stop();
}

bool GameServer::Start(const std::string& host, int port, std::string& error) {
    // The store is checked first, so a server without a usable store never opens its port.
    if (!m_store.Ready()) {
        error = "the player store is not usable: " + m_store.Error();
        return false;
    }
    return m_thread.Start(host, port, error);
}

void GameServer::Stop() {
    m_thread.Stop();
}

// Seconds since the epoch. A clock given in the options replaces the system clock for the times
// this class takes.
std::int64_t GameServer::Now() const {
    if (m_options.now) return m_options.now();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

GameServer::Reply GameServer::Handle(const std::string& route, const std::string& body,
                                     const std::string& client) {
    // Read within the depth limit before anything walks the value (the signature check does).
    ojson req;
    std::string error;
    if (!eng::ParseJson(body, req, error)) {
        eng::Log::Warn("devserver: " + route + " refused (400): the body is " + error);
        return Refuse(400, "the body is " + error);
    }
    if (!req.is_object()) {
        eng::Log::Warn("devserver: " + route + " refused (400): the body is not a JSON object");
        return Refuse(400, "the body is not a JSON object");
    }
    // Logs the reason and sends the same text to the client.
    auto forbid = [&](const std::string& why) {
        eng::Log::Warn("devserver: " + route + " refused (403): " + why);
        return Refuse(403, why);
    };
    std::optional<std::string> signature = Text(req, "signature");
    if (!signature) return forbid("no signature");
    if (*signature != ExpectedSignature(req, m_options.signKey)) return forbid("signature mismatch");
    std::optional<std::int64_t> stamp = Integer(req, "timestamp");
    if (!stamp) return forbid("no time stamp");
    std::int64_t now = Now();
    // Both ends belong to the window: with 300 seconds and now at 10000, stamps from 9700 to 10300
    // pass.
    if (*stamp < now - m_options.timestampWindowSec || *stamp > now + m_options.timestampWindowSec)
        return forbid("time stamp outside the window");
    if (Text(req, "gameID").value_or("") != m_options.gameID) return forbid("unknown game");

    std::optional<std::string> playerID = Text(req, "playerID");
    if (!playerID || !ValidPlayerId(*playerID)) {
        eng::Log::Warn("devserver: " + route + " refused (400): no valid playerID");
        return Refuse(400, "no valid playerID");
    }
    // This comes after the other checks, so a request they refuse does not use up its signature,
    // and before the operation, so a repeated request changes no record.
    if (!m_seen.FirstUse(*signature, *stamp, now)) return forbid("a request seen before (replayed)");
    return Dispatch(route, req, *playerID, client);
}

GameServer::Reply GameServer::Dispatch(const std::string& route, const ojson& req,
                                       const std::string& playerID, const std::string& client) {
    // What the operations throw becomes a reply here, so they need no handling of their own. A
    // damaged record is answered under status 200 with STATE "4", however the damage shows; a
    // failing store gives 503, since a later try may work.
    try {
        if (route == "option.do") return Option(req, playerID, client);
        if (route == "enter.do") return EndlessStart(playerID);
        if (route == "clear.do") return Clear(playerID);
    } catch (const PlayerStore::DamagedRecord&) {
        return Answer(false, "the player's record is damaged", ojson{{"STATE", "4"}});
    } catch (const PlayerStore::Unavailable&) {
        eng::Log::Warn("devserver: " + route + " refused (503): the player store failed");
        return Refuse(503, "the player store is unavailable; try again later");
    } catch (const nlohmann::json::exception& e) {
        // A stored record with a field of another kind than the server writes (the change,
        // if any, is rolled back with the store's transaction).
        eng::Log::Error("devserver: " + route + ": the record of " + playerID + " is damaged: " + e.what());
        return Answer(false, "the player's record is damaged", ojson{{"STATE", "4"}});
    }
    return Refuse(404, "no such route");
}

GameServer::Reply GameServer::Option(const ojson& req, const std::string& playerID,
                                     const std::string& client) {
    // A missing opType becomes an empty text, matches no operation and ends in the 400 below.
    const std::string op = Text(req, "opType").value_or("");
    if (op == "LOGIN") return Login(req, playerID, client);
    if (op == "SIGN") return Sign(req, playerID);
    if (op == "RENAME") return Rename(req, playerID);
    if (op == "RANK") return Rank(req, playerID);
    if (op == "CHIP") return Chip(req, playerID);
    if (op == "CALLBACK") return OffLineTime(playerID);
    if (op == "TOKEN") return Token(req, playerID);
    eng::Log::Warn("devserver: option.do refused (400): unknown opType");
    return Refuse(400, "unknown opType");
}

GameServer::Reply GameServer::Login(const ojson& req, const std::string& playerID,
                                    const std::string& client) {
    const std::int64_t now = Now();
    // Two first logins of one player at once may both count: the limit errs on the strict side.
    if (!client.empty() && !m_store.Contains(playerID) && !m_newPlayers.Allow(client, now)) {
        // Reached just for a player the store does not hold: Contains is asked before Allow, so
        // logins of known players do not use up the address's allowance. An empty client address
        // is not limited.
        eng::Log::Warn("devserver: option.do refused (429): too many new players from " + client);
        return Refuse(429, "too many new players from this address; try again in a minute");
    }
    // With is asked here to make a missing record, which is why rec is used without a null test,
    // unlike in the operations that pass false.
    nlohmann::json result = m_store.With(playerID, true, [&](nlohmann::json* rec, bool& changed) {
        nlohmann::json& r = *rec;
        const std::string contextID = r["contextID"].get<std::string>();
        // The first default name drops three characters of the contextID: "abc123" gives
        // "Driver123". The min keeps the position inside the text, because substr throws past its
        // end; an id of three characters or fewer gives plain "Driver".
        if (!r.contains("playerName"))
            r["playerName"] = "Driver" + contextID.substr(std::min<std::size_t>(3, contextID.size()));
        const std::string name = r["playerName"].get<std::string>();  // both texts, or the record is damaged
        // Must be read before the next line overwrites lastSeen. A first login falls back to now
        // and gives 0, and a clock that was set back is cut to 0 instead of giving a negative
        // time.
        const std::int64_t offline = std::max<std::int64_t>(0, now - Get(r, "lastSeen", now));
        r["lastSeen"] = now;
        r["logins"] = Get(r, "logins", 0) + 1;
        // A field the request lacks is stored as an empty text, replacing what an earlier login
        // left.
        for (const char* key : {"os", "device", "version"}) r[key] = Text(req, key).value_or("");
        changed = true;
        // Days are counted from the epoch, so a new one begins at midnight UTC: second 86399 is in
        // day 0, 86400 in day 1. The default of -1 matches no such day.
        const bool signedToday = Get(r, "lastSignDay", -1) == now / kSecondsPerDay;
        nlohmann::json out;
        out["contextID"] = contextID;
        out["playerName"] = name;
        out["username"] = name;
        out["sign"] = signedToday ? 1 : 0;
        out["offLineTime"] = offline;
        out["join_count"] = Get(r, "join_count", 0);
        out["join_state"] = Get(r, "join_state", 0);
        return out;
    });
    // The callback hands its values out as plain JSON; they are copied over one by one to give the
    // reply its field order.
    ojson res;
    res["STATE"] = "success";
    res["country"] = m_options.country;
    res["sign"] = result["sign"];
    res["username"] = result["username"];
    res["playerName"] = result["playerName"];
    res["contextID"] = result["contextID"];
    res["offLineTime"] = result["offLineTime"];
    // The counters come from the player's record, while event is a server option and the same for
    // all players.
    res["roledata"] = ojson{{"join_count", result["join_count"]},
                            {"join_state", result["join_state"]},
                            {"event", m_options.eventOpen}};
    return Answer(true, "", res);
}

GameServer::Reply GameServer::Sign(const ojson& req, const std::string& playerID) {
    const std::int64_t today = Now() / kSecondsPerDay;
    // Just the text "1" signs the player in. Otherwise the record stays untouched, and the reply
    // tells in sign whether today is signed already.
    const bool mark = Text(req, "sign").value_or("") == "1";
    // The callback has to return JSON, so the reply leaves it through this variable. Each branch
    // must set it, as the end of the method reads it without a test.
    std::optional<Reply> reply;
    m_store.With(playerID, false, [&](nlohmann::json* rec, bool& changed) {
        if (!rec) {
            reply = UnknownPlayer();
            return nlohmann::json();
        }
        const bool signedToday = Get(*rec, "lastSignDay", -1) == today;
        if (!mark) {
            reply = Answer(false, "nothing recorded",
                           ojson{{"STATE", "unchanged"}, {"sign", signedToday ? 1 : 0}});
        } else if (signedToday) {
            reply = Answer(false, "signed in already today", ojson{{"STATE", "repeat"}, {"sign", 1}});
        } else {
            (*rec)["lastSignDay"] = today;
            changed = true;
            reply = Answer(true, "", ojson{{"STATE", "success"}, {"sign", 1}});
        }
        return nlohmann::json();
    });
    return *reply;
}

bool GameServer::IsBanned(const std::string& name) const {
    // A banned word counts anywhere in the name and in either ASCII case: "bad" refuses "xBADx".
    const std::string lower = AsciiLower(name);
    return std::any_of(m_options.bannedWords.begin(), m_options.bannedWords.end(),
                       [&](const std::string& w) { return lower.find(AsciiLower(w)) != std::string::npos; });
}

// The first check that fails decides the STATE: unknown player, then form, banned word and waiting
// time. A refused rename writes nothing, so it does not start the waiting time again.
GameServer::Reply GameServer::Rename(const ojson& req, const std::string& playerID) {
    const std::int64_t now = Now();
    const std::string name = Text(req, "playerName").value_or("");
    std::optional<Reply> reply;
    m_store.With(playerID, false, [&](nlohmann::json* rec, bool& changed) {
        if (!rec) {
            // Not taken from UnknownPlayer, because STATE is a number in the replies of this
            // callback and a text there.
            reply = Answer(false, "unknown player: log in first", ojson{{"STATE", 2}});
        } else if (!ValidName(name)) {
            reply = Answer(false, "the name is too short, too long or holds characters that are not allowed",
                           ojson{{"STATE", 3}});
        } else if (IsBanned(name)) {
            reply = Answer(false, "the name holds a banned word", ojson{{"STATE", 7}});
        } else if (rec->contains("lastRename") &&
                   now - Get(*rec, "lastRename", 0) < m_options.renameIntervalSec) {
            // With an interval of 60 and a rename at 1000, a try at 1059 ends here and one at 1060
            // goes through. A player who has no lastRename yet does not wait.
            reply = Answer(false, "renamed too recently", ojson{{"STATE", 6}});
        } else {
            (*rec)["playerName"] = name;
            (*rec)["lastRename"] = now;
            changed = true;
            reply = Answer(true, "", ojson{{"STATE", 0}, {"playerName", name}});
        }
        return nlohmann::json();
    });
    return *reply;
}

GameServer::Reply GameServer::Rank(const ojson& req, const std::string& playerID) {
    std::optional<std::int64_t> type = Integer(req, "type");
    if (!type || (*type != 1 && *type != 2))
        return Answer(false, "no such board", ojson{{"STATE", "unknown board"}});
    const int board = static_cast<int>(*type);
    const std::int64_t now = Now();
    // Each board has its own key, so asking for one does not start the countdown of the other.
    const std::string askedKey = "rankAsked" + std::to_string(board);

    // An unknown player is not refused here: the reply holds the board, the full interval and no
    // place for the player.
    std::int64_t remain = m_options.rankRefreshSec;
    m_store.With(playerID, false, [&](nlohmann::json* rec, bool& changed) {
        if (!rec) return nlohmann::json();
        const std::int64_t asked = Get(*rec, askedKey.c_str(), -1);
        // With an interval of 300 and a first request at 1000, one at 1100 gets 200 and leaves the
        // stored time alone; one at 1300 starts a new interval. This governs just the countdown,
        // as the board is built anew for each request.
        if (asked >= 0 && now - asked < m_options.rankRefreshSec) {
            remain = m_options.rankRefreshSec - (now - asked);
        } else {
            (*rec)[askedKey] = now;
            changed = true;
        }
        return nlohmann::json();
    });

    // The fixture board, then every known player (who has no score of record on this server).
    struct Line {
        std::string name;
        double score;
        std::string playerID;
    };
    std::vector<Line> lines;
    // A board without fixture entries starts empty.
    auto fixture = m_options.rankBoard.find(board);
    if (fixture != m_options.rankBoard.end())
        for (const auto& e : fixture->second) lines.push_back({e.name, e.score, ""});
    // Only the best of the known players can reach the first places, and the store keeps them
    // in the order the board breaks ties in (contextID).
    const PlayerStore::Score scoreKind =
        board == 1 ? PlayerStore::Score::BestDistance : PlayerStore::Score::BestStage;
    for (const auto& p : m_store.Best(scoreKind, kMaxRankEntries))
        lines.push_back({p.playerName.value_or("---"), p.score, p.playerID});
    // The sort must be stable: at equal scores the fixture lines stay ahead of the players, and
    // the players keep the store's order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.score > b.score; });
    // Cut after sorting, since the two sources together can exceed the limit: 30 fixture lines and
    // 100 players make 130 lines, of which the best 100 stay.
    if (lines.size() > kMaxRankEntries) lines.resize(kMaxRankEntries);

    ojson ranks = ojson::array();
    int mySort = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Fixture lines have no player id and cannot be taken for the player asking. Places count
        // from 0, so -1 is left to mean that the player is not on the board.
        if (!lines[i].playerID.empty() && lines[i].playerID == playerID) mySort = static_cast<int>(i);
        ranks.push_back(
            ojson{{"name", lines[i].name}, {"score", lines[i].score}, {"sort", static_cast<int>(i)}});
    }
    ojson res;
    res["STATE"] = "success";
    res["type"] = board;
    res["refreshRemainTime"] = remain;
    res["gameID"] = m_options.gameID;
    res["ranks"] = std::move(ranks);
    res["mySort"] = mySort;
    return Answer(true, "", res);
}

// Changes the record of a known player and answers; an unknown player gets its answer instead.
GameServer::Reply GameServer::UpdateKnownPlayer(const std::string& playerID,
                                                const std::function<Reply(nlohmann::json&)>& update) {
    std::optional<Reply> reply;
    m_store.With(playerID, false, [&](nlohmann::json* rec, bool& changed) {
        if (!rec) {
            reply = UnknownPlayer();
            return nlohmann::json();
        }
        reply = update(*rec);
        // Set whatever update replies, so update should be a function that does change the record.
        // When update throws, this line is not reached and the exception goes on to Dispatch.
        changed = true;
        return nlohmann::json();
    });
    return *reply;
}

GameServer::Reply GameServer::Chip(const ojson& req, const std::string& playerID) {
    // Both values are checked before the store is touched. They replace the stored ones rather
    // than add to them; the count may not be negative, the state may.
    std::optional<std::int64_t> count = Integer(req, "join_count");
    std::optional<std::int64_t> state = Integer(req, "join_state");
    if (!count || !state)
        return Answer(false, "join_count and join_state must be numbers", ojson{{"STATE", "3"}});
    if (*count < 0) return Answer(false, "join_count must not be negative", ojson{{"STATE", "3"}});
    return UpdateKnownPlayer(playerID, [&](nlohmann::json& rec) {
        rec["join_count"] = *count;
        rec["join_state"] = *state;
        return Answer(true, "", ojson{{"STATE", "success"}, {"join_count", *count}, {"join_state", *state}});
    });
}

GameServer::Reply GameServer::OffLineTime(const std::string& playerID) {
    const std::int64_t now = Now();
    return UpdateKnownPlayer(playerID, [&](nlohmann::json& rec) {
        // The same reckoning as in Login, and lastSeen moves on here too, so no stretch is
        // reported twice: after a login at 100, a call at 160 gives 60 and a login at 200 gives
        // 40.
        const std::int64_t offline = std::max<std::int64_t>(0, now - Get(rec, "lastSeen", now));
        rec["lastSeen"] = now;
        return Answer(true, "", ojson{{"STATE", "success"}, {"offLineTime", offline}});
    });
}

GameServer::Reply GameServer::Token(const ojson& req, const std::string& playerID) {
    // A request without a token stores an empty text over the earlier one.
    const std::string token = Text(req, "token").value_or("");
    return UpdateKnownPlayer(playerID, [&](nlohmann::json& rec) {
        rec["pushToken"] = token;
        return Answer(true, "", ojson{{"STATE", "success"}});
    });
}

GameServer::Reply GameServer::EndlessStart(const std::string& playerID) {
    const std::int64_t now = Now();
    return UpdateKnownPlayer(playerID, [&](nlohmann::json& rec) {
        // A record without the counter starts from 0, so the first start answers 1.
        const std::int64_t count = Get(rec, "endlessStarts", 0) + 1;
        rec["endlessStarts"] = count;
        rec["lastEndlessStart"] = now;
        return Answer(true, "", ojson{{"STATE", "success"}, {"endlessCount", count}});
    });
}

GameServer::Reply GameServer::Clear(const std::string& playerID) {
    // A false from Erase is answered as an unknown player. After a clear, the player's next login
    // makes a new record and counts against the address's limit for new players again.
    if (!m_store.Erase(playerID)) return UnknownPlayer();
    return Answer(true, "", ojson{{"STATE", "success"}});
}

}  // namespace devserver
