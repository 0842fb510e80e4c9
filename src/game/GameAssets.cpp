/*
 * Reads the game's config, layout and UI files from the assets folder into one GameAssets object
 * and builds the templates made from them. Load runs the loaders in a fixed order, because later
 * ones use what earlier ones stored, such as the archer models, the materials and the enemy
 * castle. They all append to one shared problem list, whose growth decides whether Load returns
 * the assets or null. After that, ApplyDifficulty and PlayOnlyLayout change the loaded object in
 * place.
 */
#include "game/GameAssets.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>

#include "engine/resources/JsonReader.h"
#include "game/LogCapture.h"
#include "game/aiming/TrajectoryConfigReader.h"
#include "game/aiming/TrajectoryDotTemplate.h"
#include "game/castle/ArcherTemplate.h"
#include "game/castle/CastleConfigReader.h"
#include "game/economy/EconomyConfigReader.h"
#include "game/match/LevelTemplate.h"
#include "game/presentation/CameraConfigReader.h"
#include "game/presentation/SkyConfigReader.h"
#include "game/presentation/SoundConfigReader.h"
#include "game/presentation/UiLayoutReader.h"
#include "game/shell/ShellBindings.h"
#include "game/weapons/ArrowPoolTemplate.h"
#include "game/weapons/WeaponsConfigReader.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Node = engine::JsonReader::Node;

// Upper ends of the ranges accepted from the config files. kMostSpreadLevels serves both level
// counts in match.json, kMostSpreadScale both scales of a difficulty row, and kMostHealthChange is
// used with both signs, so a change may run from -100 to 100.
constexpr int kMostStandoffVolleys = 1000;
constexpr int kMostSpreadLevels = 100000;
constexpr int kMostAimedArchers = 1000;
constexpr float kMostSpreadScale = 4.0f;
constexpr int kMostHealthChange = 100;
// The rows, in the order a player meets them; the command line names them so.
constexpr const char* kDifficultyNames[] = {"easy", "normal", "hard"};

// A layout file name: a plain name in the levels folder, never a path out of it.
bool IsPlainFileName(const std::string& name) {
    // "castle1.json" passes, while "../castle1.json" fails on the slash. The NUL test is there
    // because a JSON escape can put one inside a std::string, and a file call that takes a C
    // string would end the name at it.
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != ".." &&
           name.find('\0') == std::string::npos;
}

// Reads a save key and records it in seen, so fields that share the set get a problem on the
// second of two equal names. The key is returned even then. An empty key is neither recorded nor
// reported here.
std::string KeyName(engine::JsonReader& reader, const Node& root, const char* field,
                    std::set<std::string>& seen) {
    const Node node = reader.Field(root, field);
    std::string key = reader.AsString(node);
    if (!key.empty() && !seen.insert(key).second) {
        reader.Problem(node, "a key name no other field uses");
    }
    return key;
}

}  // namespace

// Each loader runs even after an earlier one has failed, so one call gathers the problems of all
// files. Their bool results are not used: LoadLevels, for one, returns the state of the
// levels.json reader alone, while problems in a layout file show up only in the list.
std::unique_ptr<GameAssets> GameAssets::Load(const fs::path& assetsFolder,
                                             std::vector<std::string>& problems) {
    auto assets = std::unique_ptr<GameAssets>(new GameAssets());
    // The caller's list may already hold entries, so only growth counts: starting and ending at 2
    // is a success, ending at 3 returns null.
    const std::size_t before = problems.size();
    // The archer models come first: the layouts place them by index.
    assets->LoadCastle(assetsFolder, problems);
    assets->LoadLevels(assetsFolder, problems);
    assets->LoadMatch(assetsFolder, problems);
    assets->LoadAiming(assetsFolder, problems);
    assets->LoadPhysics(assetsFolder, problems);
    assets->LoadEconomy(assetsFolder, problems);
    assets->LoadCameras(assetsFolder, problems);
    assets->LoadSky(assetsFolder, problems);
    assets->LoadUi(assetsFolder, problems);
    assets->LoadShellUi(assetsFolder, problems);
    assets->LoadWeapons(assetsFolder, problems);
    assets->LoadDifficulty(assetsFolder, problems);
    assets->LoadSound(assetsFolder, problems);
    assets->CheckKeyNamesDistinct(assetsFolder, problems);
    if (problems.size() != before) {
        return nullptr;
    }
    // Copies of the values as the files gave them, taken before an ApplyDifficulty call can change
    // the live ones. They have to follow LoadMatch and LoadCastle, which fill the originals.
    assets->authoredTurnSettings_ = assets->inputTurnSettings;
    assets->authoredEnemyPower_ = assets->enemyPowerSo;
    return assets;
}

