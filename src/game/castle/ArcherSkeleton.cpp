/*
 * Builds an archer's bone tree under the given model object in one pass of the constructor: hips,
 * chest and head, then arms and legs, parent before child. AddBone makes a node and lists it in
 * skin_ for drawing, AddLimbBody gives the long bones a capsule and a body, and Join ties a body
 * to its parent's. For a jointed bone the order is fixed as position, body, joint, because Join
 * looks up the parent's body and records the layout as it then stands.
 */
#include "game/castle/ArcherSkeleton.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game {
namespace {

constexpr float kArmX = 0.25f;
constexpr float kLegX = 0.1f;
constexpr float kBoneMass = 4.0f;

// A living archer's bones follow the rig, out of the physics world: their bodies and joints
// stay switched off until the rag doll switches them on when it dies.
engine::Rigidbody& AddBody(engine::GameObject& bone) {
    engine::Rigidbody& body = bone.AddComponent<engine::Rigidbody>();
    body.SetMass(kBoneMass);
    body.SetKinematic(true);
    body.SetEnabled(false);
    return body;
}

}  // namespace

ArcherSkeleton::ArcherSkeleton(engine::GameObject& model) : model_(&model) {
    hips_ = &AddBone(model_, "rigRoot", {0.0f, 1.0f, 0.0f}, 0.12f);
    engine::CapsuleCollider& pelvis = hips_->AddComponent<engine::CapsuleCollider>();
    pelvis.SetDirection(0);
    pelvis.SetRadius(0.1f);
    pelvis.SetHeight(0.3f);
    pelvis.SetEnabled(false);
    AddBody(*hips_);

    chest_ = &AddBone(hips_, "chest", {0.0f, 0.3f, 0.0f}, 0.15f);
    AddLimbBody(*chest_, -0.35f, 0.13f);
    Join(*chest_, *hips_, {0.0f, 1.0f, 0.0f});

    head_ = &AddBone(chest_, "head", {0.0f, 0.3f, 0.0f}, 0.13f);
    engine::SphereCollider& skull = head_->AddComponent<engine::SphereCollider>();
    // The skull closes the figure: hips 1.0 + chest 0.3 + head 0.3 + centre 0.08 + radius 0.12 =
    // 1.8, the kFigureHeight that models are scaled by. Change a length here and that sum must
    // still hold.
    skull.SetCenter({0.0f, 0.08f, 0.0f});
    skull.SetRadius(0.12f);
    skull.SetEnabled(false);
    AddBody(*head_);
    Join(*head_, *chest_, {0.0f, 1.0f, 0.0f});

    AddArm("L", kArmX);
    AddArm("R", -kArmX);
    AddLeg("L", kLegX);
    AddLeg("R", -kLegX);
}

engine::GameObject& ArcherSkeleton::AddBone(engine::GameObject* parent, const char* name,
                                            engine::Vector3 localPosition, float drawRadius) {
    engine::GameObject& bone = parent->CreateChild(name);
    bone.transform().SetLocalPosition(localPosition);
    skin_.push_back({bone.transform(), drawRadius});
    return bone;
}

// A capsule from the bone's origin `length` metres along y (negative: downwards).
void ArcherSkeleton::AddLimbBody(engine::GameObject& bone, float length, float radius) {
    engine::CapsuleCollider& limb = bone.AddComponent<engine::CapsuleCollider>();
    // The centre lies half a length against the sign, so a positive length hangs below the bone's
    // origin and a negative one rises above it: 0.28 for the upper arm gives y = -0.14, -0.35 for
    // the chest gives +0.175.
    limb.SetCenter({0.0f, length * -0.5f, 0.0f});
    limb.SetRadius(radius);
    limb.SetHeight(std::abs(length));
    limb.SetEnabled(false);
    AddBody(bone);
}

void ArcherSkeleton::AddArm(const char* side, float x) {
    engine::GameObject& upper =
        AddBone(chest_, side[0] == 'L' ? "upperArm.L" : "upperArm.R", {x, 0.12f, 0.0f}, 0.05f);
    AddLimbBody(upper, 0.28f, 0.05f);
    Join(upper, *chest_, {0.0f, -1.0f, 0.0f});
    engine::GameObject& lower =
        AddBone(&upper, side[0] == 'L' ? "lowerArm.L" : "lowerArm.R", {0.0f, -0.28f, 0.0f}, 0.045f);
    AddLimbBody(lower, 0.26f, 0.045f);
    Join(lower, upper, {0.0f, -1.0f, 0.0f});
    // The hand is drawn but has no collider, body or joint; as a child of the lower arm it goes
    // where that goes.
    AddBone(&lower, side[0] == 'L' ? "hand.L" : "hand.R", {0.0f, -0.26f, 0.0f}, 0.05f);
}

void ArcherSkeleton::AddLeg(const char* side, float x) {
    engine::GameObject& upper =
        AddBone(hips_, side[0] == 'L' ? "upperLeg.L" : "upperLeg.R", {x, -0.05f, 0.0f}, 0.07f);
    AddLimbBody(upper, 0.44f, 0.07f);
    Join(upper, *hips_, {0.0f, -1.0f, 0.0f});
    engine::GameObject& lower =
        AddBone(&upper, side[0] == 'L' ? "lowerLeg.L" : "lowerLeg.R", {0.0f, -0.45f, 0.0f}, 0.06f);
    AddLimbBody(lower, 0.44f, 0.06f);
    Join(lower, upper, {0.0f, -1.0f, 0.0f});
    // The foot's origin ends up at 1.0 - 0.05 - 0.45 - 0.45 = 0.05 above the ground, so its draw
    // radius of 0.06 just reaches it.
    AddBone(&lower, side[0] == 'L' ? "foot.L" : "foot.R", {0.0f, -0.45f, 0.0f}, 0.06f);
}

// `axis` runs from the joint along the bone: up for chest and head, down for arms and legs.
void ArcherSkeleton::Join(engine::GameObject& bone, engine::GameObject& parent,
                          engine::Vector3 axis) {
    engine::ConeTwistJoint& joint = bone.AddComponent<engine::ConeTwistJoint>();
    joint.SetConnectedBody(parent.GetComponent<engine::Rigidbody>());
    joint.SetAxis(axis);
    joint.SetLimits(40.0f, 40.0f, 15.0f);
    // The limbs' rest layout, which the fall keeps to, is the one they are built in.
    joint.CaptureConnectedFrame();
    joint.SetEnabled(false);
}

}  // namespace game
