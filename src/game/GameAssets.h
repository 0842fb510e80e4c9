#pragma once
// Every configuration asset and level layout of the asset folder, loaded once per run and
// shared by reference; scene reloads reuse them, so values written into them survive.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Material.h"
#include "engine/render/RenderEnvironment.h"
#include "game/aiming/InputSystemSettings.h"
#include "game/aiming/TrajectorySettings.h"
#include "game/castle/ArcherModelInfo.h"
#include "game/castle/CharacterSo.h"
#include "game/castle/EnemyCastleInfo.h"
#include "game/castle/EnemyPowerSo.h"
#include "game/castle/MaterialInfoSo.h"
#include "game/castle/PlayerCastleInfo.h"
#include "game/castle/PlayerCastleTemplate.h"
#include "game/castle/TeamLook.h"
#include "game/economy/CoinManagerSettings.h"
#include "game/economy/CoinSo.h"
#include "game/economy/UpgradeSo.h"
#include "game/match/DifficultySo.h"
#include "game/match/InputTurnSettings.h"
#include "game/match/LevelInformationSo.h"
#include "game/match/LevelLayout.h"
#include "game/match/LevelManagerSettings.h"
#include "game/presentation/BackgroundColorSo.h"
#include "game/presentation/CameraSettings.h"
#include "game/presentation/SoundBank.h"
#include "game/presentation/SoundSettings.h"
#include "game/presentation/UiLayoutDesc.h"
#include "game/shell/ShellState.h"
#include "game/weapons/ArrowAnimationSo.h"
#include "game/weapons/DamageSo.h"
#include "game/weapons/FieldPropLooks.h"
#include "game/weapons/PowerUpSettings.h"
#include "game/weapons/ProjectileSettings.h"

namespace engine {
class JsonReader;
}

namespace game {

class GameAssets {
public:
    // Reads and checks everything; null with one line per problem in `problems` when any
    // file is missing or malformed. Writes nothing anywhere.
    static std::unique_ptr<GameAssets> Load(const std::filesystem::path& assetsFolder,
                                            std::vector<std::string>& problems);

    LevelInformationSo levelInformationSo;
    InputTurnSettings inputTurnSettings;  // as the chosen difficulty makes them
    DifficultySo difficultySo;
    LevelManagerSettings levelManagerSettings;
    std::vector<LevelLayout> layouts;  // in the order of the level list
    TrajectorySettings trajectorySettings;
    InputSystemSettings inputSystemSettings;
    std::unique_ptr<engine::Prefab> trajectoryDotTemplate;  // `dotTemplate`
    std::unique_ptr<engine::Prefab> previousDotTemplate;    // `previousDot`
    BackgroundColorSo backgroundColorSo;
    std::shared_ptr<engine::Material> groundMaterial;  // the meadow around the castles
    engine::Horizon horizon;                           // the hills and clouds around it
    CameraSettings cameraSettings;
    UiLayoutDesc uiLayout;     // assets/ui/game-ui.json
    UiLayoutDesc shellLayout;  // assets/ui/shell-ui.json
    ShellState shellState;     // not an asset: the run's place in the menus
    CoinSo coinSo;
    CoinManagerSettings coinManagerSettings;
    std::unique_ptr<engine::Prefab> floatingCoinTextTemplate;  // `floatingCoinText`
    std::optional<engine::PhysicsSettings> physicsSettings;    // layers and collision matrix
    UpgradeSo upgradeSo;
    MaterialInfoSo materialInfoSo;
    std::shared_ptr<engine::Material> stoneMaterial;
    CastleMasonry castleMasonry;  // the castle parts' trim and slits
    TeamLook playerLook;  // the cloth and banner of each army
    TeamLook enemyLook;
    std::vector<ArcherModelInfo> archerModels;  // the evolution chain, first model first
    CharacterSo characterSo;                    // its models are the player archer templates
    EnemyPowerSo enemyPowerSo;                  // its growth as the chosen difficulty makes it
    PlayerCastleInfo playerCastle;
    EnemyCastleInfo enemyCastle;  // what every layout's enemy castle is built with
    std::unique_ptr<PlayerCastleTemplate> playerCastleTemplate;
    DamageSo damageSo;  // explosion radii of bombs and hammers
    ProjectileSettings projectileSettings;
    ArrowAnimationSo arrowAnimationSo;
    PowerUpSettings powerUpSettings;                    // the bar buttons' starting counts
    std::unique_ptr<engine::Prefab> arrowPoolTemplate;  // `arrowPoolAble`
    std::unique_ptr<engine::Prefab> arrowBombTemplate;
    std::unique_ptr<engine::Prefab> thunderBombTemplate;
    std::unique_ptr<engine::Prefab> healBuffTemplate;
    std::unique_ptr<engine::Prefab> castleBuffTemplate;
    std::unique_ptr<engine::Prefab> damageBuffTemplate;
    std::unique_ptr<engine::Prefab> bombBalloonTemplate;
    std::unique_ptr<engine::Prefab> normalBalloonTemplate;
    std::unique_ptr<engine::Prefab> chestCollectTemplate;
    std::unique_ptr<engine::Prefab> arrowImpactTemplate;
    FieldPropLooks fieldPropLooks;               // balloons, platforms and chests of the layouts
    SoundSettings soundSettings;                 // assets/audio/sounds.json
    std::shared_ptr<const SoundBank> soundBank;  // rendered from it at load