// Passes the untouched copies as the base and the live settings as the place to write, so
// switching rows starts from the file's values again instead of stacking one change on the next.
// The live enemyPowerSo has to be the one changed, because enemyCastle holds its address.
void GameAssets::ApplyDifficulty(int index) {
    difficultySo.Apply(index, authoredTurnSettings_, inputTurnSettings, authoredEnemyPower_,
                       enemyPowerSo);
}

// Follows a pattern several loaders share: stop if the file cannot be loaded, read the fields,
// then report unknown ones. That report has to follow the last read, or fields still to be read
// would count as unknown.
bool GameAssets::LoadDifficulty(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "config" / "difficulty.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    const Node table = reader.Field(reader.Root(), "difficultySo");
    difficultySo.settingKey = reader.String(table, "settingKey");
    ReadDifficultyRows(reader, table);
    reader.ReportUnknownFields();
    return reader.ok();
}

void GameAssets::ReadDifficultyRows(engine::JsonReader& reader, const Node& table) {
    constexpr std::size_t kRows = std::size(kDifficultyNames);
    // Asks for exactly three rows, one for each name. The loop is bounded by both counts, so a
    // list of another length cannot index past the end of kDifficultyNames.
    const std::vector<Node> rows =
        reader.Elements(reader.Field(table, "difficulties"), kRows, kRows);
    for (std::size_t i = 0; i < rows.size() && i < kRows; ++i) {
        DifficultyInfo row;
        const Node name = reader.Field(rows[i], "name");
        row.name = reader.AsString(name);
        // A row's position decides its difficulty, so the name must match its place: a file that
        // lists "hard" first gets a problem asking for "easy".
        if (row.name != kDifficultyNames[i]) {
            reader.Problem(name, std::string("\"") + kDifficultyNames[i] + "\"");
        }
        row.angleSpreadScale =
            reader.Float(rows[i], "angleSpreadScale", 0.0f, kMostSpreadScale, 1.0f);
        row.forceSpreadScale =
            reader.Float(rows[i], "forceSpreadScale", 0.0f, kMostSpreadScale, 1.0f);
        row.startHealthChange =
            reader.Int(rows[i], "startHealthChange", -kMostHealthChange, kMostHealthChange);
        row.healthDividerChange =
            reader.Int(rows[i], "healthDividerChange", -kMostHealthChange, kMostHealthChange);
        row.maxHealthChange =
            reader.Int(rows[i], "maxHealthChange", -kMostHealthChange, kMostHealthChange);
        difficultySo.difficulties.push_back(row);
    }
}

