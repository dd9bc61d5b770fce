/*
 * Splits a string with inline colour tags into runs of one colour and hands them to the draw list.
 * Populate asks Runs for them, and Runs parses again only when the text, colour or rich-text flag
 * differs from the copies kept at the last parse. The parser writes into run and stack storage
 * owned by its caller, so repeated parses can reuse memory.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace eng {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char LowerChar(char c) {
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    return char(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerChar(a[i]) != LowerChar(b[i])) return false;
    return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

bool ParseColorView(std::string_view s, glm::vec4& out) {
    // Removes one matching pair of quotes, so color="red" and color=red parse alike.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    if (!s.empty() && s[0] == '#') {
        if (s.size() != 7 && s.size() != 9) return false;
        float v[4] = {0, 0, 0, 1};
        // Reads two digits per channel after the '#': "#FF8000" gives 1, 128 / 255 and 0, and
        // alpha keeps its preset 1 unless a fourth pair is present. `out` is written only once
        // every digit has proved valid.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = Hex(s[i + 1]), lo = i + 2 < s.size() ? Hex(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            v[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    struct Named {
        std::string_view name;
        glm::vec4 color;
    };
    // Green is half intensity here; lime is the full one.
    static const Named kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},       {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}}, {"lime", {0, 1, 0, 1}},
    };
    for (const Named& n : kNames) {
        if (!EqualsNoCase(s, n.name)) continue;
        out = n.color;
        return true;
    }
    return false;
}

// Appends `piece` in `color` to the first `used` runs, joining the last of them when it has the
// same colour. Runs past `used` are storage from an earlier parse: their strings are reused.
void Emit(std::vector<DrawCommand2D::Run>& runs, size_t& used, std::string_view piece,
          const glm::vec4& color) {
    if (piece.empty()) return;
    // Joining equal neighbours means that a tag which leaves the colour unchanged, such as a bold
    // tag, does not split the text.
    if (used > 0 && runs[used - 1].color == color) {
        runs[used - 1].text.append(piece);
        return;
    }
    if (used == runs.size()) runs.emplace_back();
    DrawCommand2D::Run& run = runs[used++];
    run.text.assign(piece);
    run.color = color;
}

}  // namespace

bool Text::ParseColor(const std::string& raw, glm::vec4& out) {
    return ParseColorView(raw, out);
}

std::vector<DrawCommand2D::Run> Text::ParseRichText(const std::string& text, const glm::vec4& base) {
    std::vector<DrawCommand2D::Run> runs;
    std::vector<glm::vec4> stack;
    ParseRichText(text, base, runs, stack);
    return runs;
}

// Scans once, emitting the text between recognised tags in the colour on top of the stack. Unknown
// tags, bad colours and a closing colour tag with nothing open stay in the text as written.
void Text::ParseRichText(const std::string& text, const glm::vec4& base,
                         std::vector<DrawCommand2D::Run>& runs, std::vector<glm::vec4>& stack) {
    stack.clear();
    size_t used = 0;
    auto color = [&] { return stack.empty() ? base : stack.back(); };
    const std::string_view all(text);
    size_t shown = 0;  // start of the text not yet emitted
    size_t i = 0;
    while (i < all.size()) {
        if (all[i] == '<') {
            size_t close = all.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = all.substr(i + 1, close - i - 1);
                glm::vec4 c;
                bool handled = true;
                if (StartsWithNoCase(tag, "color=") && ParseColorView(tag.substr(6), c)) {
                    // The text before the tag must go out before the push, while color() still
                    // returns the old colour.
                    Emit(runs, used, all.substr(shown, i - shown), color());
                    // The base alpha fades tagged text as well: a tag alpha of 0.5 under a base
                    // alpha of 0.5 gives 0.25.
                    c.a *= base.a;
                    stack.push_back(c);
                } else if (EqualsNoCase(tag, "/color") && !stack.empty()) {
                    Emit(runs, used, all.substr(shown, i - shown), color());
                    stack.pop_back();
                } else if (EqualsNoCase(tag, "b") || EqualsNoCase(tag, "/b") || EqualsNoCase(tag, "i") ||
                           EqualsNoCase(tag, "/i") || EqualsNoCase(tag, "/size") ||
                           StartsWithNoCase(tag, "size=")) {
                    // style tags: accepted, not shown
                    Emit(runs, used, all.substr(shown, i - shown), color());
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    shown = i;
                    continue;
                }
            }
        }
        // Steps over one character, not the whole unknown tag, so in "<x<b>" the inner tag is
        // still recognised and "<x" is shown.
        ++i;
    }
    Emit(runs, used, all.substr(shown), color());
    // Drops runs left over from an earlier, longer parse.
    runs.resize(used);
}

const std::vector<DrawCommand2D::Run>& Text::Runs() const {
    // Untagged text takes the base colour and tagged text its alpha, so a colour change needs new
    // runs as much as a text change does.
    if (m_runsValid && m_runsRich == m_richText && m_runsColor == m_color && m_runsText == m_text)
        return m_runs;
    if (!m_richText) {
        m_runs.resize(m_text.empty() ? 0 : 1);
        if (!m_text.empty()) {
            m_runs[0].text.assign(m_text);
            m_runs[0].color = m_color;
        }
    } else {
        ParseRichText(m_text, m_color, m_runs, m_colorStack);
    }
    m_runsText.assign(m_text);
    m_runsColor = m_color;
    m_runsRich = m_richText;
    m_runsValid = true;
    return m_runs;
}

std::string Text::PlainText() const {
    std::string s;
    // With rich text on, recognised tags are already gone from the runs, so this returns the text
    // as displayed.
    for (auto& r : Runs()) s += r.text;
    return s;
}

void Text::Populate(const GraphicDrawContext& ctx, DrawList2D& out) const {
    // Invisible or empty text adds no command at all.
    if (m_color.a <= 0.0f || m_text.empty()) return;
    DrawCommand2D& cmd = out.commands.Add(DrawCommand2D::Kind::Text);
    FillCommon(ctx, cmd);
    cmd.runs = Runs();  // copied into the slot's own runs, reusing their strings
    cmd.fontSize = float(m_fontSize) * ctx.pixelScale;
    // The lower limit for best fit is capped at the font size: a minimum of 20 with a font size of
    // 14 gives 14.
    if (m_bestFit) cmd.minFontSize = float(std::min(m_minFontSize, m_fontSize)) * ctx.pixelScale;
    cmd.align = m_alignment;
    cmd.wrap = m_wrap;
    cmd.bold = m_bold;
}

void Text::OnCreated() {}

void Text::Serialize(Archive& ar) {
    Graphic::Serialize(ar);
    ar("text", m_text);
    ar("fontSize", m_fontSize);
    ar("alignment", m_alignment);
    ar("richText", m_richText);
    ar("wrap", m_wrap);
    ar("bold", m_bold);
    ar("bestFit", m_bestFit);
    ar("minFontSize", m_minFontSize);
}

}  // namespace eng
