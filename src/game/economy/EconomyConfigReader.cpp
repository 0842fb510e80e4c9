/*
 * Turns the JSON tree into the economy's settings. A bad field is reported to the shared reader
 * and reading goes on with a fallback, so one pass can collect several problems. In ReadUpgradeSo
 * the type of an entry is read first and handed to ReadUpgradeInfo, and the list of types stays in
 * step with the list of entries so that CheckEveryTypeOnce can match them by index.
 */
#include "game/economy/EconomyConfigReader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "game/economy/CoinSo.h"
#include "game/economy/UpgradeSo.h"
#include "game/economy/UpgradeType.h"

namespace game {
namespace {

constexpr int kMaxPrice = 1000000;
constexpr std::size_t kMinimumLevels = 2;  // the starting level and one to buy
constexpr float kMaxLabelSide = 2000.0f;   // canvas pixels

}  // namespace

void EconomyConfigReader::ReadCoinSo(CoinSo& coinSo) {
    coinSo.coinSaveName = reader_.String(reader_.Field(reader_.Root(), "coinSo"), "coinSaveName");
}

engine::Ease EconomyConfigReader::ReadEase(const Node& object, const char* field) {
    const Node node = reader_.Field(object, field);
    const std::string name = reader_.AsString(node);
    const std::optional<engine::Ease> ease = engine::EaseFromName(name);
    // Only a name that is present but unknown is reported here; an empty one falls back to OutQuad
    // without a report from this method.
    if (!ease && !name.empty()) {
        reader_.Problem(node, "an ease name such as \"OutQuad\"");
    }
    return ease.value_or(engine::Ease::OutQuad);
}

CoinManagerSettings EconomyConfigReader::ReadCoinManagerSettings() {
    const Node node = reader_.Field(reader_.Root(), "coinManager");
    CoinManagerSettings settings;
    // The lower bound rules out a zero or negative tween time. The fade takes twice this value, so
    // at most 20 seconds.
    settings.animationDuration = reader_.Float(node, "animationDuration", 0.05f, 10.0f, 1.0f);
    settings.animationEase = ReadEase(node, "animationEase");
    settings.spawnPosition = reader_.Vec3(node, "spawnPosition");
    const Node target = reader_.Field(node, "targetPosition");
    settings.targetPosition = reader_.AsVec3(target);
    // The two heights are comparable because the coin manager writes spawnPosition.y as the
    // label's starting anchored y. Equal heights are reported too: from y 0, a target of 0 fails
    // and one of 40 passes. A missing target is not judged here.
    if (target.present() && settings.targetPosition.y <= settings.spawnPosition.y) {
        reader_.Problem(target, "a position whose y lies above spawnPosition's, so labels rise");
    }
    return settings;
}

FloatingTextTemplate::Look EconomyConfigReader::ReadFloatingText() {
    const Node node = reader_.Field(reader_.Root(), "floatingCoinText");
    FloatingTextTemplate::Look look;
    look.text = reader_.String(node, "text");
    look.fontSize = reader_.Int(node, "fontSize", 8, 200, 32);
    look.color = reader_.ColorValue(node, "color");
    // Without the field the look keeps its own default of no outline.
    if (auto outline = reader_.OptionalField(node, "outlineWidth")) {
        look.outlineWidth = reader_.AsFloat(*outline, 0.0f, 20.0f);
    }
    const Node size = reader_.Field(node, "size");
    look.size = reader_.AsVec2(size, look.size);
    const auto fits = [](float side) { return side >= 1.0f && side <= kMaxLabelSide; };
    // The size is returned even when it is reported. A size of 120 by 0 fails, since both sides
    // must lie between 1 and 2000, and a missing one is not judged here.
    if (size.present() && !(fits(look.size.x) && fits(look.size.y))) {
        reader_.Problem(size, "a width and height from 1 to 2000");
    }
    return look;
}

void EconomyConfigReader::ReadUpgradeSo(UpgradeSo& upgradeSo) {
    const Node node = reader_.Field(reader_.Root(), "upgradeSo");
    upgradeSo.armyUpgrade = reader_.String(node, "armyUpgrade");
    upgradeSo.gearUpgrade = reader_.String(node, "gearUpgrade");
    upgradeSo.castleUpgrade = reader_.String(node, "castleUpgrade");
    const Node list = reader_.Field(node, "upgradeInfos");
    const std::vector<Node> entries = reader_.Elements(list, kUpgradeTypes.size());
    // Clearing first makes a repeated read replace the tables instead of appending to them.
    upgradeSo.upgradeInfos.clear();
    std::vector<std::optional<UpgradeType>> types;
    for (const Node& entry : entries) {
        types.push_back(ReadUpgradeType(entry));
        upgradeSo.upgradeInfos.push_back(ReadUpgradeInfo(entry, types.back()));
    }
    CheckEveryTypeOnce(list, entries, types);
}

UpgradeInfo EconomyConfigReader::ReadUpgradeInfo(const Node& node,
                                                 std::optional<UpgradeType> upgradeType) {
    UpgradeInfo info;
    // Army is only a placeholder for a type that did not read. The duplicate check works on the
    // optional types instead, so the placeholder is not counted as a second Army entry.
    info.upgradeType = upgradeType.value_or(UpgradeType::Army);
    info.upgradeName = reader_.String(node, "upgradeName");
    info.upgradeLevelText = reader_.String(node, "upgradeLevelText");
    info.activeSprite = reader_.String(node, "activeSprite");
    info.deActiveSprite = reader_.String(node, "deActiveSprite");
    // The first state belongs to level 0, and the upgrade button takes the price of a purchase
    // from the state after the current level, so a single state would leave nothing to buy.
    for (const Node& state :
         reader_.Elements(reader_.Field(node, "upgradeStates"), kMinimumLevels)) {
        info.upgradeStates.push_back(ReadUpgradeState(state));
    }
    return info;
}

std::optional<UpgradeType> EconomyConfigReader::ReadUpgradeType(const Node& node) {
    const Node field = reader_.Field(node, "upgradeType");
    const std::string name = reader_.AsString(field);
    for (const UpgradeType known : kUpgradeTypes) {
        if (name == UpgradeTypeName(known)) {
            return known;
        }
    }
    if (!name.empty()) {
        reader_.Problem(field, "\"Army\", \"Gear\" or \"Castle\"");
    }
    return std::nullopt;
}

UpgradeState EconomyConfigReader::ReadUpgradeState(const Node& node) {
    UpgradeState state;
    state.updateStateValue = reader_.Int(node, "updateStateValue", 0, kMaxPrice);
    // This is the price the upgrade button charges to reach this state. Zero is within the range,
    // so a level may be free.
    state.upgradeValue = reader_.Int(node, "upgradeValue", 0, kMaxPrice);
    return state;
}

void EconomyConfigReader::CheckEveryTypeOnce(const Node& list, const std::vector<Node>& entries,
                                             const std::vector<std::optional<UpgradeType>>& types) {
    // A second entry of a type would silently replace the first on its button; a missing one
    // would leave a button with nothing to sell. Entries whose type did not read are skipped:
    // they were reported already.
    std::array<bool, kUpgradeTypes.size()> seen{};
    bool everyTypeRead = true;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!types[i]) {
            everyTypeRead = false;
            continue;
        }
        // The enum value serves as the index, so the values of UpgradeType must run from 0 without
        // gaps up to the size of kUpgradeTypes less one.
        bool& typeSeen = seen[static_cast<std::size_t>(*types[i])];
        if (typeSeen) {
            reader_.Problem(reader_.Field(entries[i], "upgradeType"),
                            "an upgrade type no earlier entry uses");
        }
        typeSeen = true;
    }
    // An entry whose type did not read could be the very one that seems missing, so the list is
    // reported only when every type was read. For Army, Army, Gear both reports appear: the second
    // Army as a repeat, and the list because Castle was not seen.
    const bool someMissing = std::find(seen.begin(), seen.end(), false) != seen.end();
    // A list too short was reported by its length already.
    if (everyTypeRead && someMissing && types.size() >= kUpgradeTypes.size()) {
        reader_.Problem(list, "an entry for each of \"Army\", \"Gear\" and \"Castle\"");
    }
}

}  // namespace game
