// Names of the 32 object layers and the masks that select layers for queries. Layer names are
// project settings: the game names its layers once at start-up ("Road", "UICar", ...); the
// engine knows only "Default" (0) and "UI" (5).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;
    // The first index that Register(name) hands out; lower ones are left for fixed assignments.
    static constexpr int kFirstUserLayer = 8;

    // Names layer `index`. Naming a layer again with the same name is fine. False (and logged)
    // for an index outside 0..31, an empty name, a name already given to another layer, or a
    // layer that already has another name.
    static bool Register(int index, const std::string& name);
    // Names the first unnamed layer from kFirstUserLayer up (or returns the layer that already
    // has the name). -1 (and logged) when the name is empty or every layer is named.
    static int Register(const std::string& name);
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int index);
    // Back to the engine's names only (tests).
    static void Reset();
};

// A set of layers, one bit per layer index. Converts from and to the plain integer mask.
struct LayerMask {
    uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t value) : bits(value) {}
    constexpr LayerMask(int value) : bits(static_cast<uint32_t>(value)) {}

    static constexpr LayerMask Everything() { return LayerMask(~uint32_t(0)); }
    static constexpr LayerMask Nothing() { return LayerMask(uint32_t(0)); }
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < Layers::kCount ? LayerMask(uint32_t(1) << layer) : LayerMask();
    }
    // The mask of the named layers; an unknown name adds nothing (and is logged).
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < Layers::kCount && (bits >> layer) & 1u;
    }
    constexpr int Value() const { return static_cast<int>(bits); }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits | o.bits); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.bits == b.bits; }
};

}  // namespace eng
