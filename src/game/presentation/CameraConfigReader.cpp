/*
 * Fills one CameraSettings from the camera document, section by section, with the accepted range
 * of a number written at the call that reads it. ReadCameraSettings takes each section from the
 * root by name and leaves the repeated shapes, such as a group lens, to helpers. They share the
 * one borrowed reader and return plain values, so bad input shows in the reader and not in the
 * result.
 */
#include "game/presentation/CameraConfigReader.h"

namespace game {
namespace {

using Node = engine::JsonReader::Node;

// Lenses outside this range fit nothing at a finite distance.
constexpr float kNarrowestLens = 1.0f;
// Fitting a frame divides by the tangent of half the angle: about 0.0087 at 1 degree and about 115
// at 179. At 0 the tangent is zero and at 180 it has no finite value.
constexpr float kWidestLens = 179.0f;
constexpr float kFarthest = 1000.0f;  // world units

}  // namespace

CameraSettings CameraConfigReader::ReadCameraSettings() {
    CameraSettings settings;
    const Node root = reader_.Root();
    const Node shaker = reader_.Field(root, "cameraShaker");
    settings.shakeTime = reader_.Float(shaker, "shakeTime", 0.0f, 10.0f);
    settings.shakeGainAmount = reader_.Float(shaker, "shakeGainAmount", 0.0f, 100.0f);
    // The frequency decides for the whole noise block. Without it the amplitudes are not looked up
    // and shakeNoise keeps its zeros, which make CameraShaker leave the camera's own noise alone.
    if (auto frequency = reader_.OptionalField(shaker, "noiseFrequency")) {
        settings.shakeNoise.frequency = reader_.AsFloat(*frequency, 0.0f, 100.0f);
        settings.shakeNoise.positionAmplitude =
            reader_.AsVec3(reader_.Field(shaker, "positionAmplitude"));
        settings.shakeNoise.rotationAmplitude =
            reader_.AsVec3(reader_.Field(shaker, "rotationAmplitude"));
    }
    settings.distanceOffset =
        reader_.Float(reader_.Field(root, "cameraManager"), "distanceOffset", 0.0f, kFarthest);
    settings.tutorialTimeWait = reader_.Float(reader_.Field(root, "tutorialCameraManager"),
                                              "tutorialTimeWait", 0.0f, 60.0f);
    settings.blendTime =
        reader_.Float(reader_.Field(root, "cameraBrain"), "blendTime", 0.0f, 10.0f);
    settings.startCamera = ReadFixedPose("startCamera");
    settings.castleView = ReadGroupLens("platformVirtualCameraPlatform");
    settings.tutorialEnemyCamera = ReadGroupLens("tutorialEnemyCamera");
    settings.followView = ReadGroupLens("arrowVirtualCamera");
    settings.aimInset = ReadAimInset();
    return settings;
}

AimInsetLens CameraConfigReader::ReadAimInset() {
    const Node node = reader_.Field(reader_.Root(), "aimInset");
    AimInsetLens lens;
    lens.fieldOfView = ReadFieldOfView(node);
    lens.margin = reader_.Float(node, "margin", 0.0f, kFarthest);
    lens.minimumDistance = reader_.Float(node, "minimumDistance", 0.1f, kFarthest);
    lens.rect = ReadScreenRect(node, "rect");
    return lens;
}

// Shares of the screen: a corner from 0 to 1 and a size that keeps the rect on the screen.
engine::Vector4 CameraConfigReader::ReadScreenRect(const Node& node, const char* name) {
    const std::vector<Node> parts = reader_.Elements(reader_.Field(node, name), 4, 4);
    // The code below indexes four parts, so another count has to leave here, with the same
    // full-screen rect that AimInsetLens starts with.
    if (parts.size() != 4) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const float x = reader_.AsFloat(parts[0], 0.0f, 0.99f);
    const float y = reader_.AsFloat(parts[1], 0.0f, 0.99f);
    // The upper limit comes from the corner, so x and y are read first: with x at 0.75 the width
    // may reach 0.25.
    const float width = reader_.AsFloat(parts[2], 0.01f, 1.0f - x, 1.0f - x);
    const float height = reader_.AsFloat(parts[3], 0.01f, 1.0f - y, 1.0f - y);
    return {x, y, width, height};
}

GroupCameraLens CameraConfigReader::ReadGroupLens(const char* camera) {
    const Node node = reader_.Field(reader_.Root(), camera);
    GroupCameraLens lens;
    lens.eulerAngles = reader_.Vec3(node, "eulerAngles");
    lens.fieldOfView = ReadFieldOfView(node);
    lens.groupDistanceOffset = reader_.Float(node, "groupDistanceOffset", 0.0f, kFarthest);
    if (auto offset = reader_.OptionalField(node, "groupCenterOffset")) {
        lens.groupCenterOffset = reader_.AsVec3(*offset);
    }
    return lens;
}

FixedCameraPose CameraConfigReader::ReadFixedPose(const char* camera) {
    const Node node = reader_.Field(reader_.Root(), camera);
    FixedCameraPose pose;
    pose.position = reader_.Vec3(node, "position");
    pose.eulerAngles = reader_.Vec3(node, "eulerAngles");
    pose.fieldOfView = ReadFieldOfView(node);
    return pose;
}

float CameraConfigReader::ReadFieldOfView(const Node& node) {
    // The aiming inset is read through here too, so the 40 degrees AimInsetLens starts with give
    // way to this call's result.
    return reader_.Float(node, "fieldOfView", kNarrowestLens, kWidestLens, 60.0f);
}

}  // namespace game
