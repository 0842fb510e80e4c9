#include "game/GameAssets.h"

#include <limits>
#include <set>

#include "engine/resources/JsonReader.h"
#include "game/LogCapture.h"
#include "game/match/LevelTemplate.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Node = engine::JsonReader::Node;

// A layout file name: a plain name in the levels folder, never a path out of it.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != ".." &&
           name.find('\0') == std::string::npos;
}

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

std::unique_ptr<GameAssets> GameAssets::Load(const fs::path& assetsFolder,
                                             std::vector<std::string>& problems) {
    auto assets = std::unique_ptr<GameAssets>(new GameAssets());
    const std::size_t before = problems.size();
    assets->LoadLevels(assetsFolder, problems);
    assets->LoadMatch(assetsFolder, problems);
    assets->LoadAiming(assetsFolder, problems);
    assets->LoadPhysics(assetsFolder, problems);
    assets->LoadEconomy(assetsFolder, problems);
    assets->CheckKeyNamesDistinct(assetsFolder, problems);
    if (problems.size() != before) {
        return nullptr;
    }
    return assets;
}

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
        if (name.empty() || !layoutReader.LoadFile(layoutFile)) {
            continue;
        }
        layouts.push_back(LevelLayout::Read(layoutReader));
        levelTemplates_.push_back(MakeLevelTemplate(layouts.back()));
        levels.levelReferences.push_back({number, levelTemplates_.back().get()});
    }
    // An empty list was reported already; the indices are checked against a real one.
    const int count = static_cast<int>(levels.levelReferences.size());
    const int lastIndex = count > 0 ? count - 1 : std::numeric_limits<int>::max();
    levels.currentLevel = reader.Int(root, "currentLevel", 0, lastIndex);
    levels.minimumRandomIndex = reader.Int(root, "minimumRandomIndex", 0, lastIndex);
    return reader.ok();
}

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
    return reader.ok();
}

bool GameAssets::LoadAiming(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "config" / "aiming.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    const Node trajectory = reader.Field(reader.Root(), "trajectoryManager");
    trajectoryMaxForce = reader.Float(trajectory, "maxForce", 1.0f, 1000.0f);
    return reader.ok();
}

bool GameAssets::LoadEconomy(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    const fs::path file = assetsFolder / "config" / "economy.json";
    engine::JsonReader reader(file.string(), problems);
    if (!reader.LoadFile(file)) {
        return false;
    }
    coinSo.coinSaveName = reader.String(reader.Field(reader.Root(), "coinSo"), "coinSaveName");
    return reader.ok();
}

void GameAssets::CheckKeyNamesDistinct(const fs::path& assetsFolder,
                                       std::vector<std::string>& problems) const {
    // Two assets storing under one key would overwrite each other's progress.
    const std::string& coins = coinSo.coinSaveName;
    const LevelInformationSo& levels = levelInformationSo;
    for (const std::string* levelKey :
         {&levels.quellmoor_level, &levels.quellmoor_randomLevel, &levels.quellmoor_levelCount}) {
        if (!coins.empty() && coins == *levelKey) {
            problems.push_back((assetsFolder / "config" / "economy.json").string() +
                               ": field \"coinSo.coinSaveName\": expected a key "
                               "name no other asset uses, got \"" +
                               coins + "\"");
        }
    }
}

bool GameAssets::LoadPhysics(const fs::path& assetsFolder, std::vector<std::string>& problems) {
    LogCapture capture(problems);
    physicsSettings = engine::PhysicsSettings::Load(assetsFolder / "config" / "physics.json");
    return physicsSettings.has_value();
}

}  // namespace game
