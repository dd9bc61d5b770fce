// Money notation, distance texts and vector helpers (see GameTool.h).
#include "foundation/GameTool.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"

namespace {

// Turns amounts into short money texts and back, and holds the distance, direction and layer
// helpers. FormatMoney and ParseMoney share one unit table and rely on its order: one walks it
// from the largest unit down, the other splits it by the length of the names. The direction
// helpers all go through Euler degrees, with RotateDir built from DirToEuler and EulerToDir.
struct Unit {
    const char* name;
    Decimal threshold;
};

// Multiplies in Decimal because the upper thresholds, such as 10^21, do not fit a 64-bit integer.
Decimal Pow10(int n) {
    Decimal v(1);
    for (int i = 0; i < n; ++i) v *= Decimal(10);
    return v;
}

// Entries 0 to 3 have one-letter names and 4 to 8 two-letter names; ParseMoney has these indices
// written into its loops, so a new unit means changing them too.
const std::array<Unit, 9>& Units() {
    // Ascending; ae is one hundred times ad.
    static const std::array<Unit, 9> units = {{{"k", Pow10(3)},
                                               {"m", Pow10(6)},
                                               {"b", Pow10(9)},
                                               {"t", Pow10(12)},
                                               {"aa", Pow10(15)},
                                               {"ab", Pow10(18)},
                                               {"ac", Pow10(21)},
                                               {"ad", Pow10(24)},
                                               {"ae", Pow10(26)}}};
    return units;
}

}  // namespace

eng::DateTime GameTool::Now() {
    if (eng::Runtime* rt = eng::Runtime::Current()) return rt->Clock().Now();
    return eng::SystemClock().Now();
}

std::string GameTool::FormatMoney(const Decimal& amount, int fixNum) {
    if (fixNum < 0) fixNum = 0;
    if (fixNum > Decimal::kMaxScale) fixNum = Decimal::kMaxScale;
    const auto& units = Units();
    // Largest first, so the first threshold reached is the right unit. With two decimals 1500
    // gives "1.50k", and 999999 stays in k and gives "1000.00k".
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        if (amount >= it->threshold) return (amount / it->threshold).ToFixed(fixNum) + it->name;
    }
    // Rounding can reach 1000 here without gaining a unit: 999.6 gives "1000".
    return amount.ToFixed(0);
}

Decimal GameTool::ParseMoney(std::string_view text) {
    const auto& units = Units();
    // Two-letter units must be tried first: the last letter of "2ab" is also the unit b, which
    // would leave "2a" as the number.
    if (text.size() >= 2) {
        std::string_view tail = text.substr(text.size() - 2);
        for (size_t i = 4; i < units.size(); ++i)
            if (tail == units[i].name)
                return Decimal::Parse(text.substr(0, text.size() - 2)) * units[i].threshold;
    }
    if (!text.empty()) {
        std::string_view tail = text.substr(text.size() - 1);
        for (size_t i = 0; i < 4; ++i)
            if (tail == units[i].name)
                return Decimal::Parse(text.substr(0, text.size() - 1)) * units[i].threshold;
    }
    return Decimal::Parse(text);
}

std::string GameTool::MoneyText(const Decimal& amount, int fixNum, std::string_view connectStr,
                                bool forward) {
    std::string text = FormatMoney(amount, fixNum);
    if (connectStr.empty()) return text;
    return forward ? text + std::string(connectStr) : std::string(connectStr) + text;
}

std::string GameTool::DistanceText(float metres) {
    double whole = std::trunc(double(metres));
    // NaN and infinity have no integer value to convert, so they become "0m".
    if (!std::isfinite(whole)) whole = 0;
    constexpr double kLimit = double(std::numeric_limits<long long>::max());
    if (whole > kLimit) whole = kLimit;
    if (whole < -kLimit) whole = -kLimit;
    return std::to_string(static_cast<long long>(whole)) + "m";
}

glm::vec3 GameTool::EulerToDir(const glm::vec3& euler) {
    return eng::QuatFromEuler(euler) * glm::vec3(0, 0, 1);
}

glm::vec3 GameTool::DirToEuler(const glm::vec3& dir) {
    // Normalizing a zero vector would divide by its zero length.
    if (glm::dot(dir, dir) == 0.0f) return glm::vec3(0);
    return eng::EulerFromQuat(eng::LookRotation(glm::normalize(dir)));
}

glm::vec3 GameTool::NormalizeAngles(const glm::vec3& angles) {
    glm::vec3 out = angles;
    // Subtracts once at most: 350 becomes -10, 180 stays, and 725 becomes 365.
    for (int i = 0; i < 3; ++i)
        if (out[i] > 180.0f) out[i] -= 360.0f;
    return out;
}

glm::vec3 GameTool::RotateDir(const glm::vec3& dir, float degrees, const glm::vec3& axis) {
    // A zero axis adds no angle, so the direction is only converted to Euler degrees and back.
    glm::vec3 unit = glm::dot(axis, axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0);
    return EulerToDir(DirToEuler(dir) + unit * degrees);
}

void GameTool::SetLayerRecursive(eng::GameObject* object, int layer) {
    if (!object) return;
    object->SetLayer(layer);
    for (const auto& child : object->Children()) SetLayerRecursive(child.get(), layer);
}
