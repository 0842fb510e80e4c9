/*
 * Keeps one shared table of 32 layer names, in which unnamed layers are empty strings, and
 * searches it both ways; masks are built from the same lookups.
 */
#include "engine/core/Layers.h"

namespace engine {

// Built on first use, so static initialisers elsewhere can already ask for names.
std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int layer = 0; layer < kCount; ++layer) {
        // Without the empty check, "" would match the first unnamed layer.
        if (!name.empty() && names[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return (layer >= 0 && layer < kCount) ? Names()[static_cast<std::size_t>(layer)] : none;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) {
        Names()[static_cast<std::size_t>(layer)] = std::move(name);
    }
}

void Layers::Reset() {
    for (auto& name : Names()) {
        name.clear();
    }
    Names()[0] = "Default";
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        // An unknown name gives -1, which MaskOf turns into 0; layers 0 and 3 give 1 | 8 = 9.
        mask |= MaskOf(NameToLayer(name));
    }
    return mask;
}

}  // namespace engine
