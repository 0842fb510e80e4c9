// Reading economy.json: the shipped tables and label, and one problem line for each bad field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonReader.h"
#include "game/economy/CoinSo.h"
#include "game/economy/EconomyConfigReader.h"
#include "game/economy/UpgradeSo.h"

namespace {

using nlohmann::json;

// Parses the file anew at each call, so a test may damage its own copy without affecting the
// others. A missing or malformed file makes parse throw, which fails the calling test.
json ShippedEconomy() {
    std::ifstream in(std::filesystem::path(QUELLMOOR_SOURCE_ASSETS) / "config" / "economy.json");
    return json::parse(in);
}

// Everything one pass over the document yields. The problem lines are kept beside the values, so a
// test can ask for a clean read before it trusts the values.
struct Read {
    std::vector<std::string> problems;
    game::CoinSo coinSo;
    game::CoinManagerSettings motion;
    game::FloatingTextTemplate::Look label;
    game::UpgradeSo upgradeSo;
};

// Turns the document back into text so that a damaged copy takes the same path through the parser
// as a file would. The four sections are read in a fixed order, and problem lines are later
// compared in the order they were reported.
Read ReadEconomy(const json& document) {
    Read read;
    engine::JsonReader reader("economy.json", read.problems);
    // ASSERT macros need a function that returns void, so a failed parse is recorded here and
    // reading goes on.
    EXPECT_TRUE(reader.Parse(document.dump()));
    game::EconomyConfigReader economy(reader);
    economy.ReadCoinSo(read.coinSo);
    read.motion = economy.ReadCoinManagerSettings();
    read.label = economy.ReadFloatingText();
    economy.ReadUpgradeSo(read.upgradeSo);
    return read;
}

// Gives the first entry of that type, or null when there is none. The pointer leads into the given
// table and is valid only while that table lives unchanged.
const game::UpgradeInfo* Entry(const game::UpgradeSo& upgradeSo, game::UpgradeType type) {
    for (const game::UpgradeInfo& info : upgradeSo.upgradeInfos) {
        if (info.upgradeType == type) {
            return &info;
        }
    }
    return nullptr;
}

TEST(UpgradeConfigTest, ShippedTablesSellAtLeastFiveLevelsOfEachUpgradeAtRisingPrices) {
    const Read read = ReadEconomy(ShippedEconomy());
    // The message is evaluated only when the assertion fails, that is when the list has an entry,
    // so front() is never called on an empty list.
    ASSERT_TRUE(read.problems.empty()) << read.problems.front();
    // Exactly three entries, with each of the three types found in the loop below, means that no
    // type is missing or listed twice.
    ASSERT_EQ(read.upgradeSo.upgradeInfos.size(), 3u);
    for (game::UpgradeType type :
         {game::UpgradeType::Army, game::UpgradeType::Gear, game::UpgradeType::Castle}) {
        const game::UpgradeInfo* info = Entry(read.upgradeSo, type);
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(info->upgradeName);
        EXPECT_FALSE(info->upgradeLevelText.empty());
        // State 0 is the level before any purchase, so six states are needed to sell five levels,
        // and the first price stands at index 1.
        ASSERT_GE(info->upgradeStates.size(), 6u);
        // The first level of each is within the 200 coins a first run starts with; later
        // levels grow dearer, so each adds less for its price, but never beyond four times the
        // first: a level brings 5 coins for each of a few enemy archers.
        const int first = info->upgradeStates[1].upgradeValue;
        EXPECT_GT(first, 0);
        EXPECT_LE(first, 200);
        // Begins at 2 because each price is compared with the one before it. With a first price of
        // 50, for example, every later one must lie between its predecessor and 200.
        for (std::size_t level = 2; level < info->upgradeStates.size(); ++level) {
            const int price = info->upgradeStates[level].upgradeValue;
            EXPECT_GE(price, info->upgradeStates[level - 1].upgradeValue);
            EXPECT_LE(price, 4 * first);
        }
        // The loop accepts equal neighbours, so a table with one flat price would pass it; this
        // line demands a real rise from first to last.
        EXPECT_GT(info->upgradeStates.back().upgradeValue, first) << "prices rise";
    }
    EXPECT_GT(read.motion.targetPosition.y, read.motion.spawnPosition.y);
    EXPECT_FALSE(read.label.text.empty());
}

// The damage changes a fresh copy of the shipped document, and expectedLines holds the complete
// report, word for word and in order.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> damage;
    std::vector<std::string> expectedLines;
};

class UpgradeConfigBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

// Starting from the shipped file means that each line reported comes from the damage, provided the
// undamaged file reads cleanly. Comparing whole lists also catches extra, repeated or reordered
// lines.
TEST_P(UpgradeConfigBrokenTest, ReportsEachBadFieldOnce) {
    json document = ShippedEconomy();
    GetParam().damage(document);
    EXPECT_EQ(ReadEconomy(document).problems, GetParam().expectedLines);
}

