/*
 * Turns sections of the weapons JSON into settings structs and looks. The public methods each
 * start again at the root and pick their own section, so they can be called in any order. An
 * effect is read from the outside in: ReadEffect, then ReadBursts, ReadBurst and ReadRange. A
 * value found bad here is noted in the shared reader while the method goes on and returns a whole
 * struct, so a returned struct alone does not tell whether the file was good.
 */
#include "game/weapons/WeaponsConfigReader.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "game/presentation/SurfacePatternField.h"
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

// Fills only the two flight values; explosionLifeTime and buffLifeTime leave here with their
// default of 0.
ProjectileSettings WeaponsConfigReader::ReadProjectileSettings() {
    const auto node = reader_.Field(reader_.Root(), "normalArrow");
    ProjectileSettings settings;
    settings.arrowCollisionWaitCo = reader_.Float(node, "arrowCollisionWaitCo", 0.01f, 60.0f);
    // The closing 10 repeats the default that ProjectileSettings gives this field, so the two
    // should change together.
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

// The name serves three times: as the key under "effects", as the pool key and as the material's
// name. Colour and diameter are read even for an effect with bursts, although the template then
// builds no sphere to use them.
PoolEffectTemplate::Look WeaponsConfigReader::ReadEffect(const char* name, bool isExplosion) {
    const auto node = reader_.Field(reader_.Field(reader_.Root(), "effects"), name);
    PoolEffectTemplate::Look look;
    look.name = name;
    look.material = std::make_shared<engine::Material>(name);
    look.material->SetColor(reader_.ColorValue(node, "color"));
    look.diameter = reader_.Float(node, "diameter", 0.05f, 50.0f);
    look.lifeTime = reader_.Float(node, "lifeTime", 0.05f, 30.0f);
    look.isExplosion = isExplosion;
    look.bursts = ReadBursts(node);
    return look;
}

// Without a "particles" field the list stays empty, and that is what makes the template build the
// sphere.
std::vector<engine::ParticleBurst> WeaponsConfigReader::ReadBursts(
    const engine::JsonReader::Node& effect) {
    std::vector<engine::ParticleBurst> bursts;
    if (auto list = reader_.OptionalField(effect, "particles")) {
        for (const engine::JsonReader::Node& entry : reader_.Elements(*list, 1, 8)) {
            bursts.push_back(ReadBurst(entry));
        }
    }
    return bursts;
}

engine::ParticleBurst WeaponsConfigReader::ReadBurst(const engine::JsonReader::Node& node) {
    engine::ParticleBurst burst;
    burst.count = reader_.Int(node, "count", 1, 200, 1);
    const engine::JsonReader::Node shape = reader_.Field(node, "shape");
    const std::string shapeName = reader_.AsString(shape);
    // "disc" leaves the shape a new burst starts with. Another word is reported and also keeps
    // that shape, while the present() test keeps this branch quiet about an absent field.
    if (shapeName == "cube") {
        burst.shape = engine::ParticleShape::Cube;
    } else if (shapeName != "disc" && shape.present()) {
        reader_.Problem(shape, "\"disc\" or \"cube\"");
    }
    // Emptied first, so the file's colours replace whatever a new burst starts with instead of
    // joining it.
    burst.colors.clear();
    for (const engine::JsonReader::Node& color :
         reader_.Elements(reader_.Field(node, "colors"), 1, 16)) {
        burst.colors.push_back(reader_.AsColor(color));
    }
    // ReadRange returns ordered pairs, so a minimum does not end up above its maximum.
    std::tie(burst.speedMin, burst.speedMax) = ReadRange(node, "speed", 0.0f, 100.0f);
    std::tie(burst.sizeMin, burst.sizeMax) = ReadRange(node, "size", 0.01f, 20.0f);
    std::tie(burst.lifeMin, burst.lifeMax) = ReadRange(node, "life", 0.01f, 10.0f);
    // For fields that may be left out: a present one is read within its limits, an absent one
    // takes the fallback. A burst without "gravity" gets 1 and one without "drag" gets 0.
    const auto optionalFloat = [&](const char* name, float least, float most, float fallback) {
        auto field = reader_.OptionalField(node, name);
        return field ? reader_.AsFloat(*field, least, most) : fallback;
    };
    burst.upward = optionalFloat("upward", -100.0f, 100.0f, 0.0f);
    burst.gravity = optionalFloat("gravity", -10.0f, 10.0f, 1.0f);
    burst.drag = optionalFloat("drag", 0.0f, 50.0f, 0.0f);
    burst.growth = optionalFloat("growth", 0.0f, 50.0f, 0.0f);
    if (auto offset = reader_.OptionalField(node, "offset")) {
        burst.offset = reader_.AsVec3(*offset);
    }
    return burst;
}

// Reads a two-number array and keeps the pair ordered even when the input is not: [2, 5] gives {2,
// 5}, while [5, 2] is reported and gives {5, 5}.
std::pair<float, float> WeaponsConfigReader::ReadRange(const engine::JsonReader::Node& node,
                                                       const char* name, float least, float most) {
    const engine::JsonReader::Node range = reader_.Field(node, name);
    const std::vector<engine::JsonReader::Node> ends = reader_.Elements(range, 2, 2);
    // The ends are indexed below, so any other length has to leave here. Both ends then take the
    // lower limit: a "size" without two entries becomes {0.01, 0.01}.
    if (ends.size() != 2) {
        return {least, least};
    }
    const float low = reader_.AsFloat(ends[0], least, most, least);
    const float high = reader_.AsFloat(ends[1], least, most, least);
    if (high < low) {
        reader_.Problem(range, "[low, high] with low not above high");
        return {low, low};
    }
    return {low, high};
}

FieldPropLooks WeaponsConfigReader::ReadFieldPropLooks() {
    const auto node = reader_.Field(reader_.Root(), "fieldProps");
    FieldPropLooks looks;
    looks.blackBalloon = ReadMaterial(node, "blackBalloon");
    looks.redBalloon = ReadMaterial(node, "redBalloon");
    looks.belt = ReadMaterial(node, "belt");
    looks.platform = ReadMaterial(node, "platform");
    // The pattern goes onto the material made just above, so the two lines cannot swap; the
    // chest's pair follows the same order.
    looks.platform->SetPattern(ReadSurfacePattern(reader_, node, "platformPattern"));
    looks.chest = ReadMaterial(node, "chest");
    looks.chest->SetPattern(ReadSurfacePattern(reader_, node, "chestPattern"));
    // Arrows must be able to find them: nothing thinner than an arrow's shaft.
    looks.balloonDiameter = reader_.Float(node, "balloonDiameter", 0.2f, 10.0f, 1.0f);
    // The node is kept so the size check can report against it. A size of [1, 0.1, 1] is reported
    // for its y but still returned as read.
    const auto chestSize = reader_.Field(node, "chestSize");
    looks.chestSize = reader_.AsVec3(chestSize, engine::Vector3(1.0f));
    if (looks.chestSize.x < 0.2f || looks.chestSize.y < 0.2f || looks.chestSize.z < 0.2f) {
        reader_.Problem(chestSize, "three sizes of at least 0.2");
    }
    return looks;
}

// One name picks the colour field and names the material. The result is never null, so callers can
// set a pattern on it straight away.
std::shared_ptr<engine::Material> WeaponsConfigReader::ReadMaterial(
    const engine::JsonReader::Node& node, const char* name) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(reader_.ColorValue(node, name));
    return material;
}

}  // namespace game
