#pragma once

#include <array>
#include <string_view>

namespace game {

enum class UpgradeType { Army = 0, Gear = 1, Castle = 2 };

inline constexpr std::array kUpgradeTypes{UpgradeType::Army, UpgradeType::Gear,
                                          UpgradeType::Castle};

// The name authored assets and the UI use for it: "Army", "Gear" or "Castle".
constexpr std::string_view UpgradeTypeName(UpgradeType upgradeType) {
    switch (upgradeType) {
        case UpgradeType::Gear:
            return "Gear";
        case UpgradeType::Castle:
            return "Castle";
        case UpgradeType::Army:
            break;
    }
    return "Army";
}

}  // namespace game
