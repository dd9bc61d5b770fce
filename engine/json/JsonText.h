// Reading JSON texts that come from outside the program: server replies and requests, saves,
// settings, stored preferences, templates. nlohmann's parser itself needs no stack per level,
// but much that handles a parsed value afterwards does (dump, copy, comparison, the walks of
// the log masking and the signature check), so a text nested deeper than a limit is refused
// before anything is built. The depth is read by one linear pass over the brackets outside
// strings; every such text goes through ParseJson, and no site parses on its own. The module
// stands below everything that reads such texts (the resource store, the stored files, the
// stand-in server) and needs nothing but nlohmann-json.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace eng {

// Arrays and objects may nest this deep ("[]" is one level, a scalar none); the deepest text
// the game ships nests 16 levels.
inline constexpr std::size_t kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in `text`, counting brackets outside strings
// (escaped quotes inside a string do not end it). Stops reading once the count passes `limit`
// and returns limit + 1. Meant as the check before a parse: for a text that is not JSON the
// count means nothing, and the parse refuses that text anyway.
std::size_t JsonNesting(std::string_view text, std::size_t limit = kMaxJsonDepth);

// Parses `text` into `out` (nlohmann::json or nlohmann::ordered_json). False with `error`, and
// `out` untouched, when the text nests deeper than `maxDepth` or is not JSON; the error names
// the limit or the place of the syntax error and never quotes the text.
template <class BasicJson>
bool ParseJson(std::string_view text, BasicJson& out, std::string& error,
               std::size_t maxDepth = kMaxJsonDepth);

}  // namespace eng
