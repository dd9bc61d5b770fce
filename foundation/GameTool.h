// GameTool: localized text and money on widgets, the short money notation (units k to ae) and its
// reverse, distance texts, vector helpers on the engine's Euler convention, and object-tree
// helpers.
#pragma once

#include <glm/glm.hpp>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "foundation/CommonTool.h"
#include "foundation/Decimal.h"
#include "foundation/TextFormat.h"

class GameTool {
public:
    // The local date and time of the running game's clock (the system clock without a runtime).
    static eng::DateTime Now();

    // The money text: the largest unit (k, m, b, t, aa, ab, ac, ad, ae) whose threshold the amount
    // reaches, chosen before rounding, and the quotient with `fixNum` decimals (half away from
    // zero; no point when 0); below 1000, and for negative amounts, the whole number without unit.
    static std::string FormatMoney(const Decimal& amount, int fixNum = 2);
    // The amount of a money text ("1.5k" gives 1500, "2ab" gives 2e18). Units are lower-case.
    // Throws DecimalError when the text holds no such amount.
    static Decimal ParseMoney(std::string_view text);

    // The localized text of the key on a widget (any type with SetText), formatted with the values
    // when they are given.
    template <class Widget>
    static void SetLocalText(Widget* widget, std::string_view key) {
        if (widget) widget->SetText(CommonTool::GetLocalText(key));
    }
    template <class Widget>
    static void SetLocalText(Widget* widget, std::string_view key, std::initializer_list<TextValue> values) {
        if (widget) widget->SetText(CommonTool::GetLocalText(key, values));
    }
    template <class Widget>
    static void SetLocalText(Widget* widget, std::string_view key, const std::vector<TextValue>& values) {
        if (widget) widget->SetText(CommonTool::GetLocalText(key, values));
    }
    // FormatMoney on a widget (a text or an input field); `connectStr`, when not empty, is appended
    // (`forward` true) or put in front (`forward` false).
    template <class Widget>
    static void SetMoneyText(Widget* widget, const Decimal& amount, int fixNum = 2,
                             std::string_view connectStr = {}, bool forward = true) {
        if (widget) widget->SetText(MoneyText(amount, fixNum, connectStr, forward));
    }
    static std::string MoneyText(const Decimal& amount, int fixNum, std::string_view connectStr,
                                 bool forward);
    // The metres cut toward zero, followed by "m".
    template <class Widget>
    static void SetDistanceText(Widget* widget, float metres, int /*fixNum*/ = 0) {
        if (widget) widget->SetText(DistanceText(metres));
    }
    static std::string DistanceText(float metres);

    // The unit forward direction of a rotation given as Euler degrees.
    static glm::vec3 EulerToDir(const glm::vec3& euler);
    // The Euler degrees of the rotation looking along `dir`; the zero vector stays zero.
    static glm::vec3 DirToEuler(const glm::vec3& dir);
    // Each angle above 180 has 360 subtracted.
    static glm::vec3 NormalizeAngles(const glm::vec3& angles);
    // The direction's Euler angles plus the unit axis times the degrees, back into a direction.
    static glm::vec3 RotateDir(const glm::vec3& dir, float degrees, const glm::vec3& axis);

    // The object and all its descendants get the layer.
    static void SetLayerRecursive(eng::GameObject* object, int layer);
    template <class T>
    static T* GetOrAddComponent(eng::GameObject* object) {
        return object ? object->GetOrAddComponent<T>() : nullptr;
    }
    // The component of the descendant of `object` at `path`; null when either is missing.
    template <class T>
    static T* FindComponent(eng::GameObject* object, const char* path) {
        eng::GameObject* child = object ? object->Find(path) : nullptr;
        return child ? child->GetComponent<T>() : nullptr;
    }
};
