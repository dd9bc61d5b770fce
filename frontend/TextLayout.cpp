/*
 * Turns a draw command's runs into placed pieces of text, in stages that share TextLayoutScratch.
 * Tokenize cuts the runs into words, spaces and newlines and measures them at one pixel size.
 * LayoutAtSize packs the tokens into lines, aligns those and joins neighbouring spans into pieces.
 * LayoutText repeats both at smaller sizes when the command allows it and the block does not fit.
 * DrawnTextBounds measures the finished pieces again to find the area they cover.
 */
#include "frontend/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "frontend/Utf8.h"

namespace eng::frontend {

namespace {

using Span = TextLayoutScratch::Span;
using Token = TextLayoutScratch::Token;

// Fills the scratch with tokens, their spans and their bytes. Tokens continue across runs: a red
// "foo" followed by a blue "bar" is one word of two spans, so a change of colour gives no place to
// break.
void Tokenize(FontSet& fonts, const DrawCommand2D& c, int px, TextLayoutScratch& s) {
    s.chars.clear();
    s.spans.clear();
    s.tokens.clear();
    bool open = false;  // the last token is a word that can still grow
    for (const auto& run : c.runs) {
        size_t pos = 0;
        while (pos < run.text.size()) {
            char32_t cp = DecodeUtf8(run.text, pos);
            // Dropped, so that a carriage return before a newline does not reach the font as a
            // character.
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            if (cp == '\n') {
                Token t;
                t.kind = Token::Kind::Newline;
                t.firstSpan = t.endSpan = s.spans.size();
                s.tokens.push_back(t);
                open = false;
                continue;
            }
            int face = fonts.FaceFor(cp);
            Token::Kind kind = cp == ' ' ? Token::Kind::Space : Token::Kind::Word;
            bool cjk = IsBreakAnywhere(cp);
            // A token grows with characters of its own kind, but a CJK character stands alone:
            // "a中b" gives three word tokens, with a break possible before and after the middle
            // one.
            bool extend = !s.tokens.empty() && s.tokens.back().kind == kind && !s.tokens.back().breakAfter &&
                          (kind == Token::Kind::Space || (open && !cjk));
            if (!extend) {
                Token t;
                t.kind = kind;
                t.breakAfter = cjk;
                t.firstSpan = t.endSpan = s.spans.size();
                s.tokens.push_back(t);
            }
            // The last token's last span is the last span of all, so its bytes end the buffer.
            Token& t = s.tokens.back();
            // A new token has no span yet, so the first test keeps a span from reaching over two
            // tokens; s.spans.back() may then still belong to the token before.
            if (t.firstSpan == t.endSpan || s.spans.back().face != face ||
                s.spans.back().color != run.color) {
                s.spans.push_back(Span{face, run.color, s.chars.size(), 0, 0});
                t.endSpan = s.spans.size();
            }
            const size_t before = s.chars.size();
            AppendUtf8(s.chars, cp);  // re-encoded, so broken bytes reach the font as U+FFFD
            s.spans.back().size += s.chars.size() - before;
            open = kind == Token::Kind::Word && !cjk;
        }
    }
    // Measured only now: growing s.chars can move its bytes, which would leave an earlier view
    // dangling. A span that cannot be measured counts as 0 wide.
    for (auto& t : s.tokens) {
        t.width = 0;
        for (size_t i = t.firstSpan; i < t.endSpan; ++i) {
            Span& span = s.spans[i];
            span.width = 0;
            LineShaper* shaper = fonts.Shaper(span.face, px, c.bold);
            const std::string_view bytes(s.chars.data() + span.begin, span.size);
            int w = 0, h = 0;
            if (shaper && !bytes.empty() && shaper->Size(bytes, w, h)) span.width = float(w);
            t.width += span.width;
        }
    }
}

}  // namespace

TextBlock LayoutText(FontSet& fonts, const DrawCommand2D& c) {
    TextBlock block;
    TextLayoutScratch scratch;
    LayoutText(fonts, c, scratch, block);
    return block;
}

namespace {

void LayoutAtSize(FontSet& fonts, const DrawCommand2D& c, int px, TextLayoutScratch& s, TextBlock& block);

// A pixel to spare across: a piece drawn as one picture can come out a pixel wider than the sum
// of its measured words (kerning between them), and its place is rounded.
bool Fits(const DrawCommand2D& c, const TextBlock& block) {
    return block.width <= c.rect.w - 1.0f && block.height <= c.rect.h + 0.5f;
}

}  // namespace

void LayoutText(FontSet& fonts, const DrawCommand2D& c, TextLayoutScratch& s, TextBlock& block) {
    int px = std::max(1, int(std::lround(c.fontSize)));
    LayoutAtSize(fonts, c, px, s, block);
    const int smallest = std::max(1, int(std::lround(c.minFontSize)));
    if (c.minFontSize <= 0 || px <= smallest || Fits(c, block) || block.width <= 0) return;
    // Start from the size the overflow suggests, then step down until the text fits.
    const float ratio = std::min(c.rect.w / block.width, block.height > 0 ? c.rect.h / block.height : 1.0f);
    // At size 40, a block 300 wide in a rect of 200 gives 26. The cap of px - 1 matters for a
    // block that misses only by the margin in Fits, where the ratio is 1 and would repeat the same
    // size; px > smallest, tested above, keeps the bounds in order. At the smallest size the text
    // is kept even if it still overflows.
    px = std::clamp(int(std::floor(float(px) * ratio)), smallest, px - 1);
    LayoutAtSize(fonts, c, px, s, block);
    while (!Fits(c, block) && px > smallest) LayoutAtSize(fonts, c, --px, s, block);
}

Rect2D DrawnTextBounds(FontSet& fonts, const DrawCommand2D& c) {
    TextLayoutScratch scratch;
    TextBlock block;
    LayoutText(fonts, c, scratch, block);
    return DrawnTextBounds(fonts, c, block);
}

Rect2D DrawnTextBounds(FontSet& fonts, const DrawCommand2D& c, const TextBlock& block) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const TextPiece& p : block.pieces) {
        TTF_Font* font = fonts.Get(p.face, block.pixelSize, block.bold);
        LineShaper* shaper = fonts.Shaper(p.face, block.pixelSize, block.bold);
        int w = 0, h = 0;
        if (!font || !shaper || p.text.empty() || !shaper->Size(p.text, w, h) || w <= 0) continue;
        if (p.color.a <= 0) continue;
        const float x = std::round(c.rect.x + p.x), y = std::round(c.rect.y + p.y);
        h = std::max(h, TTF_FontHeight(font));
        // The first piece sets the box; starting from the zeros would stretch it to the screen's
        // origin.
        if (!any) {
            x0 = x, y0 = y, x1 = x + float(w), y1 = y + float(h);
            any = true;
        } else {
            x0 = std::min(x0, x), y0 = std::min(y0, y);
            x1 = std::max(x1, x + float(w)), y1 = std::max(y1, y + float(h));
        }
    }
    return any ? Rect2D{x0, y0, x1 - x0, y1 - y0} : Rect2D{};
}