    // Every preference key that holds the player's progress (levels, coins, upgrades, the
    // castle's archers, the enemy's health, the sky): what a new game clears. Settings and
    // statistics keys are not among them.
    std::vector<std::string> ProgressKeys() const;

    // Remakes the enemy's aim ranges and health growth from the authored values for the
    // difficulty `index` of the table; before the first scene loads.
    void ApplyDifficulty(int index);

    // Reads and checks one layout as the level list's layouts are checked: the same bounds
    // and archer models, the same one line per problem naming the file (or `origin`) and the
    // field. Empty when there was any problem.
    std::optional<LevelLayout> ReadLayoutFile(const std::filesystem::path& file,
                                              std::vector<std::string>& problems) const;
    std::optional<LevelLayout> ReadLayoutText(std::string_view json, const std::string& origin,
                                              std::vector<std::string>& problems) const;

    // From now on the level list is `layout` alone: level 1, every later level and the
    // random pool of endless mode all play it. Before the next scene loads.
    void PlayOnlyLayout(const LevelLayout& layout);
    // What every layout may hold and where (levels.json's "layoutBounds").
    const LayoutBounds& layoutBounds() const { return layoutBounds_; }

private:
    bool LoadDifficulty(const std::filesystem::path& assetsFolder,
                        std::vector<std::string>& problems);
    void ReadDifficultyRows(engine::JsonReader& reader, const engine::JsonReader::Node& table);
    bool LoadLevels(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    bool LoadMatch(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    void CheckKeyNamesDistinct(const std::filesystem::path& assetsFolder,
                               std::vector<std::string>& problems) const;
    bool LoadEconomy(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    bool LoadCameras(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    bool LoadSky(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    bool LoadSound(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    bool LoadUi(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    bool LoadShellUi(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    bool LoadPhysics(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    bool LoadAiming(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    void ReadInputSystemSettings(engine::JsonReader& reader);
    bool LoadWeapons(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    bool LoadCastle(const std::filesystem::path& assetsFolder, std::vector<std::string>& problems);
    void MakeCastleTemplates();
    int ArcherModelCount() const;

    InputTurnSettings authoredTurnSettings_;  // as match.json has them
    EnemyPowerSo authoredEnemyPower_;         // as castle.json has it
    LayoutBounds layoutBounds_;               // as levels.json has them, for every layout
    std::vector<std::unique_ptr<engine::Prefab>> levelTemplates_;
    std::vector<std::unique_ptr<engine::Prefab>> playerArcherTemplates_;
    std::vector<std::unique_ptr<engine::Prefab>> enemyArcherTemplates_;
};

}  // namespace game
