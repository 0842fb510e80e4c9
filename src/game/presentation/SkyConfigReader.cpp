/*
 * Fills sky and scenery objects from one parsed JSON document. Each method starts again at the
 * root and looks up its own section, so the three can be called in any order and share nothing but
 * the reader. Numbers are requested together with the range they may take, and every call builds
 * new materials instead of changing ones handed out earlier.
 */
#include "game/presentation/SkyConfigReader.h"

#include <memory>

#include "engine/render/RenderEnvironment.h"
#include "game/presentation/SurfacePatternField.h"

namespace game {
namespace {

using Node = engine::JsonReader::Node;

constexpr int kMostWinsPerStep = 1000;
// Crests steeper than this would read as mountains walling the field in.
constexpr float kHighestHills = 0.3f;

}  // namespace

void SkyConfigReader::ReadBackgroundColorSo(BackgroundColorSo& sky) {
    const Node node = reader_.Field(reader_.Root(), "backgroundColorSo");
    // Cleared first, so that reading into an asset already filled replaces its colours instead of
    // adding to them.
    sky.backgroundColors.clear();
    for (const Node& colour : reader_.Elements(reader_.Field(node, "backgroundColors"), 1)) {
        sky.backgroundColors.push_back(reader_.AsColor(colour));
    }
    sky.backgroundLevelDifference =
        reader_.Int(node, "backgroundLevelDifference", 0, kMostWinsPerStep);
    sky.backGroundIndex = reader_.String(node, "backGroundIndex");
    sky.backGroundRandom = reader_.String(node, "backGroundRandom");
    sky.backGroundCountString = reader_.String(node, "backGroundCountString");
    // The zenith takes the progression's colour; the horizon keeps the authored one.
    sky.skyboxMaterial = std::make_shared<engine::Material>("Sky");
    sky.skyboxMaterial->SetColor(engine::RenderEnvironment::kSkyLow,
                                 reader_.ColorValue(node, "horizonColor"));
    // front() on an empty vector is undefined, so a list that gave no colours leaves kSkyHigh
    // unset here.
    if (!sky.backgroundColors.empty()) {
        sky.skyboxMaterial->SetColor(engine::RenderEnvironment::kSkyHigh,
                                     sky.backgroundColors.front());
    }
}

std::shared_ptr<engine::Material> SkyConfigReader::ReadGround() {
    const Node node = reader_.Field(reader_.Root(), "ground");
    auto ground = std::make_shared<engine::Material>("Ground");
    ground->SetColor(reader_.ColorValue(node, "color"));
    ground->SetPattern(ReadSurfacePattern(reader_, node, "pattern"));
    return ground;
}

engine::Horizon SkyConfigReader::ReadHorizon() {
    const Node node = reader_.Field(reader_.Root(), "horizon");
    engine::Horizon horizon;
    horizon.hills = reader_.ColorValue(node, "hillColor");
    horizon.hillHeight = reader_.Float(node, "hillHeight", 0.0f, kHighestHills);
    horizon.clouds = reader_.ColorValue(node, "cloudColor");
    // A share of the sky, hence the range 0 to 1.
    horizon.cloudCover = reader_.Float(node, "cloudCover", 0.0f, 1.0f);
    return horizon;
}

}  // namespace game
