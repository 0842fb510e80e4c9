/*
 * Finds capsule-box contacts. Each call picks out the capsule and the box, makes sure there is a
 * manifold, and tries the single face contact; if the segment's ends share no face, a general
 * algorithm, created on first need, takes over with the same manifold. Object order matters
 * throughout: the pair may arrive either way round, and normals and points must follow the order
 * stored in the manifold.
 */
#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <new>
#include <optional>
#include <utility>

namespace engine::physics_detail {
namespace {

struct Face {
    int axis = 0;
    btScalar side = 1;  // +1 or -1 along the axis
};

// Lies over the face: within its rectangle, and outside the box or inside it, but no deeper
// than the other faces are near.
bool Over(const btVector3& point, const Face& face, const btVector3& half) {
    // How far the point lies below the face; negative when it is outside beyond it.
    const btScalar depth = half[face.axis] - face.side * point[face.axis];
    // At or past the middle of the box, the opposite face is at least as near.
    if (depth >= half[face.axis]) {
        return false;
    }
    for (int other = 0; other < 3; ++other) {
        if (other == face.axis) {
            continue;
        }
        const btScalar room = half[other] - btFabs(point[other]);
        // Distance to the nearer of the two side faces. In a box of half size 1, the point (0.5,
        // 0.9, 0) is 0.1 below the top with 0.5 of room along x, so it lies over the top and not
        // over the x face.
        if (room < 0 || depth > room) {
            return false;
        }
    }
    return true;
}

// The face both ends (in the box's frame) lie over, if there is one. The set of points over a
// face is convex, so then the whole segment lies over it.
std::optional<Face> FaceUnder(const btVector3& first, const btVector3& second,
                              const btVector3& half) {
    for (int axis = 0; axis < 3; ++axis) {
        // The sum's sign gives the side the segment's middle is on; if both ends lie over a face
        // of this axis, it is that one.
        const Face face{axis, first[axis] + second[axis] >= 0 ? btScalar(1) : btScalar(-1)};
        if (Over(first, face, half) && Over(second, face, half)) {
            return face;
        }
    }
    return std::nullopt;
}

}  // namespace

CapsuleBoxAlgorithm::CreateFunc::CreateFunc(btCollisionAlgorithmCreateFunc& general,
                                            bool capsuleSecond)
    : general_(general) {
    m_swapped = capsuleSecond;
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The memory comes from the dispatcher, which also takes it back, hence the placement new.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info, body0, body1, general_, m_swapped);
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1,
                                         btCollisionAlgorithmCreateFunc& general,
                                         bool capsuleSecond)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      general_(general),
      manifold_(info.m_manifold),
      capsuleSecond_(capsuleSecond) {}

// The general algorithm goes first, as it uses the manifold. Its destructor is called by hand
// because its memory belongs to the dispatcher. A manifold passed in by the creator is not
// released here.
CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (generalAlgorithm_ != nullptr) {
        generalAlgorithm_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(generalAlgorithm_);
    }
    if (ownManifold_ && manifold_ != nullptr) {
        m_dispatcher->releaseManifold(manifold_);
    }
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info,
                                           btManifoldResult* resultOut) {
    const btCollisionObjectWrapper* capsule = capsuleSecond_ ? body1 : body0;
    const btCollisionObjectWrapper* box = capsuleSecond_ ? body0 : body1;
    if (manifold_ == nullptr) {
        manifold_ =
            m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
        ownManifold_ = true;
    }
    resultOut->setPersistentManifold(manifold_);
    if (!AddFaceContacts(*capsule, *box, *resultOut)) {
        ProcessGenerally(body0, body1, info, resultOut);
    }
    // A borrowed manifold is left for its owner to refresh.
    if (ownManifold_) {
        resultOut->refreshContactPoints();
    }
}

// Works in the box's frame, where a face is a plane of constant coordinate, and turns only the
// result into world space.
bool CapsuleBoxAlgorithm::AddFaceContacts(const btCollisionObjectWrapper& capsuleSide,
                                          const btCollisionObjectWrapper& boxSide,
                                          btManifoldResult& result) {
    const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleSide.getCollisionShape());
    const auto& box = *static_cast<const btBoxShape*>(boxSide.getCollisionShape());
    const btTransform& boxPose = boxSide.getWorldTransform();
    // From the capsule's centre to one end of its segment, without the round cap.
    btVector3 along(0, 0, 0);
    along[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btTransform inBox = boxPose.inverseTimes(capsuleSide.getWorldTransform());
    const btVector3 ends[2] = {inBox(along), inBox(-along)};
    const btVector3 half = box.getHalfExtentsWithMargin();
    const std::optional<Face> face = FaceUnder(ends[0], ends[1], half);
    if (!face) {
        return false;
    }
    btVector3 normal(0, 0, 0);
    normal[face->axis] = face->side;
    const btVector3 worldNormal = boxPose.getBasis() * normal;
    // The manifold's second object takes the normal and the point (Bullet's convention).
    const bool boxSecond =
        result.getPersistentManifold()->getBody1() == boxSide.getCollisionObject();
    // The end lower over the face; on a tie, as for a capsule lying flat, the first.
    const btVector3& end =
        face->side * ends[0][face->axis] <= face->side * ends[1][face->axis] ? ends[0] : ends[1];
    btVector3 onFace = end;
    onFace[face->axis] = face->side * half[face->axis];
    // Gap between the capsule's surface and the face, negative when they overlap: an end at 1.4
    // over a half size of 1 with radius 0.5 gives -0.1.
    const btScalar distance = face->side * end[face->axis] - half[face->axis] - capsule.getRadius();
    const btVector3 onBox = boxPose(onFace);
    if (boxSecond) {
        result.addContactPoint(worldNormal, onBox, distance);
    } else {
        // With the capsule second, the normal points the other way and the point moves from the
        // face to the capsule's surface.
        result.addContactPoint(-worldNormal, onBox + worldNormal * distance, distance);
    }
    return true;
}

void CapsuleBoxAlgorithm::ProcessGenerally(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info,
                                           btManifoldResult* resultOut) {
    // It shares the manifold, so contacts carry over between the two ways, and reports them as
    // the manifold orders its objects.
    if (manifold_->getBody0() != body0->getCollisionObject()) {
        // The same order serves for creating the algorithm and for every later call, whichever way
        // round the pair arrives.
        std::swap(body0, body1);
    }
    if (generalAlgorithm_ == nullptr) {
        btCollisionAlgorithmConstructionInfo construction(m_dispatcher, 0);
        construction.m_manifold = manifold_;
        generalAlgorithm_ = general_.CreateCollisionAlgorithm(construction, body0, body1);
    }
    generalAlgorithm_->processCollision(body0, body1, info, resultOut);
}

btScalar CapsuleBoxAlgorithm::calculateTimeOfImpact(btCollisionObject* /*body0*/,
                                                    btCollisionObject* /*body1*/,
                                                    const btDispatcherInfo& /*info*/,
                                                    btManifoldResult* /*resultOut*/) {
    // The full step: no earlier time of impact is worked out for this pair.
    return btScalar(1);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    // Only its own manifold is listed; a borrowed one is for its owner to report.
    if (manifold_ != nullptr && ownManifold_) {
        manifolds.push_back(manifold_);
    }
}

}  // namespace engine::physics_detail
