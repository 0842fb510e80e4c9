#pragma once
// A bare Bullet world holding copies of what a game's physics world needs at one moment: its
// static colliders, triggers, bodies and joints, sharing their shapes, with their poses,
// velocities, masses, filters and limits. Bodies that touch nothing (kinematic, without a solid
// shape) are left out, and so are joints to them. Stepping it gives the floor that the game's
// step is measured against.

#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

namespace bench {

class BareWorldCopy {
public:
    explicit BareWorldCopy(btDiscreteDynamicsWorld& source);
    ~BareWorldCopy();
    BareWorldCopy(const BareWorldCopy&) = delete;
    BareWorldCopy& operator=(const BareWorldCopy&) = delete;

    void Step(float seconds) { world_.stepSimulation(seconds, 0, seconds); }
    int objectCount() const { return world_.getNumCollisionObjects(); }
    int jointCount() const { return world_.getNumConstraints(); }
    // Bodies that Bullet moves and that are awake now.
    int awakeBodyCount() const;

private:
    // Layers both ways, and two objects of which neither moves nor is a trigger never pair.
    class Filter final : public btOverlapFilterCallback {
    public:
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    void CopyObject(const btCollisionObject& object);
    void CopyJoint(const btTypedConstraint& joint);
    btRigidBody* CopyOf(const btRigidBody& body) const;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    Filter filter_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::pair<const btCollisionObject*, btRigidBody*>> bodyCopies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
};

}  // namespace bench
