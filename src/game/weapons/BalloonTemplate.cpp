/*
 * Assembles a level's hanging platforms and balloons from authored layout data. The platform has
 * to be built and placed first, because a balloon keeps a reference to it and ends its strap at
 * the platform's world position. Both builders fill a root object supplied by the caller and
 * return its manager component already wired for the burst and the fall.
 */
#include "game/weapons/BalloonTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/PrimitiveShape.h"
#include "game/castle/CastlePart.h"
#include "game/weapons/BalloonBehaviourManager.h"
#include "game/weapons/BalloonPlatformManager.h"

namespace game {
namespace {

constexpr float kStrapThickness = 0.05f;
constexpr float kPlatformMass = 20.0f;

// A thin box from `from` to `to`, lengthwise along its local z.
engine::GameObject& AddStrap(engine::GameObject& parent, const engine::Vector3& from,
                             const engine::Vector3& to,
                             const std::shared_ptr<engine::Material>& material) {
    const engine::Vector3 span = to - from;
    const float length = glm::length(span);
    engine::GameObject& strap = parent.CreateChild("belt");
    strap.transform().SetPosition((from + to) * 0.5f);
    // When both ends coincide, dividing by the length would give NaN, so the strap keeps its
    // initial rotation and gets zero length.
    if (length > 0.0f) {
        // The strap hangs in the play field's plane, so its up hint is never along it.
        strap.transform().SetRotation(
            engine::math::LookRotation(span / length, {0.0f, 0.0f, 1.0f}));
    }
    strap.transform().SetLocalScale({kStrapThickness, kStrapThickness, length});
    strap.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, material);
    return strap;
}

}  // namespace

BalloonPlatformManager& BalloonTemplate::BuildPlatform(engine::GameObject& root,
                                                       const LayoutBalloonPlatform& authored,
                                                       const FieldPropLooks& looks) {
    root.transform().SetLocalPosition(authored.position);
    // The root marks the deck's top face, so the box hangs below it: a height of 0.4 puts the
    // centre at -0.2. Mesh and collider share this centre and size and must stay in step.
    const engine::Vector3 deckCentre{0.0f, -authored.size.y * 0.5f, 0.0f};
    engine::AddPrimitiveShape(root, "deck", engine::PrimitiveMesh::Box, looks.platform, deckCentre,
                              authored.size);
    engine::BoxCollider& deck = root.AddComponent<engine::BoxCollider>();
    deck.SetCenter(deckCentre);
    deck.SetSize(authored.size);
    // It hangs still until a balloon lets go; then gravity takes it.
    engine::Rigidbody& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(kPlatformMass);
    // Gravity is set up front because ReadyForExplosion only clears the kinematic flag.
    body.SetUseGravity(true);
    body.SetKinematic(true);
    BalloonPlatformManager& platform = root.AddComponent<BalloonPlatformManager>();
    platform.explosionRadius = authored.explosionRadius;
    platform.rigidbody = body;
    platform.balloonType = authored.balloonType;
    return platform;
}

BalloonBehaviourManager& BalloonTemplate::BuildBalloon(
    engine::GameObject& root, engine::GameObject& strapParent, const LayoutBalloon& authored,
    BalloonPlatformManager& platform, CastlePart& part, const FieldPropLooks& looks) {
    const float radius = looks.balloonDiameter * 0.5f;
    root.transform().SetLocalPosition(authored.position);
    engine::AddPrimitiveShape(root, "balloonMesh", engine::PrimitiveMesh::Sphere,
                              looks.Balloon(authored.type), engine::Vector3(0.0f),
                              engine::Vector3(looks.balloonDiameter));
    engine::SphereCollider& volume = root.AddComponent<engine::SphereCollider>();
    // The burst runs from OnTriggerEnter, so the volume must be a trigger.
    volume.SetTrigger(true);
    volume.SetRadius(radius);
    BalloonBehaviourManager& balloon = root.AddComponent<BalloonBehaviourManager>();
    balloon.balloonPlatformManager = platform;
    balloon.castlePart = part;
    balloon.balloonType = authored.type;
    // The strap starts at the balloon's lowest point, in world space: a centre at height 3 with
    // radius 0.4 gives 2.6. It is made outside the balloon's root, so switching the balloon off
    // does not hide it; the manager needs the reference to do that itself.
    const engine::Vector3 knot = root.transform().position() - engine::Vector3(0.0f, radius, 0.0f);
    balloon.SetBelt(AddStrap(strapParent, knot, platform.transform().position(), looks.belt));
    return balloon;
}

}  // namespace game
