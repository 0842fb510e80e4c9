#pragma once
// Reads assets/config/castle.json: the side and death colours, the stone and its dressing, each
// army's look, the archer models, the player's archer asset, the enemy health asset and both
// castles. Problems go to the reader's list, one line per bad field.

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/resources/JsonReader.h"
#include "game/castle/ArcherModelInfo.h"
#include "game/castle/CastleMasonry.h"
#include "game/castle/PlayerCastleInfo.h"
#include "game/castle/TeamLook.h"

namespace game {

class CharacterSo;
class EnemyPowerSo;
class MaterialInfoSo;

class CastleConfigReader {
public:
    explicit CastleConfigReader(engine::JsonReader& reader) : reader_(reader) {}

    void ReadMaterials(MaterialInfoSo& materials, std::shared_ptr<engine::Material>& stone);
    // After ReadMaterials: the trim is the stone's material in another colour.
    CastleMasonry ReadMasonry(const std::shared_ptr<engine::Material>& stone);
    // After ReadMaterials: each banner flies its side's material; the two shapes must differ.
    void ReadTeamLooks(const MaterialInfoSo& materials, TeamLook& player, TeamLook& enemy);
    std::vector<ArcherModelInfo> ReadArcherModels();
    void ReadCharacterSo(CharacterSo& characterSo);
    void ReadEnemyPowerSo(EnemyPowerSo& enemyPowerSo);
    PlayerCastleInfo ReadPlayerCastle(int archerModels);
    int ReadEnemyDeActiveLayerMask();

private:
    using Node = engine::JsonReader::Node;

    std::shared_ptr<engine::Material> ReadMaterial(const Node& object, const char* field);
    ArcherModelInfo ReadArcherModel(const Node& node);
    std::vector<LayoutCastlePart> ReadParts(const Node& castle, const char* field,
                                            std::size_t minimum, int archerModels);
    int ReadLayerNumber(const Node& castle);
    TeamLook ReadTeamLook(const Node& node);

    engine::JsonReader& reader_;
};

}  // namespace game
