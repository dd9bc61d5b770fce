// Makes request and reply texts fit for the log: every "playerID" value inside a JSON text
// (the player's only credential) is masked. A text that is not JSON, or is nested too deep to
// be read, is logged as eng::Log::Printable shows it: escaped and cut short.
#pragma once

#include <string>
#include <string_view>

std::string MaskPlayerId(std::string_view id);
std::string LogSafeJson(std::string_view json);
