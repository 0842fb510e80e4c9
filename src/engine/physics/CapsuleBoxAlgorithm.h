#pragma once
// Contacts of a capsule against a box, worked out directly where the capsule lies over one
// face of the box, and by Bullet's general convex algorithm (GJK) everywhere else. Internal to
// the physics folder.
//
// A capsule is a segment with a radius. When both ends of the segment lie over the same face
// (outside the box beyond it, or inside but nearer to it than to any other face), so does the
// whole segment, and its distance to the box changes linearly along it: the nearest point is
// the nearer end, and its sphere touches the face right under it. That one contact a step is
// what GJK finds too (the manifold keeps the earlier ones, so a capsule lying flat stands on
// both ends); two a step kept rag dolls trembling awake for longer. A capsule lying on the
// ground or on a flat top is this case; one across an edge or a corner goes to GJK, with the
// same manifold.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

class CapsuleBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    class CreateFunc final : public btCollisionAlgorithmCreateFunc {
    public:
        // `general` makes the algorithm for the pairs that are not the simple case.
        CreateFunc(btCollisionAlgorithmCreateFunc& general, bool capsuleSecond);
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;

    private:
        btCollisionAlgorithmCreateFunc& general_;
    };

    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1,
                        btCollisionAlgorithmCreateFunc& general, bool capsuleSecond);
    ~CapsuleBoxAlgorithm() override;
    CapsuleBoxAlgorithm(const CapsuleBoxAlgorithm&) = delete;
    CapsuleBoxAlgorithm& operator=(const CapsuleBoxAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& info,
                                   btManifoldResult* resultOut) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Adds the contact of the simple case to the result's manifold and says whether it was
    // one.
    static bool AddFaceContacts(const btCollisionObjectWrapper& capsuleSide,
                                const btCollisionObjectWrapper& boxSide, btManifoldResult& result);

private:
    void ProcessGenerally(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* resultOut);

    btCollisionAlgorithmCreateFunc& general_;
    btCollisionAlgorithm* generalAlgorithm_ = nullptr;
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
    bool capsuleSecond_ = false;
};

}  // namespace engine::physics_detail