namespace {

// Lays the text out at exactly `px`, overwriting `block` but keeping the strings of its pieces for
// reuse.
void LayoutAtSize(FontSet& fonts, const DrawCommand2D& c, int px, TextLayoutScratch& s, TextBlock& block) {
    block.pixelSize = px;
    block.bold = c.bold;
    block.lineCount = 0;
    block.width = block.height = 0;
    size_t pieces = 0;  // of block.pieces in use; the others are storage from an earlier layout
    TTF_Font* primary = fonts.Get(0, px, c.bold);
    if (!primary) primary = fonts.Get(1, px, c.bold);
    // With neither face there are no metrics, so the block stays empty, with no lines.
    if (!primary) {
        block.pieces.clear();
        return;
    }
    const float lineSkip = float(TTF_FontLineSkip(primary));
    const int ascent = TTF_FontAscent(primary);

    Tokenize(fonts, c, px, s);

    // Break into lines of token indices.
    s.lineTokens.clear();
    // One line exists from the start, so empty text still has the height of one line, and a letter
    // followed by a newline has two.
    s.lineStarts.assign(1, 0);
    auto lineEmpty = [&] { return s.lineTokens.size() == s.lineStarts.back(); };
    float lineWidth = 0;
    bool wrapped = false;  // the current line began at a wrap, not at a newline
    const float maxWidth = c.rect.w;
    for (size_t ti = 0; ti < s.tokens.size(); ++ti) {
        const Token& t = s.tokens[ti];
        if (t.kind == Token::Kind::Newline) {
            s.lineStarts.push_back(s.lineTokens.size());
            lineWidth = 0;
            wrapped = false;
            continue;
        }
        // The space at which a line wrapped must not indent the next one; spaces after a newline
        // are kept.
        if (t.kind == Token::Kind::Space && wrapped && lineEmpty()) continue;
        // With 100 to fill and 65 used, a word of 40 wraps. A word wider than the rect gets a line
        // of its own and sticks out, since an empty line does not wrap.
        if (c.wrap && t.kind == Token::Kind::Word && !lineEmpty() && lineWidth + t.width > maxWidth + 0.5f) {
            while (!lineEmpty() && s.tokens[s.lineTokens.back()].kind == Token::Kind::Space)
                s.lineTokens.pop_back();
            s.lineStarts.push_back(s.lineTokens.size());
            lineWidth = 0;
            wrapped = true;
        }
        s.lineTokens.push_back(ti);
        lineWidth += t.width;
    }

    const size_t lineCount = s.lineStarts.size();
    block.lineCount = int(lineCount);
    block.height = lineSkip * float(lineCount);
    // Upper alignment keeps 0. Text taller than the rect gets a negative y0: 40 in a rect of 30,
    // centred, starts at -5.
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
    // Holds as long as TextAlign lists left, centre and right in turn for each row.
    const int column = int(c.align) % 3;  // 0 left, 1 centre, 2 right

    // Matches no line, so pieces[pieces - 1] is not read before a first piece exists, and a piece
    // does not continue on the next line.
    size_t lastPieceLine = size_t(-1);
    for (size_t li = 0; li < lineCount; ++li) {
        const size_t first = s.lineStarts[li];
        size_t end = li + 1 < lineCount ? s.lineStarts[li + 1] : s.lineTokens.size();
        // Trailing spaces don't count.
        while (end > first && s.tokens[s.lineTokens[end - 1]].kind == Token::Kind::Space) --end;
        float w = 0;
        for (size_t i = first; i < end; ++i) w += s.tokens[s.lineTokens[i]].width;
        block.width = std::max(block.width, w);
        float x = column == 0 ? 0 : column == 1 ? (c.rect.w - w) * 0.5f : c.rect.w - w;
        float y = y0 + lineSkip * float(li);
        for (size_t i = first; i < end; ++i) {
            const Token& t = s.tokens[s.lineTokens[i]];
            for (size_t si = t.firstSpan; si < t.endSpan; ++si) {
                const Span& span = s.spans[si];
                const char* bytes = s.chars.data() + span.begin;
                // Neighbouring spans of one face and colour become one picture.
                if (lastPieceLine == li && block.pieces[pieces - 1].face == span.face &&
                    block.pieces[pieces - 1].color == span.color) {
                    block.pieces[pieces - 1].text.append(bytes, span.size);
                } else {
                    if (pieces == block.pieces.size()) block.pieces.emplace_back();
                    TextPiece& p = block.pieces[pieces++];
                    p.face = span.face;
                    p.text.assign(bytes, span.size);
                    p.color = span.color;
                    p.x = x;
                    TTF_Font* f = fonts.Get(span.face, px, c.bold);
                    // Faces share one baseline: if the primary ascent is 20 and this face's is 24,
                    // its picture starts 4 higher.
                    p.y = y + float(ascent - (f ? TTF_FontAscent(f) : ascent));
                    lastPieceLine = li;
                }
                x += span.width;
            }
        }
    }
    block.pieces.resize(pieces);
}

}  // namespace

}  // namespace eng::frontend
