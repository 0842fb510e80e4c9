#pragma once
// A platform service that takes part in the frame loop (input, physics, drawing).

namespace engine {

class SceneHost;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Start of the frame: read input.
    virtual void BeginFrame() {}
    // After the FixedUpdate calls of one fixed step: step physics, deliver contacts.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // After LateUpdate: draw.
    virtual void Draw() {}
    // Last of the frame, after destroyed objects went and a requested scene was loaded.
    virtual void EndFrame() {}

protected:
    // Leaves the frame loop of the host it joined, unless that host is already gone; call it
    // from the destructor, so that a system and its host may be destroyed in either order.
    void LeaveHost();

private:
    friend class SceneHost;
    SceneHost* joinedHost_ = nullptr;
};

}  // namespace engine