// Reads the level list, then each layout it names, and builds one level template per layout.
// LoadCastle has to come first, since its archer models bound the indices in a layout. An entry
// whose layout is badly named or cannot be loaded is left out, and the loop goes on so that one
// run reports them all.
bool GameAssets::LoadLevels(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "config" / "levels.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    LevelInformationSo& levels = levelInformationSo;
    const Node root = reader.Root();
    levels.isChooseRandomLevel = reader.Bool(root, "isChooseRandomLevel");
    levels.isStaySameLevel = reader.Bool(root, "isStaySameLevel");
    levels.levelCount = reader.Int(root, "levelCount", 0);
    levels.currentRandomIndex = reader.Int(root, "currentRandomIndex", 0);
    std::set<std::string> keys;
    levels.quellmoor_level = KeyName(reader, root, "quellmoor_level", keys);
    levels.quellmoor_randomLevel = KeyName(reader, root, "quellmoor_randomLevel", keys);
    levels.quellmoor_levelCount = KeyName(reader, root, "quellmoor_levelCount", keys);
    // Stored before the loop because each layout is read against these bounds, as are those of
    // ReadLayoutFile and ReadLayoutText later.
    layoutBounds_ = LayoutBounds::Read(reader, reader.Field(root, "layoutBounds"));

    for (const Node& entry : reader.Elements(reader.Field(root, "levelReferences"), 1)) {
        const int number = reader.Int(entry, "levelNumber", 0);
        const Node layoutName = reader.Field(entry, "layout");
        const std::string name = reader.AsString(layoutName);
        if (!name.empty() && !IsPlainFileName(name)) {
            reader.Problem(layoutName, "a file name in the levels folder");
            continue;
        }
        const fs::path layoutFile = assetsFolder / "levels" / name;
        engine::JsonReader layoutReader(layoutFile.string(), problems);
        // The empty name is tested before the load, since the path would then be the levels folder
        // itself.
        if (name.empty() || !layoutReader.LoadFile(layoutFile)) {
            continue;
        }
        // A layout that reads with problems is still added, but those problems are in the shared
        // list, so Load drops the whole object in the end.
        layouts.push_back(LevelLayout::Read(layoutReader, ArcherModelCount(), layoutBounds_));
        // The props' looks come from weapons.json, loaded later but before any level is built.
        levelTemplates_.push_back(MakeLevelTemplate(layouts.back(), enemyCastle, fieldPropLooks));
        // levelTemplates_ owns the template and the reference holds a plain pointer. Adding more
        // levels does not break it, because growth moves the owners and not the templates they
        // own.
        levels.levelReferences.push_back({number, levelTemplates_.back().get()});
    }
    // An empty list was reported already; the indices are checked against a real one.
    const int count = static_cast<int>(levels.levelReferences.size());
    // Both indices count positions in the list as built, so they are read after the loop: three
    // loaded levels give a range of 0 to 2, and none gives one that reaches the largest int.
    const int lastIndex = count > 0 ? count - 1 : std::numeric_limits<int>::max();
    levels.currentLevel = reader.Int(root, "currentLevel", 0, lastIndex);
    levels.minimumRandomIndex = reader.Int(root, "minimumRandomIndex", 0, lastIndex);
    reader.ReportUnknownFields();
    return reader.ok();
}

// Reads one layout without adding it to the assets; PlayOnlyLayout can do that. The bounds and the
// archer count are those Load stored, so it is held to the same limits as the listed levels. A
// problem while reading gives nullopt, not a partly read layout.
std::optional<LevelLayout> GameAssets::ReadLayoutFile(const fs::path& file,
                                                      std::vector<std::string>& problems) const {
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return std::nullopt;
    }
    LevelLayout layout = LevelLayout::Read(reader, ArcherModelCount(), layoutBounds_);
    return reader.ok() ? std::optional<LevelLayout>(std::move(layout)) : std::nullopt;
}

// Does for text in memory what ReadLayoutFile does for a file; origin takes the place of the path
// given to the reader there.
std::optional<LevelLayout> GameAssets::ReadLayoutText(std::string_view json,
                                                      const std::string& origin,
                                                      std::vector<std::string>& problems) const {
    engine::JsonReader reader(origin, problems);
    if (!reader.Parse(json)) {
        return std::nullopt;
    }
    LevelLayout layout = LevelLayout::Read(reader, ArcherModelCount(), layoutBounds_);
    return reader.ok() ? std::optional<LevelLayout>(std::move(layout)) : std::nullopt;
}

