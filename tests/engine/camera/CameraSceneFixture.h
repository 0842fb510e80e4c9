/*
 * Puts cameras and bodies into the scene of the base fixture's host. The helpers return references
 * to objects created through that host, and a test then sets them up and steps the scene.
 */
#pragma once
// A scene with helpers for cameras: a main camera with a brain, virtual cameras, bodies.
// The screen is put back to its default size after each test.

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "support/SceneFixture.h"

namespace camera_tests {

class CameraSceneFixture : public testing_support::SceneFixture {
protected:
    // Done in the destructor, so a test class can define its own SetUp or TearDown without having
    // to call this reset.
    ~CameraSceneFixture() override { engine::Screen::Reset(); }

    engine::GameObject& MakeMainCamera() {
        engine::GameObject& object = host.CreateObject("main");
        // Camera::main() prefers the tagged camera, so this one is found even if others were
        // created before it.
        object.tag = std::string(engine::Camera::kMainCameraTag);
        object.AddComponent<engine::Camera>();
        return object;
    }

    // Creates the main camera as well, so call it once per test. The default blend time of 0 makes
    // the brain cut, and one step is enough to show the live camera.
    engine::CameraBrain& MakeBrain(float blendTime = 0.0f) {
        engine::GameObject& object = MakeMainCamera();
        auto& brain = object.AddComponent<engine::CameraBrain>();
        brain.blendTime = blendTime;
        return brain;
    }

    engine::VirtualCamera& MakeVirtualCamera(const std::string& name,
                                             const engine::Vector3& position = {},
                                             const engine::Vector3& euler = {}) {
        engine::GameObject& object = host.CreateObject(name);
        object.transform().SetPositionAndRotation(position, engine::math::Euler(euler));
        return object.AddComponent<engine::VirtualCamera>();
    }

    engine::Transform& MakeBody(const std::string& name, const engine::Vector3& position) {
        engine::Transform& body = host.CreateObject(name).transform();
        body.SetPosition(position);
        return body;
    }
};

}  // namespace camera_tests
