#pragma once
// A platform service that takes part in the frame loop (input, physics, drawing).

namespace engine {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Start of the frame: read input.
    virtual void BeginFrame() {}
    // After the FixedUpdate calls of one fixed step: step physics, deliver contacts.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // After LateUpdate: draw.
    virtual void Draw() {}
};

}  // namespace engine