// Replaces the level list by one level built from layout. The argument must not be an element of
// layouts, because assign overwrites that list while it still reads from the argument.
void GameAssets::PlayOnlyLayout(const LevelLayout& layout) {
    layouts.assign(1, layout);
    // The templates of the old list stay: a scene that is still up may have been built from
    // one of them.
    levelTemplates_.push_back(MakeLevelTemplate(layouts.front(), enemyCastle, fieldPropLooks));
    LevelInformationSo& levels = levelInformationSo;
    levels.levelReferences.assign(1, LevelReference{1, levelTemplates_.back().get()});
    // With one level in the list only position 0 exists, so an index left from a longer list, say
    // 4, would point past its end.
    levels.currentLevel = 0;
    levels.currentRandomIndex = 0;
    levels.minimumRandomIndex = 0;
}

// A field fetched with OptionalField keeps the value inputTurnSettings already has when the file
// leaves it out. The checks of each maximum against its minimum are strict comparisons, so equal
// values pass.
bool GameAssets::LoadMatch(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "config" / "match.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    const Node turns = reader.Field(reader.Root(), "inputTurnManager");
    InputTurnSettings& settings = inputTurnSettings;
    settings.resetBowValue = reader.Float(turns, "resetBowValue", 0.0f, 60.0f);
    settings.bowTurnWait = reader.Float(turns, "bowTurnWait", 0.0f, 60.0f);
    settings.minThrowForce = reader.Float(turns, "minThrowForce", 0.0f, 1000.0f);
    const Node maxForce = reader.Field(turns, "maxThrowForce");
    settings.maxThrowForce = reader.AsFloat(maxForce, 0.0f, 1000.0f);
    if (settings.maxThrowForce < settings.minThrowForce) {
        reader.Problem(maxForce, "a number not below minThrowForce");
    }
    settings.minAngle = reader.Float(turns, "minAngle", -90.0f, 90.0f);
    const Node maxAngle = reader.Field(turns, "maxAngle");
    settings.maxAngle = reader.AsFloat(maxAngle, -90.0f, 90.0f);
    if (settings.maxAngle < settings.minAngle) {
        reader.Problem(maxAngle, "a number not below minAngle");
    }
    // Optional: without it the enemy's force is drawn from its range, whatever the target.
    if (const auto spread = reader.OptionalField(turns, "aimedForceSpread")) {
        settings.aimedForceSpread = reader.AsFloat(*spread, 0.0f, 1.0f);
        // The late value starts as a copy, which the next block may replace: 0.3 here and no late
        // value in the file leaves 0.3 for both. The order of the blocks matters, because
        // reversed, this copy would wipe out a late value from the file.
        settings.lateAimedForceSpread = settings.aimedForceSpread;
    }
    // Optional: the aim narrows to the late spread over that many levels.
    if (const auto late = reader.OptionalField(turns, "lateAimedForceSpread")) {
        settings.lateAimedForceSpread = reader.AsFloat(*late, 0.0f, 1.0f);
    }
    if (const auto levels = reader.OptionalField(turns, "aimedForceSpreadLevels")) {
        settings.aimedForceSpreadLevels = reader.AsInt(*levels, 0, kMostSpreadLevels);
    }
    // Optional: the enemy ranges in, its spread narrowing by this factor with each volley.
    if (const auto perVolley = reader.OptionalField(turns, "aimedForceSpreadPerVolley")) {
        settings.aimedForceSpreadPerVolley = reader.AsFloat(*perVolley, 0.0f, 1.0f);
    }
    // Optional: how many archers aim on their own, at first and after so many levels.
    if (const auto aimed = reader.OptionalField(turns, "aimedArchers")) {
        settings.aimedArchers = reader.AsInt(*aimed, 1, kMostAimedArchers);
        // The same fallback as for the spread: 3 aimed archers and no late count give 3 for both.
        settings.lateAimedArchers = settings.aimedArchers;
    }
    if (const auto late = reader.OptionalField(turns, "lateAimedArchers")) {
        settings.lateAimedArchers = reader.AsInt(*late, 1, kMostAimedArchers);
    }
    if (const auto levels = reader.OptionalField(turns, "aimedArchersLevels")) {
        settings.aimedArchersLevels = reader.AsInt(*levels, 0, kMostSpreadLevels);
    }
    // Optional: without it only an empty army ends a level.
    if (const auto driver = reader.OptionalField(reader.Root(), "levelManager")) {
        levelManagerSettings.standoffVolleys =
            reader.Int(*driver, "standoffVolleys", 0, kMostStandoffVolleys);
    }
    reader.ReportUnknownFields();
    return reader.ok();
}