// Returns a reference into the document, so assignments through it change the caller's copy. The
// index is the entry's position in the file; on a non-const array, an index past the end adds null
// entries instead of failing.
json& Upgrade(json& document, int index) {
    return document["upgradeSo"]["upgradeInfos"][index];
}

// Stops inside the quoted field path on purpose: each case appends the rest of the path and the
// closing quote.
const std::string kInfos = "economy.json: field \"upgradeSo.upgradeInfos";

// The cases rely on the order of the shipped entries: TypeTwice needs Gear to stand before index
// 2. It expects two lines, one for the repeated type and one for the type now absent, whereas an
// unknown type gives only the line for its own field.
INSTANTIATE_TEST_SUITE_P(
    Fields, UpgradeConfigBrokenTest,
    ::testing::Values(
        BrokenCase{"NothingToBuy",
                   [](json& j) {
                       // Leaves just the starting state, so there is no level to sell. json::array
                       // keeps the outer list an array, while the inner pairs, which begin with
                       // strings, become one object.
                       Upgrade(j, 1)["upgradeStates"] =
                           json::array({{{"updateStateValue", 0}, {"upgradeValue", 0}}});
                   },
                   {kInfos + "[1].upgradeStates\": expected an array of at least 2 entries, "
                             "got an array"}},
        BrokenCase{"NegativePrice",
                   [](json& j) { Upgrade(j, 0)["upgradeStates"][2]["upgradeValue"] = -5; },
                   {kInfos + "[0].upgradeStates[2].upgradeValue\": expected a whole number "
                             "from 0 to 1000000, got -5"}},
        BrokenCase{"UnknownType",
                   [](json& j) { Upgrade(j, 2)["upgradeType"] = "Moat"; },
                   {kInfos + "[2].upgradeType\": expected \"Army\", \"Gear\" or \"Castle\", "
                             "got \"Moat\""}},
        BrokenCase{"TypeTwice",
                   [](json& j) { Upgrade(j, 2)["upgradeType"] = "Gear"; },
                   {kInfos + "[2].upgradeType\": expected an upgrade type no earlier entry "
                             "uses, got \"Gear\"",
                    kInfos + "\": expected an entry for each of \"Army\", \"Gear\" and "
                             "\"Castle\", got an array"}},
        BrokenCase{"TwoUpgradesOnly",
                   [](json& j) { j["upgradeSo"]["upgradeInfos"].erase(2); },
                   {kInfos + "\": expected an array of at least 3 entries, got an array"}},
        BrokenCase{"NoTitle",
                   [](json& j) { Upgrade(j, 0).erase("upgradeName"); },
                   {kInfos + "[0].upgradeName\": expected a non-empty string: missing"}},
        BrokenCase{"UnknownEase",
                   [](json& j) { j["coinManager"]["animationEase"] = "Wobbly"; },
                   {"economy.json: field \"coinManager.animationEase\": expected an ease name "
                    "such as \"OutQuad\", got \"Wobbly\""}},
        BrokenCase{"LabelThatSinks",
                   [](json& j) {
                       // The height of 10 breaks the rule only while the shipped spawnPosition has
                       // a y of 10 or more; the x and z values do not matter to it.
                       j["coinManager"]["targetPosition"] = {0, 10, 0};
                   },
                   {"economy.json: field \"coinManager.targetPosition\": expected a position "
                    "whose y lies above spawnPosition's, so labels rise, got an array"}},
        BrokenCase{"InstantRise",
                   [](json& j) { j["coinManager"]["animationDuration"] = 0; },
                   {"economy.json: field \"coinManager.animationDuration\": expected a number "
                    "from 0.05 to 10, got 0"}},
        BrokenCase{"FlatLabel",
                   [](json& j) {
                       // The width of 160 is within range and only the height is too small, yet
                       // the report names the size field as a whole, in one line.
                       j["floatingCoinText"]["size"] = {160, 0};
                   },
                   {"economy.json: field \"floatingCoinText.size\": expected a width and "
                    "height from 1 to 2000, got an array"}},
        BrokenCase{"OutlineInsideOut",
                   [](json& j) { j["floatingCoinText"]["outlineWidth"] = -2; },
                   {"economy.json: field \"floatingCoinText.outlineWidth\": expected a number "
                    "from 0 to 20, got -2"}},
        BrokenCase{"OutlineWiderThanTheLabel",
                   [](json& j) { j["floatingCoinText"]["outlineWidth"] = 64; },
                   {"economy.json: field \"floatingCoinText.outlineWidth\": expected a number "
                    "from 0 to 20, got 64"}},
        BrokenCase{"OutlineAsText",
                   [](json& j) { j["floatingCoinText"]["outlineWidth"] = "3px"; },
                   {"economy.json: field \"floatingCoinText.outlineWidth\": expected a number "
                    "from 0 to 20, got \"3px\""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
