#include "engine/ui/Text.h"

#include <cctype>
#include <map>

namespace eng {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void Push(std::vector<DrawCommand2D::Run>& runs, std::string& text, const glm::vec4& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({text, color});
    text.clear();
}

}  // namespace

bool Text::ParseColor(const std::string& raw, glm::vec4& out) {
    std::string s = raw;
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    if (!s.empty() && s[0] == '#') {
        if (s.size() != 7 && s.size() != 9) return false;
        float v[4] = {0, 0, 0, 1};
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = Hex(s[i + 1]), lo = i + 2 < s.size() ? Hex(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            v[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static const std::map<std::string, glm::vec4> kNames = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},       {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}}, {"lime", {0, 1, 0, 1}},
    };
    auto it = kNames.find(Lower(s));
    if (it == kNames.end()) return false;
    out = it->second;
    return true;
}

std::vector<DrawCommand2D::Run> Text::ParseRichText(const std::string& text, const glm::vec4& base) {
    std::vector<DrawCommand2D::Run> runs;
    std::vector<glm::vec4> stack;
    std::string cur;
    auto color = [&] { return stack.empty() ? base : stack.back(); };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                std::string lower = Lower(tag);
                glm::vec4 c;
                bool handled = true;
                if (lower.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) {
                    Push(runs, cur, color());
                    c.a *= base.a;
                    stack.push_back(c);
                } else if (lower == "/color" && !stack.empty()) {
                    Push(runs, cur, color());
                    stack.pop_back();
                } else if (lower == "b" || lower == "/b" || lower == "i" || lower == "/i" ||
                           lower == "/size" || lower.rfind("size=", 0) == 0) {
                    // style tags: accepted, not shown
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        cur += text[i++];
    }
    Push(runs, cur, color());
    return runs;
}

std::vector<DrawCommand2D::Run> Text::Runs() const {
    if (!m_richText)
        return m_text.empty() ? std::vector<DrawCommand2D::Run>{}
                              : std::vector<DrawCommand2D::Run>{{m_text, m_color}};
    return ParseRichText(m_text, m_color);
}

std::string Text::PlainText() const {
    std::string s;
    for (auto& r : Runs()) s += r.text;
    return s;
}

void Text::Populate(const GraphicDrawContext& ctx, DrawList2D& out) const {
    if (m_color.a <= 0.0f || m_text.empty()) return;
    DrawCommand2D cmd;
    FillCommon(ctx, cmd);
    cmd.kind = DrawCommand2D::Kind::Text;
    cmd.runs = Runs();
    cmd.fontSize = float(m_fontSize) * ctx.pixelScale;
    cmd.align = m_alignment;
    cmd.wrap = m_wrap;
    cmd.bold = m_bold;
    out.commands.push_back(std::move(cmd));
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
}

}  // namespace eng
