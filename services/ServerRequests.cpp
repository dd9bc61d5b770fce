/*
 * Turns the request records into JSON objects. Every ToJson lists its fields as name and address
 * pairs and leaves the writing to Write, so the rules for order and absent texts sit in one place.
 */
#include "services/ServerRequests.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

namespace {

// The pairs hold addresses, which avoids copying the texts and requires the record to outlive the
// call. The ordered JSON type keeps the order of the list, where the plain one would sort by name.
nlohmann::ordered_json Write(std::initializer_list<std::pair<const char*, const OptText*>> fields) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [name, value] : fields) {
        // The first star follows the pointer, the second opens the optional. An empty but present
        // text is written as "", not as null.
        if (*value)
            j[name] = **value;
        else
            j[name] = nullptr;
    }
    return j;
}

}  // namespace

// The list is kept by hand: a field added to the record but not here would be missing from the
// JSON. An unset timestamp or signature becomes null, which RequestSigner skips, so the record can
// be signed before these two are filled in.
nlohmann::ordered_json LoginRequest::ToJson() const {
    return Write({{"opType", &opType},
                  {"sync", &sync},
                  {"playerID", &playerID},
                  {"playerName", &playerName},
                  {"gameID", &gameID},
                  {"os", &os},
                  {"device", &device},
                  {"token", &token},
                  {"timestamp", &timestamp},
                  {"signature", &signature},
                  {"version", &version}});
}

nlohmann::ordered_json SignRequest::ToJson() const {
    return Write({{"opType", &opType},
                  {"sync", &sync},
                  {"playerID", &playerID},
                  {"gameID", &gameID},
                  {"sign", &sign},
                  {"timestamp", &timestamp},
                  {"signature", &signature}});
}

nlohmann::ordered_json RenameRequest::ToJson() const {
    return Write({{"opType", &opType},
                  {"sync", &sync},
                  {"playerID", &playerID},
                  {"gameID", &gameID},
                  {"playerName", &playerName},
                  {"timestamp", &timestamp},
                  {"signature", &signature}});
}

nlohmann::ordered_json TurnTableRequest::ToJson() const {
    return Write({{"opType", &opType},
                  {"sync", &sync},
                  {"playerID", &playerID},
                  {"score", &score},
                  {"delayTime", &delayTime},
                  {"gameID", &gameID},
                  {"gains", &gains},
                  {"currentTime", &currentTime},
                  {"timestamp", &timestamp},
                  {"signature", &signature}});
}
