#pragma once
// Reads the "trajectoryManager" section of assets/config/aiming.json: the dot counts, spacing
// and scales, the strongest launch and the look of the dots. Problems go to the reader's list,
// one line per bad field.

#include "engine/resources/JsonReader.h"
#include "game/aiming/TrajectorySettings.h"

namespace game {

class TrajectoryConfigReader {
public:
    explicit TrajectoryConfigReader(engine::JsonReader& reader) : reader_(reader) {}

    TrajectorySettings ReadTrajectorySettings();

private:
    void ReadCounts(const engine::JsonReader::Node& node, TrajectorySettings& settings);
    void ReadScales(const engine::JsonReader::Node& node, TrajectorySettings& settings);
    TrajectoryDotLook ReadDotLook(const engine::JsonReader::Node& node);

    engine::JsonReader& reader_;
};

}  // namespace game