// The file holds both the trajectory and the input settings, so both are read before unknown
// fields are reported. The two dot templates are made from dotLook and therefore follow
// ReadTrajectorySettings.
bool GameAssets::LoadAiming(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "config" / "aiming.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    trajectorySettings = TrajectoryConfigReader(reader).ReadTrajectorySettings();
    ReadInputSystemSettings(reader);
    trajectoryDotTemplate = TrajectoryDotTemplate::MakeDot(trajectorySettings.dotLook);
    previousDotTemplate = TrajectoryDotTemplate::MakePreviousDot(trajectorySettings.dotLook);
    reader.ReportUnknownFields();
    return reader.ok();
}

void GameAssets::ReadInputSystemSettings(engine::JsonReader& reader) {
    const Node input = reader.Field(reader.Root(), "inputSystemManager");
    InputSystemSettings& settings = inputSystemSettings;
    settings.initialPushValue = reader.Float(input, "initialPushValue", 0.001f, 1.0e6f);
    settings.cancelRadius = reader.Float(input, "cancelRadius", 0.0f, 1000.0f);
    settings.minimumAngle = reader.Float(input, "minimumAngle", -180.0f, 180.0f);
    const Node maximum = reader.Field(input, "maximumAngle");
    settings.maximumAngle = reader.AsFloat(maximum, -180.0f, 180.0f);
    if (settings.maximumAngle < settings.minimumAngle) {
        reader.Problem(maximum, "a number not below minimumAngle");
    }
    settings.isMouseInput = reader.Bool(input, "isMouseInput", true);
    settings.isDebugDrawLine = reader.Bool(input, "isDebugDrawLine", false);
}

bool GameAssets::LoadEconomy(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "config" / "economy.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    EconomyConfigReader economy(reader);
    economy.ReadCoinSo(coinSo);
    coinManagerSettings = economy.ReadCoinManagerSettings();
    floatingCoinTextTemplate = FloatingTextTemplate::Make(economy.ReadFloatingText());
    economy.ReadUpgradeSo(upgradeSo);
    reader.ReportUnknownFields();
    return reader.ok();
}

bool GameAssets::LoadCameras(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "config" / "cameras.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    cameraSettings = CameraConfigReader(reader).ReadCameraSettings();
    reader.ReportUnknownFields();
    return reader.ok();
}

bool GameAssets::LoadSky(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "config" / "sky.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    SkyConfigReader sky(reader);
    sky.ReadBackgroundColorSo(backgroundColorSo);
    groundMaterial = sky.ReadGround();
    horizon = sky.ReadHorizon();
    reader.ReportUnknownFields();
    return reader.ok();
}

bool GameAssets::LoadSound(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "audio" / "sounds.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    soundSettings = SoundConfigReader(reader).ReadSoundSettings();
    reader.ReportUnknownFields();
    // The check comes before the bank is rendered, where other loaders build their templates first
    // and test afterwards, so sounds are rendered only from settings that read without a problem.
    if (!reader.ok()) {
        return false;
    }
    soundBank = SoundBank::Rendered(soundSettings);
    return true;
}

bool GameAssets::LoadUi(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "ui" / "game-ui.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    uiLayout = UiLayoutReader(reader).Read();
    return reader.ok();
}

// Uses the same layout reader as LoadUi, but hands it the schema of ShellBindings, which LoadUi
// does not pass.
bool GameAssets::LoadShellUi(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "ui" / "shell-ui.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    shellLayout = UiLayoutReader(reader, ShellBindings::Schema()).Read();
    return reader.ok();
}

