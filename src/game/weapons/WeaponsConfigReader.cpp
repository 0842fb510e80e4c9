#include "game/weapons/WeaponsConfigReader.h"

#include <memory>

#include "engine/render/Material.h"
#include "game/weapons/ArrowAnimationSo.h"
#include "game/weapons/DamageSo.h"
#include "game/weapons/PowerUpSettings.h"
#include "game/weapons/ProjectileSettings.h"

namespace game {

DamageSo WeaponsConfigReader::ReadDamageSo() {
    const auto node = reader_.Field(reader_.Root(), "damageSo");
    DamageSo damageSo;
    // A radius of 0 would make every bomb a dud.
    damageSo.bombRadius = reader_.Float(node, "bombRadius", 0.1f, 100.0f);
    damageSo.hammerRadius = reader_.Float(node, "hammerRadius", 0.1f, 100.0f);
    return damageSo;
}

ProjectileSettings WeaponsConfigReader::ReadProjectileSettings() {
    const auto node = reader_.Field(reader_.Root(), "normalArrow");
    ProjectileSettings settings;
    settings.arrowCollisionWaitCo = reader_.Float(node, "arrowCollisionWaitCo", 0.01f, 60.0f);
    settings.maxFlightTime = reader_.Float(node, "maxFlightTime", 1.0f, 600.0f, 10.0f);
    return settings;
}

ArrowAnimationSo WeaponsConfigReader::ReadArrowAnimationSo() {
    const auto node = reader_.Field(reader_.Root(), "arrowAnimationSo");
    ArrowAnimationSo shake;
    shake.animationDuration = reader_.Float(node, "animationDuration", 0.0f, 10.0f);
    shake.strength = reader_.Vec3(node, "strength");
    shake.vibrato = reader_.Int(node, "vibrato", 0, 100);
    shake.randomness = reader_.Float(node, "randomness", 0.0f, 180.0f);
    shake.snapping = reader_.Bool(node, "snapping");
    shake.fadeOut = reader_.Bool(node, "fadeOut");
    return shake;
}

PowerUpSettings WeaponsConfigReader::ReadPowerUpSettings() {
    const auto node = reader_.Field(reader_.Root(), "powerUps");
    PowerUpSettings settings;
    // A negative start would take a claim to fill before the button could be used.
    settings.bombPowerUpNumber = reader_.Int(node, "bombPowerUpNumber", 0, 99);
    settings.hammerPowerUpNumber = reader_.Int(node, "hammerPowerUpNumber", 0, 99);
    return settings;
}

PoolEffectTemplate::Look WeaponsConfigReader::ReadEffect(const char* name, bool isExplosion) {
    const auto node = reader_.Field(reader_.Field(reader_.Root(), "effects"), name);
    PoolEffectTemplate::Look look;
    look.name = name;
    look.material = std::make_shared<engine::Material>(name);
    look.material->SetColor(reader_.ColorValue(node, "color"));
    look.diameter = reader_.Float(node, "diameter", 0.05f, 50.0f);
    look.lifeTime = reader_.Float(node, "lifeTime", 0.05f, 30.0f);
    look.isExplosion = isExplosion;
    return look;
}

FieldPropLooks WeaponsConfigReader::ReadFieldPropLooks() {
    const auto node = reader_.Field(reader_.Root(), "fieldProps");
    FieldPropLooks looks;
    looks.blackBalloon = ReadMaterial(node, "blackBalloon");
    looks.redBalloon = ReadMaterial(node, "redBalloon");
    looks.belt = ReadMaterial(node, "belt");
    looks.platform = ReadMaterial(node, "platform");
    looks.chest = ReadMaterial(node, "chest");
    // Arrows must be able to find them: nothing thinner than an arrow's shaft.
    looks.balloonDiameter = reader_.Float(node, "balloonDiameter", 0.2f, 10.0f, 1.0f);
    const auto chestSize = reader_.Field(node, "chestSize");
    looks.chestSize = reader_.AsVec3(chestSize, engine::Vector3(1.0f));
    if (looks.chestSize.x < 0.2f || looks.chestSize.y < 0.2f || looks.chestSize.z < 0.2f) {
        reader_.Problem(chestSize, "three sizes of at least 0.2");
    }
    return looks;
}

std::shared_ptr<engine::Material> WeaponsConfigReader::ReadMaterial(
    const engine::JsonReader::Node& node, const char* name) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(reader_.ColorValue(node, name));
    return material;
}

}  // namespace game
