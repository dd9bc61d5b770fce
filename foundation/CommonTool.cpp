// Text, split and parse helpers shared by the pages (see CommonTool.h).
#include "foundation/CommonTool.h"

#include <array>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/Context.h"
#include "foundation/GameTool.h"
#include "foundation/NumberText.h"
#include "foundation/TableSource.h"

namespace {

// The language of the game context's texts.
struct LanguageState {
    // Atomic, so the language can be read and set from different threads without a lock.
    std::atomic<LanguageType> language{LanguageType::English};
};

// Always returns at least one part: "1||3" gives "1", "" and "3", a trailing delimiter gives an
// empty last part, and an empty text gives one empty part. The views point into `text`, so its
// characters must outlive them.
std::vector<std::string_view> SplitViews(std::string_view text, char delimiter) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(delimiter, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return parts;
}

// Quotes the text as it was received. Being noreturn, it lets the parse methods end with this call
// and no return value.
[[noreturn]] void Malformed(std::string_view what, std::string_view text) {
    throw TextParseError("\"" + std::string(text) + "\" is not " + std::string(what));
}

}  // namespace

LanguageType CommonTool::CurLanguage() {
    // Null when no language state is found; English is then the answer, matching the field's
    // default.
    LanguageState* s = Context::FindOf<LanguageState>();
    return s ? s->language.load() : LanguageType::English;
}
void CommonTool::SetCurLanguage(LanguageType language) {
    Context::Of<LanguageState>().language.store(language);
}

std::string CommonTool::GetLocalText(std::string_view key) {
    const auto& text = TableSource::Get().text;
    // The text source is a callable that may be unset; the result is then an empty string.
    return text ? text(key, CurLanguage()) : std::string();
}

std::string CommonTool::GetLocalText(std::string_view key, std::initializer_list<TextValue> values) {
    return TextFormat::Format(GetLocalText(key), values);
}

std::string CommonTool::GetLocalText(std::string_view key, const std::vector<TextValue>& values) {
    return TextFormat::Format(GetLocalText(key), values);
}

std::string CommonTool::FormatMinSec(int seconds) {
    // 3725 seconds give 62 and 5, so "62:05".
    return TextFormat::Format("{0:D2}:{1:D2}", {seconds / 60, seconds % 60});
}

std::string CommonTool::FormatHourMinSec(int seconds) {
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds, so "01:02:05". Hours are not
    // wrapped into days: 90000 gives "25:00:00".
    return TextFormat::Format("{0:D2}:{1:D2}:{2:D2}", {seconds / 3600, (seconds % 3600) / 60, seconds % 60});
}

std::string CommonTool::NowText() {
    const eng::DateTime now = GameTool::Now();
    return TextFormat::Format("{0}-{1:D2}-{2:D2} {3:D2}:{4:D2}:{5:D2}",
                              {now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second()});
}

std::vector<int> CommonTool::SplitToIntArray(std::string_view text, char delimiter) {
    std::vector<int> out;
    // Without this return the single empty part of an empty text would be parsed as one 0.
    if (text.empty()) return out;
    for (auto part : SplitViews(text, delimiter)) out.push_back(ParseInt(part));
    return out;
}

std::vector<int> CommonTool::SplitToIntList(std::string_view text, char delimiter) {
    std::vector<int> out;
    // Has no empty test, and that is the whole difference from SplitToIntArray: the one empty part
    // of "" becomes 0.
    for (auto part : SplitViews(text, delimiter)) out.push_back(ParseInt(part));
    return out;
}

std::vector<float> CommonTool::SplitToFloatArray(std::string_view text, char delimiter) {
    std::vector<float> out;
    if (text.empty()) return out;
    for (auto part : SplitViews(text, delimiter)) out.push_back(ParseFloat(part));
    return out;
}

std::vector<std::string> CommonTool::SplitToStringArray(std::string_view text, char delimiter) {
    std::vector<std::string> out;
    // Copies each view into its own string, so the result does not depend on `text`. An empty text
    // gives one empty string, not an empty vector.
    for (auto part : SplitViews(text, delimiter)) out.emplace_back(part);
    return out;
}

int CommonTool::ParseInt(std::string_view text) {
    // Trim only decides whether the text is blank, so white space alone also gives 0. The
    // untrimmed text goes on to the parser and into the error message.
    if (NumberText::Trim(text).empty()) return 0;
    if (auto v = NumberText::ParseInt32(text)) return *v;
    Malformed("an integer", text);
}

float CommonTool::ParseFloat(std::string_view text) {
    if (NumberText::Trim(text).empty()) return 0.0f;
    if (auto v = NumberText::ParseFloat(text)) return *v;
    Malformed("a number", text);
}

Decimal CommonTool::ParseDecimal(std::string_view text) {
    if (NumberText::Trim(text).empty()) return Decimal();
    if (auto v = Decimal::TryParse(text)) return *v;
    Malformed("a decimal number", text);
}

void CommonTool::SetParent(eng::GameObject* child, eng::GameObject* parent, bool resetPos, bool resetScale) {
    if (!child) return;
    // With false the child keeps its local values rather than its world placement, which is what
    // remains when `resetPos` or `resetScale` is off.
    child->SetParent(parent, false);
    eng::Transform& t = child->GetTransform();
    // The identity rotation, as glm::quat takes w first. It is set whatever the two flags say.
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (resetPos) t.SetLocalPosition(glm::vec3(0));
    if (resetScale) t.SetLocalScale(glm::vec3(1));
}

bool CommonTool::IsNotchDevice(std::string_view model) {
    // Whole model identifiers, compared exactly; the comma belongs to the identifier, so
    // "iPhone10" alone does not match.
    static constexpr std::array<std::string_view, 6> kModels = {"iPhone10,3", "iPhone10,6", "iPhone11,2",
                                                                "iPhone11,4", "iPhone11,6", "iPhone11,8"};
    for (auto m : kModels)
        if (m == model) return true;
    return false;
}

bool CommonTool::IsNotchDevice() {
    eng::Runtime* rt = eng::Runtime::Current();
    // Without a current runtime there is no device model to test, and the answer is false.
    return rt && IsNotchDevice(rt->Device().model);
}
