/*
 * Loads the game's asset folder as shipped, then with one fault at a time, and checks exactly what
 * the loader reports. A BrokenCase pairs a function that damages a folder with the line expected
 * for it, and one parameterised test runs the cases of three tables. That test copies the shipped
 * folder, damages the copy, loads it and expects no assets and a single problem. Edit builds most
 * of the damaging functions by reading a JSON file, changing it and writing it back. The remaining
 * tests look at the shipped values themselves and at a fault that is reported in several places.
 */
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

// The folder in the source tree is only read or copied from; damage is done to temporary copies.
const fs::path kShipped = QUELLMOOR_SOURCE_ASSETS;

// The parser throws on text that is not JSON, so a wrong path or an unreadable file ends the test
// with an exception.
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Replaces the whole file. The unnamed stream is closed at the end of the statement, so the loader
// that runs next finds the full text.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(GameAssetsTest, ShippedAssetsLoad) {
    std::vector<std::string> problems;
    const auto assets = game::GameAssets::Load(kShipped, problems);
    // The problem list may be empty even when the pointer is null, so the message looks before it
    // takes the first entry.
    ASSERT_NE(assets, nullptr) << (problems.empty() ? "" : problems.front());
    EXPECT_TRUE(problems.empty());
    const game::LevelInformationSo& levels = assets->levelInformationSo;
    ASSERT_GE(levels.levelReferences.size(), 3u);
    // These are names that values are stored under. They are pinned because a value stored earlier
    // would not be found under a changed name.
    EXPECT_EQ(levels.quellmoor_level, "quellmoor_level");
    EXPECT_EQ(levels.quellmoor_randomLevel, "quellmoor_randomLevel");
    EXPECT_EQ(levels.quellmoor_levelCount, "quellmoor_levelCount");
    // Four models give the archer indexes 0 to 3, the range the layouts are held to in the cases
    // below. The upgrade list has to match it with four characters.
    ASSERT_EQ(assets->archerModels.size(), 4u) << "the evolution chain";
    ASSERT_EQ(assets->characterSo.characters.size(), 4u);
    for (const game::UpgradeCharacterInfo& model : assets->characterSo.characters) {
        EXPECT_NE(model.characterObject, nullptr);
    }
    EXPECT_EQ(assets->enemyCastle.archers.size(), 4u);
    // The pointer must lead to the level information inside these same assets. One that pointed to
    // a local copy made during loading would dangle once Load had returned.
    EXPECT_EQ(assets->enemyPowerSo.levelInformationSo, &assets->levelInformationSo);
    EXPECT_FALSE(assets->playerCastle.castleParts.empty());
    EXPECT_GT(assets->damageSo.bombRadius, 0.0f);
    EXPECT_GT(assets->damageSo.hammerRadius, 0.0f);
    for (const game::LevelLayout& layout : assets->layouts) {
        // A castle without an archer would leave nobody to defeat, so each shipped layout has to
        // count at least one.
        EXPECT_GT(layout.ArcherCount(), 0) << layout.name;
        EXPECT_GT(layout.enemyCastle.position.x, 0.0f) << "the enemy stands at larger x";
    }
}

// One fault and its report. The damage function is given the root of the copied assets. The
// expected line starts with the file's path relative to that root, so it holds whatever the
// temporary folder is called.
struct BrokenCase {
    const char* name;
    std::function<void(const fs::path& assets)> damage;
    std::string expectedLine;  // the one problem reported, without the folder
};

// Needs no members: the folder and the problem list are made inside the test, so cases share no
// state and can run in any order.
class BrokenAssetsTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAssetsTest, NamesTheFileAndFieldAndLoadsNothing) {
    testing_support::TempFolder temp;
    // A full copy for each case. The files that are not damaged stay valid, so a problem can only
    // come from the damage.
    fs::copy(kShipped, temp.path(), fs::copy_options::recursive);
    GetParam().damage(temp.path());
    std::vector<std::string> problems;
    EXPECT_EQ(game::GameAssets::Load(temp.path(), problems), nullptr);
    // Exactly one problem: a fault must not set off further complaints about things that follow
    // from it. This also guards the index on the next line.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front());
    // The whole expected line is joined to the folder as if it were a path. That puts the folder
    // and a separator in front and leaves the text after it unchanged, even where the message
    // itself contains slashes.
    EXPECT_EQ(problems[0], (temp.path() / GetParam().expectedLine).string());
}

