// CommonTool: localized texts as values, countdown texts, the split-and-parse operations that
// read list-valued table cells, reparenting, and the notch-phone test.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Decimal.h"
#include "foundation/GameEnums.h"
#include "foundation/TextFormat.h"

namespace eng {
class GameObject;
}

// A number text that is not a number: a failure of the data that holds it.
class TextParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommonTool {
public:
    // The text language of the run (chosen once by the start-up; English until then).
    static LanguageType CurLanguage();
    static void SetCurLanguage(LanguageType language);
    // Back to the language before the start-up's choice (test isolation).
    static void ResetForTests() { SetCurLanguage(LanguageType::English); }

    // The localized text of the key in the current language, unformatted.
    static std::string GetLocalText(std::string_view key);
    // The localized text formatted with the values.
    static std::string GetLocalText(std::string_view key, std::initializer_list<TextValue> values);
    static std::string GetLocalText(std::string_view key, const std::vector<TextValue>& values);
    static std::string GetText(std::string_view key) { return GetLocalText(key); }
    static std::string GetText(std::string_view key, std::initializer_list<TextValue> values) {
        return GetLocalText(key, values);
    }
    static std::string GetText(std::string_view key, const std::vector<TextValue>& values) {
        return GetLocalText(key, values);
    }

    // "mm:ss" with unwrapped minutes (3600 gives "60:00").
    static std::string FormatMinSec(int seconds);
    // "hh:mm:ss".
    static std::string FormatHourMinSec(int seconds);
    // The local date and time as "yyyy-MM-dd HH:mm:ss".
    static std::string NowText();

    // Splits at every delimiter, each part an int (an empty part is 0); an empty text gives nothing.
    static std::vector<int> SplitToIntArray(std::string_view text, char delimiter);
    // The same, but an empty text gives a single 0.
    static std::vector<int> SplitToIntList(std::string_view text, char delimiter);
    static std::vector<float> SplitToFloatArray(std::string_view text, char delimiter);
    static std::vector<std::string> SplitToStringArray(std::string_view text, char delimiter);

    // An empty text gives 0; otherwise the number the text holds (sign, "." as decimal point,
    // white space around it). A text that holds no such number throws TextParseError.
    static int ParseInt(std::string_view text);
    static float ParseFloat(std::string_view text);
    static Decimal ParseDecimal(std::string_view text);

    // Makes `child` a child of `parent` (null: a scene root) with a zero local rotation; its local
    // position becomes zero when `resetPos`, else it keeps its local position; likewise its local
    // scale becomes one when `resetScale`. Nothing happens without a child.
    static void SetParent(eng::GameObject* child, eng::GameObject* parent, bool resetPos = true,
                          bool resetScale = true);

    // The device models with a screen notch.
    static bool IsNotchDevice();
    static bool IsNotchDevice(std::string_view model);
};
