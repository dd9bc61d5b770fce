// UTF-8 decoding and encoding for the text layout: code points with their byte spans. Invalid
// bytes decode as U+FFFD one byte at a time, so broken text still draws and never overruns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::frontend {

// Decodes the code point at `pos` and returns it; `pos` moves past it.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);
// Ideographs, kana, hangul and full-width forms: each one is a place where a line may break.
bool IsBreakAnywhere(char32_t cp);

}  // namespace eng::frontend