// Edits one field of a JSON file of the copied assets.
std::function<void(const fs::path&)> Edit(std::string file, std::function<void(json&)> change) {
    // The captures are copies, because the returned function is run long after Edit's own
    // parameters are gone.
    return [file, change](const fs::path& assets) {
        // The file is parsed and written out again, not patched. Its layout changes and its keys
        // come out sorted, so the cases rely on the loader not minding the order of fields.
        json document = ReadJson(assets / file);
        change(document);
        WriteText(assets / file, document.dump(2));
    };
}

// Ranges in these messages often come from other data. A start level of 20 is refused because the
// list has 20 entries, numbered 0 to 19, and a health cap of 1 is refused because the start is 2.
// A clash is reported where it is noticed, which may not be the place edited: renaming layers[1]
// to "Character" is reported for layers[2], and a key name changed in economy.json is reported for
// castle.json. The case's name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenAssetsTest,
    ::testing::Values(
        BrokenCase{"LevelListMissing",
                   [](const fs::path& a) { fs::remove(a / "config/levels.json"); },
                   "config/levels.json: cannot be read (missing or not a file)"},
        BrokenCase{"NotJson",
                   [](const fs::path& a) {
                       // The text stops after the colon, so the parser fails before there are any
                       // fields to check. One line about the file is expected, and none about the
                       // fields it lacks.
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
            Edit("config/levels.json", [](json& j) { j["currentLevel"] = 20; }),
            "config/levels.json: field \"currentLevel\": expected a whole number from 0 to 19, "
            "got 20"},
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
        BrokenCase{"SoundAssetMissing",
                   [](const fs::path& a) { fs::remove(a / "audio/sounds.json"); },
                   "audio/sounds.json: cannot be read (missing or not a file)"},
        BrokenCase{"SoundMissing",
                   Edit("audio/sounds.json", [](json& j) { j["sounds"].erase("hitStone"); }),
                   "audio/sounds.json: field \"sounds.hitStone\": expected an object: missing"},
        BrokenCase{
            "PitchAboveHearing",
            Edit("audio/sounds.json", [](json& j) { j["sounds"]["coins"]["frequency"] = 30000; }),
            "audio/sounds.json: field \"sounds.coins.frequency\": expected a number from 20 to "
            "12000, got 30000"},
        BrokenCase{
            "OneShotTooLong",
            Edit("audio/sounds.json", [](json& j) { j["sounds"]["victory"]["duration"] = 12; }),
            "audio/sounds.json: field \"sounds.victory.duration\": expected a number from 0.01 "
            "to 3, got 12"},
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
        BrokenCase{"DifficultyTableMissing",
                   [](const fs::path& a) { fs::remove(a / "config/difficulty.json"); },
                   "config/difficulty.json: cannot be read (missing or not a file)"},
        BrokenCase{"DifficultyFieldTheGameDoesNotRead",
                   Edit("config/difficulty.json",
                        [](json& j) { j["difficultySo"]["difficulties"][2]["aimHelp"] = 1; }),
                   "config/difficulty.json: field \"difficultySo.difficulties[2].aimHelp\": not "
                   "a field the game reads (known here: \"name\", \"angleSpreadScale\", "
                   "\"forceSpreadScale\", \"startHealthChange\", \"healthDividerChange\", "
                   "\"maxHealthChange\")"},
        BrokenCase{"DifficultiesOutOfOrder",
                   Edit("config/difficulty.json",
                        [](json& j) { j["difficultySo"]["difficulties"][0]["name"] = "hard"; }),
                   "config/difficulty.json: field \"difficultySo.difficulties[0].name\": "
                   "expected \"easy\", got \"hard\""},
        BrokenCase{"DifficultyStoredUnderTheLevelKey",
                   Edit("config/difficulty.json",
                        [](json& j) { j["difficultySo"]["settingKey"] = "quellmoor_levelCount"; }),
                   "config/difficulty.json: field \"difficultySo.settingKey\": expected a key "
                   "name no other asset uses, got \"quellmoor_levelCount\""},
        BrokenCase{
            "StandoffBeforeAnyVolley",
            Edit("config/match.json", [](json& j) { j["levelManager"]["standoffVolleys"] = -1; }),
            "config/match.json: field \"levelManager.standoffVolleys\": expected a whole "
            "number from 0 to 1000, got -1"},
        BrokenCase{
            "NoArcherAims",
            Edit("config/match.json", [](json& j) { j["inputTurnManager"]["aimedArchers"] = 0; }),
            "config/match.json: field \"inputTurnManager.aimedArchers\": expected a whole "
            "number from 1 to 1000, got 0"},
        BrokenCase{"SpreadWideningWithEachVolley",
                   Edit("config/match.json",
                        [](json& j) { j["inputTurnManager"]["aimedForceSpreadPerVolley"] = 1.5; }),
                   "config/match.json: field \"inputTurnManager.aimedForceSpreadPerVolley\": "
                   "expected a number from 0 to 1, got 1.5"},
        BrokenCase{
            "CastleWithoutArchers",
            Edit("levels/01-meadow.json",
                 [](json& j) {
                     // Empties all the slots of the first part, which is the only part Meadow's
                     // castle has. The loop variable is a reference, so the document itself
                     // changes.
                     for (json& slot : j["enemyCastle"]["parts"][0]["slots"]) {
                         // Null is how a layout marks an empty slot, so each slot still reads well
                         // on its own. Only the check on the castle as a whole can object.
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
            "config/castle.json: field \"archerModels[2].headgear\": expected \"hood\", "
            "\"hat\", \"helmet\" or \"crestedHelmet\", got \"crown\""},
        BrokenCase{
            "UnknownBack",
            Edit("config/castle.json", [](json& j) { j["archerModels"][0]["back"] = "wings"; }),
            "config/castle.json: field \"archerModels[0].back\": expected \"none\", "
            "\"quiver\", \"cape\" or \"shield\", got \"wings\""},
        BrokenCase{"CastleLookWithoutTrim",
                   Edit("config/castle.json", [](json& j) { j["castleLook"].erase("trimColor"); }),
                   "config/castle.json: field \"castleLook.trimColor\": expected a colour: "
                   "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1: missing"},
        BrokenCase{
            "BothArmiesFlyTheSameBanner",
            Edit("config/castle.json", [](json& j) { j["teamLook"]["enemy"]["banner"] = "flag"; }),
            "config/castle.json: field \"teamLook.enemy.banner\": expected a banner shape "
            "other than the player's, got \"flag\""},
        BrokenCase{
            "UnknownBannerShape",
            Edit("config/castle.json", [](json& j) { j["teamLook"]["player"]["banner"] = "star"; }),
            "config/castle.json: field \"teamLook.player.banner\": expected \"flag\" or "
            "\"pennant\", got \"star\""},
        BrokenCase{
            "ArmyWithoutCloth",
            Edit("config/castle.json", [](json& j) { j["teamLook"]["enemy"].erase("cloth"); }),
            "config/castle.json: field \"teamLook.enemy.cloth\": expected a colour: "
            "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1: missing"},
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
                            // A braced list of three numbers becomes a JSON array. The width and
                            // depth are fine and only the height is 0, which is enough to fail,
                            // since each size has to be above 0.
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
        // Accepted once, and building the level then threw out of the game.
        BrokenCase{"BalloonWithoutPlatformsOrIndex",
                   Edit("levels/02-twin-towers.json",
                        [](json& j) {
                            // With the platforms gone there is no valid index at all, so the
                            // message speaks of a layout that has none instead of giving a range.
                            j.erase("platforms");
                            // Taking the index away too makes the report end in "missing", where
                            // the case before ends in "got 0". Leaving the field out must be
                            // refused just as a wrong number is.
                            j["balloons"][0].erase("platform");
                        }),
                   "levels/02-twin-towers.json: field \"balloons[0].platform\": expected the "
                   "index of a platform, but the layout has none: missing"},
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

// Layouts that read well but could not be played to a result, and fields the game would
// silently pass over: each is one line naming the file and the field.
INSTANTIATE_TEST_SUITE_P(
    Unplayable, BrokenAssetsTest,
    ::testing::Values(
        BrokenCase{
            "ArcherAMillionMetresUp",
            Edit("levels/04-long-wall.json",
                 [](json& j) { j["enemyCastle"]["parts"][0]["slots"][1]["position"][1] = 1e6; }),
            "levels/04-long-wall.json: field \"enemyCastle.parts[0].slots[1].position\": "
            "expected an archer within x 15 to 36, y 0 to 9, z -0.25 to 0.25, got (25, "
            "1e+06, 0) in the field"},
        BrokenCase{"LongWallTurnedNineDegreesAboutY",
                   Edit("levels/04-long-wall.json",
                        [](json& j) {
                            // The bounds allow a turn about z alone. Turned 9 degrees about y, an
                            // archer 4 units from the axis would move 4 x sin 9 = 0.63 in z, well
                            // past the 0.25 allowed. Only the rotation is expected in the report,
                            // with no further lines for the archers it would carry away.
                            j["rotation"] = {0, 9, 0};
                        }),
                   "levels/04-long-wall.json: field \"rotation\": expected Euler degrees of x 0 "
                   "to 0, y 0 to 0, z -10 to 10, got [0, 9, 0]"},
        BrokenCase{
            "ArcherOffThePlaneOfTheShots",
            Edit("levels/04-long-wall.json",
                 [](json& j) { j["enemyCastle"]["parts"][0]["slots"][3]["position"][2] = 1; }),
            "levels/04-long-wall.json: field \"enemyCastle.parts[0].slots[3].position\": "
            "expected an archer within x 15 to 36, y 0 to 9, z -0.25 to 0.25, got (29, "
            "1.5, 1) in the field"},
        BrokenCase{"ArcherInsideTheKeep",
                   Edit("levels/03-high-keep.json",
                        [](json& j) {
                            // The spot lies inside the second part but still within the area
                            // allowed for archers. That leaves the check for standing clear of the
                            // castle as the only one that can fail.
                            j["enemyCastle"]["parts"][0]["slots"][1]["position"] = {0.5, 2, 0};
                        }),
                   "levels/03-high-keep.json: field \"enemyCastle.parts[0].slots[1].position\": "
                   "expected an archer standing clear of the castle parts, got one inside "
                   "enemyCastle.parts[1]"},
        BrokenCase{"ArcherBehindATallerStep",
                   Edit("levels/06-stair-steps.json",
                        [](json& j) {
                            // A reference into the document, so the changes below are what gets
                            // written back.
                            json& middle = j["enemyCastle"]["parts"][1];
                            // Sizes are x, y, z, so index 1 is the height. Width, depth and place
                            // stay the same, and only the step's top rises.
                            middle["size"][1] = 3.5;
                            // The step's own archers are lifted to its new top. Left at their old
                            // height they would stand inside the taller part and be reported
                            // themselves, and the case would no longer show just the archer hidden
                            // behind it.
                            for (json& slot : middle["slots"]) {
                                slot["position"][1] = 3.5;
                            }
                        }),
                   "levels/06-stair-steps.json: field \"enemyCastle.parts[2].slots[0].position\": "
                   "expected an archer no castle part nearer the player rises in front of, got "
                   "one behind enemyCastle.parts[1]"},
        BrokenCase{"MisspeltArcher",
                   Edit("levels/04-long-wall.json",
                        [](json& j) {
                            // The third slot of the first part, taken by reference so that the new
                            // name is added to the document and not to a copy.
                            json& slot = j["enemyCastle"]["parts"][0]["slots"][2];
                            // The value is copied under the wrong name before the right one is
                            // erased; in the other order there would be nothing left to copy.
                            slot["archre"] = slot["archer"];
                            // With the right field gone, the slot no longer says which archer it
                            // holds. The one line expected is about the stray name, so that check
                            // is what keeps a spelling mistake from being passed over.
                            slot.erase("archer");
                        }),
                   "levels/04-long-wall.json: field \"enemyCastle.parts[0].slots[2].archre\": "
                   "not a field the game reads (known here: \"position\", \"archer\", "
                   "\"filled\")"},
        // As with 60,000 of them, which take seconds only to parse.
        BrokenCase{"MorePartsThanTheBoundsAllow",
                   Edit("levels/04-long-wall.json",
                        [](json& j) {
                            // Refers to the list inside the document, so assigning to it below
                            // replaces the castle's parts.
                            json& parts = j["enemyCastle"]["parts"];
                            // Starts again from a list holding just the first part, so the final
                            // count does not depend on how many parts Long Wall has.
                            parts = json::array({parts[0]});
                            // Runs from 1 to 6 and adds six copies to the one kept, which makes 7,
                            // one more than the limit of 6.
                            for (int i = 1; i < 7; ++i) {
                                // The copies all stand in the same place, yet only the length of
                                // the list is expected in the report and nothing about the parts
                                // or archers that coincide.
                                parts.push_back(parts[0]);
                            }
                        }),
                   "levels/04-long-wall.json: field \"enemyCastle.parts\": expected an array of "
                   "1 to 6 entries, got 7 entries"},
        BrokenCase{"ArmyLargerThanTheBounds",
                   // The largest shipped armies hold 7; Citadel gets every empty slot filled.
                   [](const fs::path& assets) {
                       // This case needs two files changed, so it runs two edits itself. Edit only
                       // returns a function, and the call with the folder at the end is what does
                       // the work. A limit of 7 still lets the other shipped layouts through.
                       Edit("config/levels.json",
                            [](json& j) { j["layoutBounds"]["mostArchers"] = 7; })(assets);
                       // The second edit must keep within the other rules, so it changes who
                       // stands in the slots and leaves the slots where they are.
                       Edit("levels/19-citadel.json", [](json& j) {
                           // Goes through all the parts, because the limit is on the total and not
                           // on a single part.
                           for (json& part : j["enemyCastle"]["parts"]) {
                               for (json& slot : part["slots"]) {
                                   // Slots that already have an archer keep it. Filling just the
                                   // empty ones brings the army to 10, against the limit of 7.
                                   if (slot["archer"].is_null()) {
                                       // Index 0 is in range for any list of models that has an
                                       // entry, so no complaint about the model can join the one
                                       // about the number.
                                       slot["archer"] = 0;
                                   }
                               }
                           }
                       })(assets);
                   },
                   "levels/19-citadel.json: field \"enemyCastle\": expected at most 7 "
                   "archers in the castle and on the platforms, got 10"},
        BrokenCase{"ChestFarBehindTheEnemy",
                   Edit("levels/02-twin-towers.json",
                        [](json& j) {
                            // Only x is out: 60 against a limit of 40. The height of 3.5 and the z
                            // of 0 are within the chest's area, and the message repeats the whole
                            // position as it lies in the field.
                            j["chests"][0]["position"] = {60, 3.5, 0};
                        }),
                   "levels/02-twin-towers.json: field \"chests[0].position\": expected a chest "
                   "within x 8 to 40, y 0 to 14, z -0.25 to 0.25, got (60, 3.5, 0) in the field"},
        BrokenCase{"PlatformDeckAcrossTheField",
                   Edit("levels/02-twin-towers.json",
                        [](json& j) {
                            // The width of 40 is past the limit of 6, while 0.3 and 1.6 are within
                            // theirs. The message gives the ranges of all three axes and does not
                            // say which one failed.
                            j["platforms"][0]["size"] = {40, 0.3, 1.6};
                        }),
                   "levels/02-twin-towers.json: field \"platforms[0].size\": expected a size of "
                   "x 1 to 6, y 0.1 to 1, z 1 to 3, got an array"},
        BrokenCase{"BoundsUpsideDown",
                   Edit("config/levels.json",
                        [](json& j) {
                            // The archers' area begins at x 15, so a maximum of 10 lies below it;
                            // the other two values are left in order. No layout is expected to be
                            // reported against bounds that are themselves refused.
                            j["layoutBounds"]["archerArea"]["max"] = {10, 9, 0.25};
                        }),
                   "config/levels.json: field \"layoutBounds.archerArea.max\": expected [x, y, "
                   "z] none of them below \"min\", got an array"},
        BrokenCase{"BoundsMissing",
                   Edit("config/levels.json", [](json& j) { j.erase("layoutBounds"); }),
                   "config/levels.json: field \"layoutBounds\": expected an object: missing"},
        BrokenCase{
            "MisspeltConfigField",
            Edit("config/match.json", [](json& j) { j["inputTurnManager"]["maxThrowForse"] = 90; }),
            "config/match.json: field \"inputTurnManager.maxThrowForse\": not a field the "
            "game reads (known here: \"resetBowValue\", \"bowTurnWait\", "
            "\"minThrowForce\", \"maxThrowForce\", \"minAngle\", \"maxAngle\", "
            "\"aimedForceSpread\", \"lateAimedForceSpread\", \"aimedForceSpreadLevels\", "
            "\"aimedForceSpreadPerVolley\", \"aimedArchers\", \"lateAimedArchers\", "
            "\"aimedArchersLevels\")"},
        BrokenCase{"MisspeltUiBinding",
                   Edit("ui/game-ui.json",
                        [](json& j) {
                            // The first element of the game's UI, held by reference. It is the one
                            // bound to "levelCountText", as the next case shows.
                            json& title = j["elements"][0];
                            // Copied before the erase below, so the element still carries its
                            // binding, only under a name the reader does not know.
                            title["bnid"] = title["bind"];
                            // Removing the binding alone is a fault of its own in the next case.
                            // Here just the misspelt field is expected, so the reader names the
                            // cause and not also what follows from it.
                            title.erase("bind");
                        }),
                   "ui/game-ui.json: field \"elements[0].bnid\": not a field the game reads "
                   "(known here: \"name\", \"anchor\", \"anchorMax\", \"pivot\", "
                   "\"position\", \"size\", \"active\", \"image\", \"text\", "
                   "\"button\", \"view\", \"bind\", \"children\")"},
        BrokenCase{"UiBindingRemoved",
                   Edit("ui/game-ui.json", [](json& j) { j["elements"][0].erase("bind"); }),
                   "ui/game-ui.json: field \"bind\": expected an element bound to "
                   "\"levelCountText\", one with a text: missing"},
        BrokenCase{"PhysicsLayerWithAStrayField",
                   Edit("config/physics.json", [](json& j) { j["layers"][1]["colour"] = "red"; }),
                   "config/physics.json: field \"layers[1].colour\": not a field the game reads "
                   "(known here: \"number\", \"name\")"}),
    [](const auto& info) { return std::string(info.param.name); });

// The surface patterns and the scenery: a name the renderer has no pattern for, or a hill or
// cloud setting out of range, is one line naming the field.
INSTANTIATE_TEST_SUITE_P(
    Looks, BrokenAssetsTest,
    ::testing::Values(
        BrokenCase{"StoneOfAnUnknownPattern",
                   Edit("config/castle.json", [](json& j) { j["stonePattern"] = "marble"; }),
                   "config/castle.json: field \"stonePattern\": expected one of \"plain\", "
                   "\"stone\", \"wood\", \"grass\", \"ground\", got \"marble\""},
        BrokenCase{
            "ChestPatternMissing",
            Edit("config/weapons.json", [](json& j) { j["fieldProps"].erase("chestPattern"); }),
            "config/weapons.json: field \"fieldProps.chestPattern\": expected one of "
            "\"plain\", \"stone\", \"wood\", \"grass\", \"ground\": missing"},
        BrokenCase{
            "PlatformPatternANumber",
            Edit("config/weapons.json", [](json& j) { j["fieldProps"]["platformPattern"] = 2; }),
            "config/weapons.json: field \"fieldProps.platformPattern\": expected one of "
            "\"plain\", \"stone\", \"wood\", \"grass\", \"ground\", got 2"},
        BrokenCase{"GroundPatternInCapitals",
                   Edit("config/sky.json", [](json& j) { j["ground"]["pattern"] = "Grass"; }),
                   "config/sky.json: field \"ground.pattern\": expected one of \"plain\", "
                   "\"stone\", \"wood\", \"grass\", \"ground\", got \"Grass\""},
        BrokenCase{"HillsAWall",
                   Edit("config/sky.json", [](json& j) { j["horizon"]["hillHeight"] = 0.5; }),
                   "config/sky.json: field \"horizon.hillHeight\": expected a number from 0 to "
                   "0.3, got 0.5"},
        BrokenCase{"CloudCoverMissing",
                   Edit("config/sky.json", [](json& j) { j["horizon"].erase("cloudCover"); }),
                   "config/sky.json: field \"horizon.cloudCover\": expected a number from 0 to "
                   "1: missing"},
        BrokenCase{"NoGround", Edit("config/sky.json", [](json& j) { j.erase("ground"); }),
                   "config/sky.json: field \"ground\": expected an object: missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Castle parts are stone, the platforms and chests wood, the meadow grass.
TEST(GameAssetsTest, ShippedLooksCarryTheirPatterns) {
    // Loaded afresh from the shipped folder, so that the patterns checked are the ones in the
    // files and not defaults set by a test.
    std::vector<std::string> problems;
    const auto assets = game::GameAssets::Load(kShipped, problems);
    ASSERT_NE(assets, nullptr) << (problems.empty() ? "" : problems.front());
    // The loader accepts any pattern name it knows, so a castle of grass would load without a
    // problem. The checks from here on hold the shipped choice itself.
    EXPECT_EQ(assets->stoneMaterial->pattern(), engine::SurfacePattern::Stone);
    EXPECT_EQ(assets->fieldPropLooks.platform->pattern(), engine::SurfacePattern::Wood);
    EXPECT_EQ(assets->fieldPropLooks.chest->pattern(), engine::SurfacePattern::Wood);
    // Asserted before the next line follows the pointer, so that an absent ground material ends
    // the test with a failure and not a crash.
    ASSERT_TRUE(assets->groundMaterial);
    EXPECT_EQ(assets->groundMaterial->pattern(), engine::SurfacePattern::Grass);
    // 0 is allowed for both settings, so a flat horizon or an empty sky would load without
    // complaint. The shipped scene has to have some of each.
    EXPECT_GT(assets->horizon.hillHeight, 0.0f);
    EXPECT_GT(assets->horizon.cloudCover, 0.0f);
}

// A turn the bounds allow is still checked where it takes the layout: tilted down, Meadow's
// castle, its part and its archers sink below the ground, and each of them is named.
TEST(GameAssetsTest, LayoutsAreCheckedWhereTheirTurnTakesThem) {
    // Not one of the table's cases, because that test insists on a single problem and this fault
    // is reported once for each thing it moves.
    testing_support::TempFolder temp;
    fs::copy(kShipped, temp.path(), fs::copy_options::recursive);
    // Edit's result is called at once on the copy. -10 is the very end of the range allowed for a
    // turn about z, so the rotation itself passes and only the places it leads to are refused.
    Edit("levels/01-meadow.json", [](json& j) { j["rotation"] = {0, 0, -10}; })(temp.path());
    std::vector<std::string> problems;
    EXPECT_EQ(game::GameAssets::Load(temp.path(), problems), nullptr);
    // Each report starts with this path, so it is made once and used in both comparisons.
    const std::string file = (temp.path() / "levels/01-meadow.json").string();
    // 1 castle + 1 part + 3 archers = 5. An assertion and not an expectation, since the first and
    // the fifth entry are read below.
    ASSERT_EQ(problems.size(), 5u) << "the castle, its part and three archers";
    // The place reported is the one after the turn. A castle 26 along x, turned by -10 degrees
    // about the origin, comes to x = 26 x cos 10 = 25.605 and y = -26 x sin 10 = -4.51485, which
    // is below the lowest y allowed, 0.
    EXPECT_EQ(problems[0], file +
                               ": field \"enemyCastle.position\": expected a castle within x 8 to "
                               "40, y 0 to 14, z -0.25 to 0.25, got (25.605, -4.51485, 0) in the "
                               "field");
    // The last report belongs to the third archer, so the castle is named first and its archers
    // after it. Only the start of the line is compared, which leaves the archer's turned position
    // out of the test.
    EXPECT_EQ(problems[4].rfind(file + ": field \"enemyCastle.parts[0].slots[2].position\": "
                                       "expected an archer within",
                                0),
              0u)
        << problems[4];
}

}  // namespace
