/*
 * Keeps one table of 32 layer names for the whole process, with the empty string marking an
 * unnamed layer. Registration, lookup and mask building all go through that table, and both ways
 * of registering refuse to give one name to two layers, so a name leads to a single index.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/log/Log.h"

namespace eng {

namespace {

std::array<std::string, Layers::kCount> MakeBuiltIn() {
    std::array<std::string, Layers::kCount> names;
    names[Layers::kDefault] = "Default";
    names[Layers::kUI] = "UI";
    return names;
}

// The table is built on first use, so it is ready even for a call made during static
// initialisation.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = MakeBuiltIn();
    return names;
}

}  // namespace

bool Layers::Register(int index, const std::string& name) {
    if (index < 0 || index >= kCount) {
        Log::Error("Layers::Register: layer index " + std::to_string(index) + " is outside 0..31");
        return false;
    }
    if (name.empty()) {
        Log::Error("Layers::Register: empty layer name for layer " + std::to_string(index));
        return false;
    }
    auto& names = Names();
    // Tested before the duplicate search, which would otherwise find this very layer and report an
    // error.
    if (names[size_t(index)] == name) return true;
    int existing = NameToLayer(name);
    if (existing >= 0) {
        Log::Error("Layers::Register: \"" + name + "\" already names layer " + std::to_string(existing));
        return false;
    }
    if (!names[size_t(index)].empty()) {
        Log::Error("Layers::Register: layer " + std::to_string(index) + " is already \"" +
                   names[size_t(index)] + "\"");
        return false;
    }
    names[size_t(index)] = name;
    return true;
}

int Layers::Register(const std::string& name) {
    if (name.empty()) {
        Log::Error("Layers::Register: empty layer name");
        return -1;
    }
    // Looks at all layers, also those below kFirstUserLayer: Register("UI") returns 5 and takes no
    // new slot.
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    auto& names = Names();
    for (int i = kFirstUserLayer; i < kCount; ++i)
        if (names[size_t(i)].empty()) {
            names[size_t(i)] = name;
            return i;
        }
    Log::Error("Layers::Register: no free layer for \"" + name + "\"");
    return -1;
}

int Layers::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int index) {
    if (index < 0 || index >= kCount) return {};
    return Names()[size_t(index)];
}

void Layers::Reset() {
    Names() = MakeBuiltIn();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view n : names) {
        int layer = Layers::NameToLayer(n);
        if (layer < 0) {
            Log::Warn("LayerMask::GetMask: no layer named \"" + std::string(n) + "\"");
            continue;
        }
        // GetMask({"Default", "UI"}) gives 1 | 32 = 33.
        mask.bits |= uint32_t(1) << layer;
    }
    return mask;
}

}  // namespace eng
