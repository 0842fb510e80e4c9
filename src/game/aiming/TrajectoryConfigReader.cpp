#include "game/aiming/TrajectoryConfigReader.h"

#include <algorithm>

namespace game {
namespace {

using Node = engine::JsonReader::Node;

constexpr int kMostDots = 1000;
constexpr float kLargestScale = 100.0f;

}  // namespace

TrajectorySettings TrajectoryConfigReader::ReadTrajectorySettings() {
    const Node node = reader_.Field(reader_.Root(), "trajectoryManager");
    TrajectorySettings settings;
    ReadCounts(node, settings);
    // A spacing of 0 would stack every dot on the spawn point.
    settings.dotSpacing = reader_.Float(node, "dotSpacing", 0.001f, 10.0f);
    ReadScales(node, settings);
    // Every percentage divides by it.
    settings.maxForce = reader_.Float(node, "maxForce", 1.0f, 1000.0f);
    settings.dotLook = ReadDotLook(reader_.Field(node, "dotLook"));
    return settings;
}

void TrajectoryConfigReader::ReadCounts(const Node& node, TrajectorySettings& settings) {
    // -1 marks a count reported already, which is then not compared once more.
    const int dots = reader_.Int(node, "dotsNumber", 0, kMostDots, -1);
    settings.dotsNumber = std::max(dots, 0);
    // The previous shot's row copies that many preview dots, so it may not be the longer one.
    const Node showing = reader_.Field(node, "dotMaxShowingNumber");
    settings.dotMaxShowingNumber = reader_.AsInt(showing, 0, kMostDots);
    if (dots >= 0 && settings.dotMaxShowingNumber > dots) {
        reader_.Problem(showing, "a count not above dotsNumber");
        settings.dotMaxShowingNumber = settings.dotsNumber;
    }
}

void TrajectoryConfigReader::ReadScales(const Node& node, TrajectorySettings& settings) {
    settings.dotMinScale = reader_.Float(node, "dotMinScale", 0.0f, kLargestScale);
    const Node largest = reader_.Field(node, "dotMaxScale");
    settings.dotMaxScale = reader_.AsFloat(largest, 0.001f, kLargestScale);
    if (settings.dotMaxScale < settings.dotMinScale) {
        reader_.Problem(largest, "a number not below dotMinScale");
    }
}

TrajectoryDotLook TrajectoryConfigReader::ReadDotLook(const Node& node) {
    TrajectoryDotLook look;
    look.color = reader_.ColorValue(node, "color");
    look.previousAlpha = reader_.Float(node, "previousAlpha", 0.0f, 1.0f);
    look.spriteSize = reader_.Float(node, "spriteSize", 0.01f, 10.0f);
    look.triggerRadius = reader_.Float(node, "triggerRadius", 0.01f, 10.0f);
    look.minimumPixelSize = reader_.Float(node, "minimumPixelSize", 0.0f, 100.0f);
    look.touchColor = reader_.ColorValue(node, "touchColor");
    return look;
}

}  // namespace game
