// Composite format strings (see TextFormat.h).
#include "foundation/TextFormat.h"

#include <charconv>

#include "engine/log/Log.h"

std::string TextValue::ToText() const {
    switch (m_kind) {
        case Kind::Int:
            return std::to_string(m_int);
        case Kind::UInt:
            return std::to_string(m_uint);
        case Kind::Real: {
            char buf[64];
            // A float is written as a float, because widening it first would expose its rounding:
            // 0.1f gives "0.1", but as a double it would give "0.10000000149011612". The shortest
            // form of either type fits well within the 64 characters, so the result needs no error
            // check.
            auto r = m_isFloat ? std::to_chars(buf, buf + sizeof buf, float(m_real))
                               : std::to_chars(buf, buf + sizeof buf, m_real);
            return std::string(buf, r.ptr);
        }
        case Kind::Text:
            return m_text;
        case Kind::Money:
            return m_money.ToString();
    }
    return {};
}

bool TextValue::ToDigits(int minDigits, std::string& out) const {
    std::string digits;
    bool negative = false;
    if (m_kind == Kind::Int) {
        negative = m_int < 0;
        // The magnitude is taken in unsigned arithmetic because the lowest 64-bit value has no
        // positive counterpart: negating it as signed would overflow, while 0 minus its unsigned
        // form gives 9223372036854775808.
        const std::uint64_t mag =
            negative ? 0 - static_cast<std::uint64_t>(m_int) : static_cast<std::uint64_t>(m_int);
        digits = std::to_string(mag);
    } else if (m_kind == Kind::UInt) {
        digits = std::to_string(m_uint);
    } else {
        return false;
    }
    // Zeros go in before the sign is added, so the width counts digits only: -5 with three digits
    // becomes "-005". A longer number is never cut.
    if (int(digits.size()) < minDigits) digits.insert(0, size_t(minDigits) - digits.size(), '0');
    out = negative ? "-" + digits : digits;
    return true;
}

namespace {

// Format returns this result directly, so whatever it had built up by then is dropped and the
// caller sees the whole pattern, not half a text.
std::string Refuse(std::string_view pattern, const std::string& why) {
    eng::Log::Error("text format \"" + std::string(pattern) + "\": " + why + "; text left as it is");
    return std::string(pattern);
}

bool ParseNumber(std::string_view s, int& value) {
    // Six digits at most keep the value within int. The empty case makes "{}" malformed, and the
    // digit check below also turns away signs and spaces, as in "{-1}" or "{ 0}".
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::string TextFormat::Format(std::string_view pattern, std::span<const TextValue> values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            // The closing brace of a placeholder is skipped at the end of the loop body, so a
            // brace seen here is either doubled or stray.
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return Refuse(pattern, "unmatched '}'");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) return Refuse(pattern, "unmatched '{'");
        // For "{1:D2}" the item is first "1:D2"; the colon then splits it into index "1" and spec
        // "D2". "{1:}" leaves an empty spec and reads like "{1}".
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        std::string_view spec;
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int index = 0;
        if (!ParseNumber(item, index)) return Refuse(pattern, "malformed placeholder");
        // ParseNumber lets no minus sign through, so only the upper end needs a check: with two
        // values, "{2}" is refused.
        if (index >= int(values.size()))
            return Refuse(pattern, "placeholder {" + std::to_string(index) + "} beyond the " +
                                       std::to_string(values.size()) + " values");
        const TextValue& v = values[size_t(index)];
        if (spec.empty()) {
            out += v.ToText();
        } else if (spec[0] == 'D' || spec[0] == 'd') {
            int digits = 0;
            // A bare "D" leaves the count at 0, which means no padding.
            if (spec.size() > 1 && !ParseNumber(spec.substr(1), digits))
                return Refuse(pattern, "malformed digit format");
            // ParseNumber would accept up to 999999 here, and a pattern could then ask for that
            // many zeros.
            if (digits > 64) return Refuse(pattern, "digit format too wide");
            std::string text;
            if (!v.ToDigits(digits, text))
                return Refuse(pattern, "digit format on a value that is not an integer");
            out += text;
        } else {
            return Refuse(pattern, "unknown format \"" + std::string(spec) + "\"");
        }
        // The loop's own increment steps past the brace. The scan goes on in the pattern and not
        // in the appended text, so braces inside a value stay plain characters.
        i = close;
    }
    return out;
}
