#pragma once
// Reads assets/config/cameras.json: the shake, the far-castle distance, the opening pan's
// wait, the blend between live cameras, the pose or lens of each virtual camera and the aiming
// inset. Problems go to the reader's list, one line per bad field.

#include "engine/resources/JsonReader.h"
#include "game/presentation/CameraSettings.h"

namespace game {

class CameraConfigReader {
public:
    explicit CameraConfigReader(engine::JsonReader& reader) : reader_(reader) {}

    CameraSettings ReadCameraSettings();

private:
    GroupCameraLens ReadGroupLens(const char* camera);
    FixedCameraPose ReadFixedPose(const char* camera);
    float ReadFieldOfView(const engine::JsonReader::Node& node);
    AimInsetLens ReadAimInset();
    engine::Vector4 ReadScreenRect(const engine::JsonReader::Node& node, const char* name);

    engine::JsonReader& reader_;
};

}  // namespace game
