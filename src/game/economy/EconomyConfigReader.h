#pragma once
// Reads assets/config/economy.json: the wallet's key, the floating coin label and its motion,
// and the upgrade asset with its three tables. Problems go to the reader's list, one line per
// bad field.

#include <optional>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "game/economy/CoinManagerSettings.h"
#include "game/economy/FloatingTextTemplate.h"
#include "game/economy/UpgradeInfo.h"

namespace game {

class CoinSo;
class UpgradeSo;

class EconomyConfigReader {
public:
    explicit EconomyConfigReader(engine::JsonReader& reader) : reader_(reader) {}

    void ReadCoinSo(CoinSo& coinSo);
    CoinManagerSettings ReadCoinManagerSettings();
    FloatingTextTemplate::Look ReadFloatingText();
    // The key names and the tables: one entry per upgrade type, each of at least two levels.
    void ReadUpgradeSo(UpgradeSo& upgradeSo);

private:
    using Node = engine::JsonReader::Node;

    engine::Ease ReadEase(const Node& object, const char* field);
    UpgradeInfo ReadUpgradeInfo(const Node& node, std::optional<UpgradeType> upgradeType);
    // None for a missing or unknown name, which is reported.
    std::optional<UpgradeType> ReadUpgradeType(const Node& node);
    UpgradeState ReadUpgradeState(const Node& node);
    void CheckEveryTypeOnce(const Node& list, const std::vector<Node>& entries,
                            const std::vector<std::optional<UpgradeType>>& types);

    engine::JsonReader& reader_;
};

}  // namespace game
