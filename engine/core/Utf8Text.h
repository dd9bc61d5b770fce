// Reading UTF-8 text one code point at a time, for rules that look at characters rather than
// bytes (names, limits). A byte that starts no valid sequence reads as U+FFFD, one byte long.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

namespace eng {

// The code point at `text[at]` and its length in bytes.
std::pair<char32_t, std::size_t> CodePointAt(std::string_view text, std::size_t at);

}  // namespace eng
