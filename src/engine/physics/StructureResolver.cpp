#include "engine/physics/StructureResolver.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/ComponentLink.h"
#include "engine/physics/TransformVersion.h"
#include "engine/physics/WorldState.h"

namespace engine::physics_detail {
namespace {

// Stable, in place and without a buffer (std::stable_sort allocates one): the list is sorted
// but for the bodies just built, so this is about one pass.
void SortByDepth(std::vector<BodyRecord*>& bodies) {
    for (std::size_t i = 1; i < bodies.size(); ++i) {
        BodyRecord* moving = bodies[i];
        std::size_t slot = i;
        for (; slot > 0 && bodies[slot - 1]->depth > moving->depth; --slot) {
            bodies[slot] = bodies[slot - 1];
        }
        bodies[slot] = moving;
    }
}

}  // namespace

void StructureResolver::Run() {
    // Placing can dirty the structure again only through shapes; a few rounds settle it.
    for (int round = 0; round < 4 && state_.structureDirty; ++round) {
        state_.structureDirty = false;
        for (const auto& record : state_.colliders) {
            PlaceCollider(*record);
        }
        for (const auto& body : state_.bodies) {
            if (body->compoundDirty || !body->inWorld) {
                RebuildBody(*body);
            }
        }
    }
    FormJoints();
    state_.contacts.Deliver();
}

BodyRecord* StructureResolver::BodyFor(const ColliderRecord& record) const {
    for (const Transform* node = &record.collider.transform(); node != nullptr;
         node = node->parent()) {
        // The object's own lookup answers at once for the usual one body or none; only an
        // object whose first body is out of the world needs its components looked through.
        const GameObject& object = node->gameObject();
        const auto* first = object.GetComponent<Rigidbody>();
        if (first == nullptr) {
            continue;
        }
        if (BodyRecord* found = ComponentLink::Record(*first)) {
            return found;
        }
        for (const auto& component : object.components()) {
            const auto* body = dynamic_cast<const Rigidbody*>(component.get());
            BodyRecord* found = body != nullptr ? ComponentLink::Record(*body) : nullptr;
            if (found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

void StructureResolver::PlaceCollider(ColliderRecord& record) {
    BodyRecord* body = BodyFor(record);
    const ColliderRole role =
        record.collider.isTrigger()
            ? ColliderRole::Trigger
            : (body != nullptr ? ColliderRole::BodyPart : ColliderRole::Static);
    if (record.role == role && record.body == body && !record.shapeDirty) {
        return;
    }
    const bool wasTrigger = record.role == ColliderRole::Trigger;
    if (record.role != ColliderRole::Unplaced && wasTrigger != (role == ColliderRole::Trigger)) {
        state_.contacts.Forget(record);
    }
    Unplace(record);
    record.BuildShape();
    record.role = role;
    record.body = role == ColliderRole::Static ? nullptr : body;
    const Transform& transform = record.collider.transform();
    record.poseVersion = PoseVersionOf(
        transform, role == ColliderRole::BodyPart ? &body->component.transform() : nullptr);
    record.hierarchyVersion = transform.hierarchyVersion();
    record.sweepVersion = transform.poseVersion();
    if (role == ColliderRole::BodyPart) {
        body->AddPart(record);
    } else {
        state_.InsertObject(record);
    }
}

void StructureResolver::Unplace(ColliderRecord& record) {
    if (record.role == ColliderRole::BodyPart) {
        state_.DetachPart(record);
    } else {
        state_.ExtractObject(record);
    }
}

void StructureResolver::RebuildBody(BodyRecord& body) {
    state_.BreakJointsOf(body);
    state_.ExtractBody(body);
    body.RebuildShape();
    state_.InsertBody(body);
    state_.jointsDirty = true;  // joints waiting for this body may form now
    body.depth = DepthOf(body.component.transform());
    body.poseVersion = body.component.transform().poseVersion();
    body.hierarchyVersion = body.component.transform().hierarchyVersion();
    SortByDepth(state_.bodiesByDepth);
}

void StructureResolver::FormJoints() {
    if (!state_.jointsDirty) {
        return;
    }
    state_.jointsDirty = false;
    for (const auto& joint : state_.joints) {
        joint->TryForm(state_.bullet);
    }
}

}  // namespace engine::physics_detail
