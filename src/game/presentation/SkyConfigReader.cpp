#include "game/presentation/SkyConfigReader.h"

#include <memory>

#include "engine/render/RenderEnvironment.h"

namespace game {
namespace {

using Node = engine::JsonReader::Node;

constexpr int kMostWinsPerStep = 1000;

}  // namespace

void SkyConfigReader::ReadBackgroundColorSo(BackgroundColorSo& sky) {
    const Node node = reader_.Field(reader_.Root(), "backgroundColorSo");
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
    if (!sky.backgroundColors.empty()) {
        sky.skyboxMaterial->SetColor(engine::RenderEnvironment::kSkyHigh,
                                     sky.backgroundColors.front());
    }
}

}  // namespace game