bool GameAssets::LoadWeapons(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "config" / "weapons.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    WeaponsConfigReader weapons(reader);
    // The order matters here: ArrowPoolTemplate::Make takes damageSo, projectileSettings and
    // arrowAnimationSo, so all three must be read before it.
    damageSo = weapons.ReadDamageSo();
    projectileSettings = weapons.ReadProjectileSettings();
    arrowAnimationSo = weapons.ReadArrowAnimationSo();
    powerUpSettings = weapons.ReadPowerUpSettings();
    // The materials come from castle.json, loaded first.
    arrowPoolTemplate =
        ArrowPoolTemplate::Make(materialInfoSo, arrowAnimationSo, damageSo, projectileSettings);
    arrowBombTemplate = PoolEffectTemplate::Make(weapons.ReadEffect("arrowBomb", true));
    thunderBombTemplate = PoolEffectTemplate::Make(weapons.ReadEffect("thunderBomb", true));
    healBuffTemplate = PoolEffectTemplate::Make(weapons.ReadEffect("healBuff", false));
    damageBuffTemplate = PoolEffectTemplate::Make(weapons.ReadEffect("damageBuff", false));
    castleBuffTemplate = PoolEffectTemplate::Make(weapons.ReadEffect("castleBuff", false));
    bombBalloonTemplate = PoolEffectTemplate::Make(weapons.ReadEffect("bombBalloon", true));
    normalBalloonTemplate = PoolEffectTemplate::Make(weapons.ReadEffect("normalBalloon", false));
    chestCollectTemplate = PoolEffectTemplate::Make(weapons.ReadEffect("chestCollect", false));
    arrowImpactTemplate = PoolEffectTemplate::Make(weapons.ReadEffect("arrowImpact", false));
    fieldPropLooks = weapons.ReadFieldPropLooks();
    reader.ReportUnknownFields();
    return reader.ok();
}

// Lists the save keys that hold progress, with empty ones removed so that a caller never receives
// one. The difficulty's settingKey is not among them, though CheckKeyNamesDistinct does compare
// it. A new progress key from another file belongs in both lists.
std::vector<std::string> GameAssets::ProgressKeys() const {
    std::vector<std::string> keys{
        levelInformationSo.quellmoor_level,
        levelInformationSo.quellmoor_randomLevel,
        levelInformationSo.quellmoor_levelCount,
        coinSo.coinSaveName,
        upgradeSo.armyUpgrade,
        upgradeSo.gearUpgrade,
        upgradeSo.castleUpgrade,
        characterSo.currentChar,
        characterSo.currentCharUpgrade,
        enemyPowerSo.currentHealthString,
        backgroundColorSo.backGroundIndex,
        backgroundColorSo.backGroundRandom,
        backgroundColorSo.backGroundCountString,
    };
    keys.erase(std::remove(keys.begin(), keys.end(), std::string()), keys.end());
    return keys;
}

void GameAssets::CheckKeyNamesDistinct(const fs::path& assetsFolder,
                                       std::vector<std::string>& problems) const {
    // Two assets storing under one key would overwrite each other's progress. The level
    // list checks its own keys against each other.
    const LevelInformationSo& levels = levelInformationSo;
    // Seeded with the level keys, which are not in the table below, so that a clash with one of
    // them is found as well.
    std::set<std::string> seen{levels.quellmoor_level, levels.quellmoor_randomLevel,
                               levels.quellmoor_levelCount};
    struct StoredKey {
        const char* file;
        const char* field;
        const std::string& key;
    };
    const StoredKey others[] = {
        {"economy.json", "coinSo.coinSaveName", coinSo.coinSaveName},
        {"economy.json", "upgradeSo.armyUpgrade", upgradeSo.armyUpgrade},
        {"economy.json", "upgradeSo.gearUpgrade", upgradeSo.gearUpgrade},
        {"economy.json", "upgradeSo.castleUpgrade", upgradeSo.castleUpgrade},
        {"castle.json", "characterSo.currentChar", characterSo.currentChar},
        {"castle.json", "characterSo.currentCharUpgrade", characterSo.currentCharUpgrade},
        {"castle.json", "enemyPowerSo.currentHealthString", enemyPowerSo.currentHealthString},
        {"difficulty.json", "difficultySo.settingKey", difficultySo.settingKey},
        {"sky.json", "backgroundColorSo.backGroundIndex", backgroundColorSo.backGroundIndex},
        {"sky.json", "backgroundColorSo.backGroundRandom", backgroundColorSo.backGroundRandom},
        {"sky.json", "backgroundColorSo.backGroundCountString",
         backgroundColorSo.backGroundCountString},
    };
    for (const StoredKey& stored : others) {
        // The first field to use a name keeps it and later ones are reported: if coinSaveName and
        // currentChar are both "coins", the message names castle.json. Empty keys are skipped
        // before they reach the set, so several of them raise nothing.
        if (!stored.key.empty() && !seen.insert(stored.key).second) {
            problems.push_back(
                (assetsFolder / "config" / stored.file).string() + ": field \"" + stored.field +
                "\": expected a key name no other asset uses, got \"" + stored.key + "\"");
        }
    }
}

