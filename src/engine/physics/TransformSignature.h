#pragma once
// Cheap fingerprints of a transform chain, to spot moves made by game code between steps
// without comparing poses: every local change grows a transform's change count, and the
// parent links are folded in too. Internal to the physics folder.

namespace engine {
class Transform;
}

namespace engine::physics_detail {

struct ChainSignature {
    unsigned pose = 0;     // change counts and parents from the start up to the stop
    unsigned parents = 0;  // the parent links alone, up to the root
};

// From `from` up to, but not including, `stop` (null: the whole chain) for the pose part.
ChainSignature SignatureOf(const Transform& from, const Transform* stop = nullptr);

// Number of ancestors.
int DepthOf(const Transform& transform);

}  // namespace engine::physics_detail
