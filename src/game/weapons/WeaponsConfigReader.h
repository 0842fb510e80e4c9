#pragma once
// Reads assets/config/weapons.json: explosion radii, the projectile's stuck time and impact
// shake, the looks of the pooled effects and the power-up bar's starting counts. Problems go
// to the reader's list, one line per bad field.

#include "engine/resources/JsonReader.h"
#include "game/weapons/FieldPropLooks.h"
#include "game/weapons/PoolEffectTemplate.h"

namespace game {

struct ArrowAnimationSo;
struct DamageSo;
struct PowerUpSettings;
struct ProjectileSettings;

class WeaponsConfigReader {
public:
    explicit WeaponsConfigReader(engine::JsonReader& reader) : reader_(reader) {}

    DamageSo ReadDamageSo();
    ProjectileSettings ReadProjectileSettings();
    ArrowAnimationSo ReadArrowAnimationSo();
    PowerUpSettings ReadPowerUpSettings();
    // One of the effects listed under "effects" by its pool key.
    PoolEffectTemplate::Look ReadEffect(const char* name, bool isExplosion);
    FieldPropLooks ReadFieldPropLooks();

private:
    std::vector<engine::ParticleBurst> ReadBursts(const engine::JsonReader::Node& effect);
    engine::ParticleBurst ReadBurst(const engine::JsonReader::Node& node);
    // [low, high] with low <= high, each within [least, most].
    std::pair<float, float> ReadRange(const engine::JsonReader::Node& node, const char* name,
                                      float least, float most);
    std::shared_ptr<engine::Material> ReadMaterial(const engine::JsonReader::Node& node,
                                                   const char* name);

    engine::JsonReader& reader_;
};

}  // namespace game