// The reads build on each other: the masonry takes the stone material, the team looks take the
// material info, and the player castle takes the number of archer models. Each has to follow the
// read that fills its input, and MakeCastleTemplates has to follow them all.
bool GameAssets::LoadCastle(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "config" / "castle.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    CastleConfigReader castle(reader);
    castle.ReadMaterials(materialInfoSo, stoneMaterial);
    castleMasonry = castle.ReadMasonry(stoneMaterial);
    castle.ReadTeamLooks(materialInfoSo, playerLook, enemyLook);
    archerModels = castle.ReadArcherModels();
    castle.ReadCharacterSo(characterSo);
    castle.ReadEnemyPowerSo(enemyPowerSo);
    playerCastle = castle.ReadPlayerCastle(ArcherModelCount());
    enemyCastle.deActiveLayerMask = castle.ReadEnemyDeActiveLayerMask();
    MakeCastleTemplates();
    reader.ReportUnknownFields();
    return reader.ok();
}

// The limit handed to the layouts and the player castle for their archer indices; with four models
// loaded it is 4.
int GameAssets::ArcherModelCount() const {
    // A chain that did not load was reported already; the layouts' indices are then taken
    // as they are rather than reported once more.
    return archerModels.empty() ? std::numeric_limits<int>::max()
                                : static_cast<int>(archerModels.size());
}

// Makes a player and an enemy template from each archer model, differing in character type and
// team look. The two template lists own them, while characterSo and enemyCastle hold plain
// pointers. It appends without clearing, so it has to run once per object.
void GameAssets::MakeCastleTemplates() {
    for (const ArcherModelInfo& model : archerModels) {
        playerArcherTemplates_.push_back(
            ArcherTemplate::Make(model, CharacterType::Player, materialInfoSo, &playerLook));
        characterSo.characters.push_back({model.levelIndex, playerArcherTemplates_.back().get()});
        enemyArcherTemplates_.push_back(
            ArcherTemplate::Make(model, CharacterType::Enemy, materialInfoSo, &enemyLook));
        enemyCastle.archers.push_back(enemyArcherTemplates_.back().get());
    }
    // From here on the object points into itself: enemyPowerSo at levelInformationSo and
    // enemyCastle at enemyPowerSo. A moved or copied GameAssets would still point at the old one,
    // so it must stay where Load allocated it.
    enemyPowerSo.levelInformationSo = &levelInformationSo;
    enemyCastle.enemyPowerSo = &enemyPowerSo;
    enemyCastle.stone = stoneMaterial;
    enemyCastle.masonry = castleMasonry;
    enemyCastle.banner = enemyLook.banner;
    playerCastleTemplate = std::make_unique<PlayerCastleTemplate>(playerCastle, stoneMaterial,
                                                                  playerLook.banner, castleMasonry);
}

bool GameAssets::LoadPhysics(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    // PhysicsSettings::Load is given only the path and no problem list, so capture is tied to
    // problems and has to be alive during the call. GameAssets::Load judges by that list, not by
    // the bool returned here.
    LogCapture capture(problems);
    physicsSettings = engine::PhysicsSettings::Load(assetsFolder / "config" / "physics.json");
    return physicsSettings.has_value();
}

}  // namespace game
