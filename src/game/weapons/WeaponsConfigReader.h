#pragma once
// Reads assets/config/weapons.json: explosion radii, the projectile's stuck time and impact
// shake, and the looks of the pooled effects. Problems go to the reader's list, one line per
// bad field.

#include "engine/resources/JsonReader.h"
#include "game/weapons/PoolEffectTemplate.h"

namespace game {

struct ArrowAnimationSo;
struct DamageSo;
struct ProjectileSettings;

class WeaponsConfigReader {
public:
    explicit WeaponsConfigReader(engine::JsonReader& reader) : reader_(reader) {}

    DamageSo ReadDamageSo();
    ProjectileSettings ReadProjectileSettings();
    ArrowAnimationSo ReadArrowAnimationSo();
    // One of the effects listed under "effects" by its pool key.
    PoolEffectTemplate::Look ReadEffect(const char* name, bool isExplosion);

private:
    engine::JsonReader& reader_;
};

}  // namespace game
