#pragma once
// Every configuration asset and level layout of the asset folder, loaded once per run and
// shared by reference; scene reloads reuse them, so values written into them survive.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/economy/CoinSo.h"
#include "game/match/InputTurnSettings.h"
#include "game/match/LevelInformationSo.h"
#include "game/match/LevelLayout.h"
#include "game/presentation/BackgroundColorSo.h"

namespace game {

class GameAssets {
public:
    // Reads and checks everything; null with one line per problem in `problems` when any
    // file is missing or malformed. Writes nothing anywhere.
    static std::unique_ptr<GameAssets> Load(const std::filesystem::path& assetsFolder,
                                            std::vector<std::string>& problems);

    LevelInformationSo levelInformationSo;
    InputTurnSettings inputTurnSettings;
    std::vector<LevelLayout> layouts;  // in the order of the level list
    float trajectoryMaxForce = 0.0f;   // force units that make 100 percent
    BackgroundColorSo backgroundColorSo;
    CoinSo coinSo;
    std::optional<engine::PhysicsSettings> physicsSettings;  // layers and collision matrix

private:
    bool LoadLevels(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    bool LoadMatch(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    void CheckKeyNamesDistinct(const std::filesystem::path& assetsFolder,
                               std::vector<std::string>& problems) const;
    bool LoadEconomy(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    bool LoadPhysics(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    bool LoadAiming(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);

    std::vector<std::unique_ptr<engine::Prefab>> levelTemplates_;
};

}  // namespace game
