/*
 * Walks from a transform to the root and folds what it meets into two hashes, so that a later walk
 * can be compared with an earlier one. Differing hashes prove a change; equal ones only make it
 * very unlikely.
 */
#include "engine/physics/TransformSignature.h"

#include <cstdint>

#include "engine/core/Transform.h"

namespace engine::physics_detail {
namespace {

constexpr unsigned kPrime = 16777619u;

unsigned Mix(unsigned hash, std::uintptr_t value) {
    hash = (hash ^ static_cast<unsigned>(value)) * kPrime;
    // Folds in the upper half of a 64-bit value. Two shifts by 16 stay defined where uintptr_t has
    // 32 bits; one shift by 32 would not.
    return (hash ^ static_cast<unsigned>(value >> 16 >> 16)) * kPrime;
}

}  // namespace

ChainSignature SignatureOf(const Transform& from, const Transform* stop) {
    ChainSignature signature{2166136261u, 2166136261u};
    bool inPosePart = true;
    for (const Transform* node = &from; node != nullptr; node = node->parent()) {
        // The stop's own changes are left out of the pose hash, but its parent link still counts
        // in `parents`.
        if (node == stop) {
            inPosePart = false;
        }
        const auto parent = reinterpret_cast<std::uintptr_t>(node->parent());
        if (inPosePart) {
            signature.pose = Mix(Mix(signature.pose, node->changeCount()), parent);
        }
        signature.parents = Mix(signature.parents, parent);
    }
    return signature;
}

int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* node = transform.parent(); node != nullptr; node = node->parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace engine::physics_detail
