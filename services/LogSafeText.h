// Makes request and reply texts fit for the log: every "playerID" value inside a JSON text
// (the player's only credential) is masked. Texts that are not JSON are returned unchanged.
#pragma once

#include <string>
#include <string_view>

std::string MaskPlayerId(std::string_view id);
std::string LogSafeJson(std::string_view json);
