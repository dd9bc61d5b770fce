#include "frontend/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "frontend/Utf8.h"

namespace eng::frontend {

namespace {

// A stretch of one face and colour inside a token.
struct Span {
    int face;
    glm::vec4 color;
    std::string text;
    float width = 0;
};

// The unit of line breaking: a word, one CJK character, a run of spaces, or a newline.
struct Token {
    enum class Kind { Word, Space, Newline } kind = Kind::Word;
    std::vector<Span> spans;
    float width = 0;
    bool breakAfter = false;  // a CJK character: a line may end right after it
};

float Measure(FontSet& fonts, int face, int px, bool bold, const std::string& text) {
    TTF_Font* font = fonts.Get(face, px, bold);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return float(w);
}

std::vector<Token> Tokenize(FontSet& fonts, const DrawCommand2D& c, int px) {
    std::vector<Token> tokens;
    bool open = false;  // the last token is a word that can still grow
    for (const auto& run : c.runs) {
        size_t pos = 0;
        while (pos < run.text.size()) {
            char32_t cp = DecodeUtf8(run.text, pos);
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            if (cp == '\n') {
                Token t;
                t.kind = Token::Kind::Newline;
                tokens.push_back(std::move(t));
                open = false;
                continue;
            }
            std::string bytes;
            AppendUtf8(bytes, cp);  // re-encoded, so broken bytes reach the font as U+FFFD
            int face = fonts.FaceFor(cp);
            Token::Kind kind = cp == ' ' ? Token::Kind::Space : Token::Kind::Word;
            bool cjk = IsBreakAnywhere(cp);
            bool extend = !tokens.empty() && tokens.back().kind == kind && !tokens.back().breakAfter &&
                          (kind == Token::Kind::Space || (open && !cjk));
            if (!extend) {
                Token t;
                t.kind = kind;
                t.breakAfter = cjk;
                tokens.push_back(std::move(t));
            }
            Token& t = tokens.back();
            if (t.spans.empty() || t.spans.back().face != face || t.spans.back().color != run.color)
                t.spans.push_back(Span{face, run.color, {}, 0});
            t.spans.back().text += bytes;
            open = kind == Token::Kind::Word && !cjk;
        }
    }
    for (auto& t : tokens) {
        t.width = 0;
        for (auto& s : t.spans) {
            s.width = Measure(fonts, s.face, px, c.bold, s.text);
            t.width += s.width;
        }
    }
    return tokens;
}

}  // namespace

TextBlock LayoutText(FontSet& fonts, const DrawCommand2D& c) {
    TextBlock block;
    block.pixelSize = std::max(1, int(std::lround(c.fontSize)));
    block.bold = c.bold;
    const int px = block.pixelSize;
    TTF_Font* primary = fonts.Get(0, px, c.bold);
    if (!primary) primary = fonts.Get(1, px, c.bold);
    if (!primary) return block;
    const float lineSkip = float(TTF_FontLineSkip(primary));
    const int ascent = TTF_FontAscent(primary);

    std::vector<Token> tokens = Tokenize(fonts, c, px);

    // Break into lines of token indices.
    std::vector<std::vector<const Token*>> lines(1);
    float lineWidth = 0;
    bool wrapped = false;  // the current line began at a wrap, not at a newline
    const float maxWidth = c.rect.w;
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Newline) {
            lines.emplace_back();
            lineWidth = 0;
            wrapped = false;
            continue;
        }
        if (t.kind == Token::Kind::Space && wrapped && lines.back().empty()) continue;
        if (c.wrap && t.kind == Token::Kind::Word && !lines.back().empty() &&
            lineWidth + t.width > maxWidth + 0.5f) {
            while (!lines.back().empty() && lines.back().back()->kind == Token::Kind::Space)
                lines.back().pop_back();
            lines.emplace_back();
            lineWidth = 0;
            wrapped = true;
        }
        lines.back().push_back(&t);
        lineWidth += t.width;
    }

    block.lineCount = int(lines.size());
    block.height = lineSkip * float(lines.size());
    float y0 = 0;
    switch (c.align) {
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            y0 = (c.rect.h - block.height) * 0.5f;
            break;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            y0 = c.rect.h - block.height;
            break;
        default:
            break;
    }
    const int column = int(c.align) % 3;  // 0 left, 1 centre, 2 right

    size_t lastPieceLine = size_t(-1);
    for (size_t li = 0; li < lines.size(); ++li) {
        auto& line = lines[li];
        size_t end = line.size();
        while (end > 0 && line[end - 1]->kind == Token::Kind::Space) --end;  // trailing spaces don't count
        float w = 0;
        for (size_t i = 0; i < end; ++i) w += line[i]->width;
        block.width = std::max(block.width, w);
        float x = column == 0 ? 0 : column == 1 ? (c.rect.w - w) * 0.5f : c.rect.w - w;
        float y = y0 + lineSkip * float(li);
        for (size_t i = 0; i < end; ++i) {
            for (const Span& s : line[i]->spans) {
                // Neighbouring spans of one face and colour become one picture.
                if (lastPieceLine == li && block.pieces.back().face == s.face &&
                    block.pieces.back().color == s.color) {
                    block.pieces.back().text += s.text;
                } else {
                    TextPiece p;
                    p.face = s.face;
                    p.text = s.text;
                    p.color = s.color;
                    p.x = x;
                    TTF_Font* f = fonts.Get(s.face, px, c.bold);
                    p.y = y + float(ascent - (f ? TTF_FontAscent(f) : ascent));
                    block.pieces.push_back(std::move(p));
                    lastPieceLine = li;
                }
                x += s.width;
            }
        }
    }
    return block;
}

}  // namespace eng::frontend
