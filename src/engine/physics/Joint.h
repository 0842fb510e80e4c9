#pragma once
// Base of the joints between two bodies. The joint sits on an object with a Rigidbody and ties
// it to `connectedBody` (or, with none set, to a fixed point in the world).
//
// `anchor` and `axis` are in the joint object's local space. The connected body's side of the
// anchor is taken, unless set, from where the two bodies are when the joint first forms, and
// kept from then on, so a joint that comes back after a switch-off pulls the pair back into
// the same arrangement.
//
// The joint exists in the world while it is enabled and both bodies are in the world; it goes
// when either body is switched off or destroyed, and forms again when a switched-off body
// comes back. A destroyed connected body leaves the joint unconnected for good. The two bodies
// of a joint do not collide with each other.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
class JointRecord;
class ComponentLink;
}  // namespace physics_detail

class Joint : public Component {
public:
    ~Joint() override;

    // Null: tied to the world.
    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);

    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    const Vector3& axis() const { return axis_; }
    // A zero axis is ignored.
    void SetAxis(const Vector3& axis);

    // The anchor in the connected body's local space; set before the joint forms to override
    // the automatic one.
    bool hasConnectedAnchor() const { return hasConnectedAnchor_; }
    const Vector3& connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& anchor);
    // Takes the connected side now, from where the two objects stand, as the first forming
    // would (an anchor given to SetConnectedAnchor is kept). For a joint kept switched off
    // until long after its bodies were laid out, as a rag doll's is while its owner lives:
    // it then holds the pair in that layout, not in the one it meets when switched on.
    void CaptureConnectedFrame();

    // Whether the joint acts in the world now.
    bool isFormed() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this after a change of limits.
    void SettingsChanged();
    // ... and this after a change of the joint's axes: the connected side is taken afresh.
    void FrameChanged();

private:
    friend class physics_detail::ComponentLink;

    Ref<Rigidbody> connectedBody_;
    bool connectedToBody_ = false;  // a body was given (it may since have been destroyed)
    Vector3 anchor_{0.0f};
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    Vector3 connectedAnchor_{0.0f};
    Quaternion connectedFrame_ = math::Identity();  // the joint frame in the connected body
    bool hasConnectedAnchor_ = false;
    bool connectedAnchorFromUser_ = false;
    bool hasConnectedFrame_ = false;
    PhysicsWorld* world_ = nullptr;
    physics_detail::JointRecord* record_ = nullptr;
};

}  // namespace engine
