#pragma once
// The 32 object layers by number and name, and layer masks.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Layers {
public:
    static constexpr int kCount = 32;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Back to only "Default" on layer 0.
    static void Reset();
    // Mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static LayerMask MaskOf(int layer) {
        return (layer >= 0 && layer < kCount) ? (1u << layer) : 0u;
    }

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace engine
