#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameAssets.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kShipped = QUELLMOOR_SOURCE_ASSETS;

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(GameAssetsTest, ShippedAssetsLoad) {
    std::vector<std::string> problems;
    const auto assets = game::GameAssets::Load(kShipped, problems);
    ASSERT_NE(assets, nullptr) << (problems.empty() ? "" : problems.front());
    EXPECT_TRUE(problems.empty());
    const game::LevelInformationSo& levels = assets->levelInformationSo;
    ASSERT_GE(levels.levelReferences.size(), 3u);
    EXPECT_EQ(levels.quellmoor_level, "quellmoor_level");
    EXPECT_EQ(levels.quellmoor_randomLevel, "quellmoor_randomLevel");
    EXPECT_EQ(levels.quellmoor_levelCount, "quellmoor_levelCount");
    ASSERT_EQ(assets->archerModels.size(), 4u) << "the evolution chain";
    ASSERT_EQ(assets->characterSo.characters.size(), 4u);
    for (const game::UpgradeCharacterInfo& model : assets->characterSo.characters) {
        EXPECT_NE(model.characterObject, nullptr);
    }
    EXPECT_EQ(assets->enemyCastle.archers.size(), 4u);
    EXPECT_EQ(assets->enemyPowerSo.levelInformationSo, &assets->levelInformationSo);
    EXPECT_FALSE(assets->playerCastle.castleParts.empty());
    EXPECT_GT(assets->damageSo.bombRadius, 0.0f);
    EXPECT_GT(assets->damageSo.hammerRadius, 0.0f);
    for (const game::LevelLayout& layout : assets->layouts) {
        EXPECT_GT(layout.ArcherCount(), 0) << layout.name;
        EXPECT_GT(layout.enemyCastle.position.x, 0.0f) << "the enemy stands at larger x";
    }
}

struct BrokenCase {
    const char* name;
    std::function<void(const fs::path& assets)> damage;
    std::string expectedLine;  // the one problem reported, without the folder
};

class BrokenAssetsTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAssetsTest, NamesTheFileAndFieldAndLoadsNothing) {
    testing_support::TempFolder temp;
    fs::copy(kShipped, temp.path(), fs::copy_options::recursive);
    GetParam().damage(temp.path());
    std::vector<std::string> problems;
    EXPECT_EQ(game::GameAssets::Load(temp.path(), problems), nullptr);
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(problems[0], (temp.path() / GetParam().expectedLine).string());
}

