// UTF-8 text with a size, colour and alignment. With rich text on, colour tags
// (<color=#rrggbb>..</color>, #rrggbbaa, or a colour name) split it into coloured runs; <b>, <i>
// and <size=..> tags are accepted and dropped from the shown text.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int s) { m_fontSize = s; }
    TextAlign Alignment() const { return m_alignment; }
    void SetAlignment(TextAlign a) { m_alignment = a; }
    bool RichText() const { return m_richText; }
    void SetRichText(bool v) { m_richText = v; }
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool v) { m_wrap = v; }
    bool Bold() const { return m_bold; }
    void SetBold(bool v) { m_bold = v; }
    // Best fit: a text too large for its rect at its font size is drawn at the largest size
    // down to the smallest one at which it fits (or at the smallest).
    bool BestFit() const { return m_bestFit; }
    void SetBestFit(bool v) { m_bestFit = v; }
    int MinFontSize() const { return m_minFontSize; }
    void SetMinFontSize(int s) { m_minFontSize = s; }

    // The text as coloured runs (tags resolved), each tinted with the text's colour. Parsed
    // again only when the text, the colour or the rich-text switch has changed since the last
    // call; the reference stays valid until the next call.
    const std::vector<DrawCommand2D::Run>& Runs() const;
    // The shown text without tags.
    std::string PlainText() const;

    // Splits rich text into runs; text outside colour tags takes `base`. Malformed tags are
    // shown as written.
    static std::vector<DrawCommand2D::Run> ParseRichText(const std::string& text, const glm::vec4& base);
    // The same into `runs`, reusing the strings it holds; `stack` is storage for open colours.
    static void ParseRichText(const std::string& text, const glm::vec4& base,
                              std::vector<DrawCommand2D::Run>& runs, std::vector<glm::vec4>& stack);
    // "#rrggbb", "#rrggbbaa" or a colour name ("red", "white", ...); false when not a colour.
    static bool ParseColor(const std::string& s, glm::vec4& out);

    void Populate(const GraphicDrawContext& ctx, DrawList2D& out) const override;
    void OnCreated() override;
    void Serialize(Archive& ar) override;

private:
    std::string m_text;
    int m_fontSize = 24;
    TextAlign m_alignment = TextAlign::UpperLeft;
    bool m_richText = true;
    bool m_wrap = true;
    bool m_bold = false;
    bool m_bestFit = false;
    int m_minFontSize = 10;

    // What Runs() last parsed, and from what.
    mutable std::vector<DrawCommand2D::Run> m_runs;
    mutable std::vector<glm::vec4> m_colorStack;
    mutable std::string m_runsText;
    mutable glm::vec4 m_runsColor{0.0f};
    mutable bool m_runsRich = false;
    mutable bool m_runsValid = false;
};

}  // namespace eng