// Edits one field of a JSON file of the copied assets.
std::function<void(const fs::path&)> Edit(std::string file, std::function<void(json&)> change) {
    return [file, change](const fs::path& assets) {
        json document = ReadJson(assets / file);
        change(document);
        WriteText(assets / file, document.dump(2));
    };
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenAssetsTest,
    ::testing::Values(
        BrokenCase{"LevelListMissing",
                   [](const fs::path& a) { fs::remove(a / "config/levels.json"); },
                   "config/levels.json: cannot be read (missing or not a file)"},
        BrokenCase{"NotJson",
                   [](const fs::path& a) {
                       WriteText(a / "config/match.json", "{\"inputTurnManager\": ");
                   },
                   "config/match.json: is not valid JSON"},
        BrokenCase{
            "EmptyLevelList",
            Edit("config/levels.json", [](json& j) { j["levelReferences"] = json::array(); }),
            "config/levels.json: field \"levelReferences\": expected an array of at least 1 "
            "entries, got an array"},
        BrokenCase{
            "LayoutOutsideTheLevelsFolder",
            Edit("config/levels.json",
                 [](json& j) { j["levelReferences"][1]["layout"] = "../config/match.json"; }),
            "config/levels.json: field \"levelReferences[1].layout\": expected a file name in "
            "the levels folder, got \"../config/match.json\""},
        BrokenCase{"LayoutFileMissing",
                   [](const fs::path& a) { fs::remove(a / "levels/02-twin-towers.json"); },
                   "levels/02-twin-towers.json: cannot be read (missing or not a file)"},
        BrokenCase{
            "StartLevelPastTheList",
            Edit("config/levels.json", [](json& j) { j["currentLevel"] = 10; }),
            "config/levels.json: field \"currentLevel\": expected a whole number from 0 to 9, "
            "got 10"},
        BrokenCase{
            "SharedKeyName",
            Edit("config/levels.json",
                 [](json& j) { j["quellmoor_levelCount"] = "quellmoor_level"; }),
            "config/levels.json: field \"quellmoor_levelCount\": expected a key name no other "
            "field uses, got \"quellmoor_level\""},
        BrokenCase{
            "PhysicsLayerNamedTwice",
            Edit("config/physics.json", [](json& j) { j["layers"][1]["name"] = "Character"; }),
            "config/physics.json: field \"layers[2].name\": layer name \"Character\" is "
            "used twice"},
        BrokenCase{"CoinsStoredUnderALevelKey",
                   Edit("config/economy.json",
                        [](json& j) { j["coinSo"]["coinSaveName"] = "quellmoor_level"; }),
                   "config/economy.json: field \"coinSo.coinSaveName\": expected a key name no "
                   "other asset uses, got \"quellmoor_level\""},
        BrokenCase{
            "NegativeShakeTime",
            Edit("config/cameras.json", [](json& j) { j["cameraShaker"]["shakeTime"] = -1; }),
            "config/cameras.json: field \"cameraShaker.shakeTime\": expected a number "
            "from 0 to 10, got -1"},
        BrokenCase{
            "AngleRangeUpsideDown",
            Edit("config/match.json", [](json& j) { j["inputTurnManager"]["maxAngle"] = 10; }),
            "config/match.json: field \"inputTurnManager.maxAngle\": expected a number not "
            "below minAngle, got 10"},
        BrokenCase{
            "StandoffBeforeAnyVolley",
            Edit("config/match.json", [](json& j) { j["levelManager"]["standoffVolleys"] = -1; }),
            "config/match.json: field \"levelManager.standoffVolleys\": expected a whole "
            "number from 0 to 1000, got -1"},
        BrokenCase{
            "CastleWithoutArchers",
            Edit("levels/01-meadow.json",
                 [](json& j) {
                     for (json& slot : j["enemyCastle"]["parts"][0]["slots"]) {
                         slot["archer"] = nullptr;
                     }
                 }),
            "levels/01-meadow.json: field \"enemyCastle\": expected at least one slot with an "
            "archer, got an object"},
        BrokenCase{"ArcherModelPastTheChain",
                   Edit("levels/01-meadow.json",
                        [](json& j) { j["enemyCastle"]["parts"][0]["slots"][1]["archer"] = 4; }),
                   "levels/01-meadow.json: field \"enemyCastle.parts[0].slots[1].archer\": "
                   "expected a whole number from 0 to 3, got 4"},
        BrokenCase{"ChainOfThreeModels",
                   Edit("config/castle.json", [](json& j) { j["archerModels"].erase(3); }),
                   "config/castle.json: field \"archerModels\": expected an array of at least 4 "
                   "entries, got an array"},
        BrokenCase{
            "UnknownHeadgear",
            Edit("config/castle.json", [](json& j) { j["archerModels"][2]["headgear"] = "crown"; }),
            "config/castle.json: field \"archerModels[2].headgear\": expected \"hood\" or "
            "\"helmet\", got \"crown\""},
        BrokenCase{
            "HealthEveryZeroLevels",
            Edit("config/castle.json", [](json& j) { j["enemyPowerSo"]["healthDivider"] = 0; }),
            "config/castle.json: field \"enemyPowerSo.healthDivider\": expected a whole "
            "number from 1 to 1000, got 0"},
        BrokenCase{"EnemyHealthCapBelowTheStart",
                   Edit("config/castle.json", [](json& j) { j["enemyPowerSo"]["maxHealth"] = 1; }),
                   "config/castle.json: field \"enemyPowerSo.maxHealth\": expected a whole number "
                   "from 2 to 1000, got 1"},
        BrokenCase{
            "EnemyHealthStoredUnderTheCoinsKey",
            Edit("config/castle.json",
                 [](json& j) { j["enemyPowerSo"]["currentHealthString"] = "quellmoor_coins"; }),
            "config/castle.json: field \"enemyPowerSo.currentHealthString\": expected a key "
            "name no other asset uses, got \"quellmoor_coins\""},
        BrokenCase{"GearLevelStoredUnderTheModelKey",
                   Edit("config/economy.json",
                        [](json& j) { j["upgradeSo"]["gearUpgrade"] = "quellmoor_currentChar"; }),
                   "config/castle.json: field \"characterSo.currentChar\": expected a key name no "
                   "other asset uses, got \"quellmoor_currentChar\""},
        BrokenCase{"BombWithoutReach",
                   Edit("config/weapons.json", [](json& j) { j["damageSo"]["bombRadius"] = 0; }),
                   "config/weapons.json: field \"damageSo.bombRadius\": expected a number from 0.1 "
                   "to 100, got 0"},
        BrokenCase{"FlatCastlePart",
                   Edit("levels/03-high-keep.json",
                        [](json& j) {
                            j["enemyCastle"]["parts"][1]["size"] = {3, 0, 2};
                        }),
                   "levels/03-high-keep.json: field \"enemyCastle.parts[1].size\": expected three "
                   "sizes above 0, got an array"},
        BrokenCase{
            "BalloonOfAMissingPlatform",
            Edit("levels/02-twin-towers.json", [](json& j) { j["balloons"][0]["platform"] = 1; }),
            "levels/02-twin-towers.json: field \"balloons[0].platform\": expected a whole "
            "number from 0 to 0, got 1"},
        BrokenCase{"BalloonWithoutPlatforms",
                   Edit("levels/02-twin-towers.json", [](json& j) { j.erase("platforms"); }),
                   "levels/02-twin-towers.json: field \"balloons[0].platform\": expected the "
                   "index of a platform, but the layout has none, got 0"},
        BrokenCase{
            "BlueBalloon",
            Edit("levels/02-twin-towers.json", [](json& j) { j["balloons"][0]["type"] = "blue"; }),
            "levels/02-twin-towers.json: field \"balloons[0].type\": expected \"black\" "
            "or \"red\", got \"blue\""},
        BrokenCase{
            "FlightThatEndsAtOnce",
            Edit("config/weapons.json", [](json& j) { j["normalArrow"]["maxFlightTime"] = 0; }),
            "config/weapons.json: field \"normalArrow.maxFlightTime\": expected a number "
            "from 1 to 600, got 0"},
        BrokenCase{"PlatformWithoutReach",
                   Edit("levels/02-twin-towers.json",
                        [](json& j) { j["platforms"][0]["explosionRadius"] = 0; }),
                   "levels/02-twin-towers.json: field \"platforms[0].explosionRadius\": expected "
                   "a number from 0.1 to 100, got 0"},
        BrokenCase{"PlatformArcherPastTheChain",
                   Edit("levels/02-twin-towers.json",
                        [](json& j) { j["platforms"][0]["part"]["slots"][0]["archer"] = 4; }),
                   "levels/02-twin-towers.json: field \"platforms[0].part.slots[0].archer\": "
                   "expected a whole number from 0 to 3, got 4"},
        BrokenCase{"ChestOwingBombs",
                   Edit("levels/02-twin-towers.json",
                        [](json& j) { j["chests"][0]["numberOfBombs"] = -1; }),
                   "levels/02-twin-towers.json: field \"chests[0].numberOfBombs\": expected a "
                   "whole number from 0 to 99, got -1"},
        BrokenCase{"ChestWithoutHammerCount",
                   Edit("levels/02-twin-towers.json",
                        [](json& j) { j["chests"][0].erase("numberOfHammer"); }),
                   "levels/02-twin-towers.json: field \"chests[0].numberOfHammer\": expected a "
                   "whole number from 0 to 99: missing"},
        BrokenCase{"ChestEffectMissing",
                   Edit("config/weapons.json", [](json& j) { j["effects"].erase("chestCollect"); }),
                   "config/weapons.json: field \"effects.chestCollect\": expected an object: "
                   "missing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
