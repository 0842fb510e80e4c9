/*
 * Touches gathered in current_ during a step are sorted, stripped of duplicates and merged with
 * the last step's pairs_, which yields the events that are then handed to components. A step runs
 * BeginStep, AddTouch for each finding, Commit, then Deliver. Handlers can come back in through
 * Forget, so it marks pairs and events dead instead of erasing them, which keeps the indices in
 * use valid.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {
namespace {

std::uint64_t KeyOf(std::uint32_t low, std::uint32_t high) {
    // With the lower id in the upper half, ids 3 and 7 give 3 * 2^32 + 7 whichever side was found
    // first.
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

Vector3 PreStepVelocity(const ColliderRecord& record) {
    return record.body != nullptr ? ToEngine(record.body->preStepVelocity) : Vector3(0.0f);
}

}  // namespace

void ContactTracker::BeginStep() {
    // pairs_ stays, because Commit needs it for the comparison.
    current_.clear();
    nextOrder_ = 0;
}

void ContactTracker::AddTouch(ColliderRecord& first, ColliderRecord& second, const Vector3& point,
                              const Vector3& normalOnFirst) {
    // Bullet may report the two sides either way round. Ordering them by id gives the pair the
    // same key in every step, and the normal is flipped to match.
    const bool swapped = second.id < first.id;
    Pair pair;
    pair.a = swapped ? &second : &first;
    pair.b = swapped ? &first : &second;
    pair.key = KeyOf(pair.a->id, pair.b->id);
    pair.order = nextOrder_++;
    pair.point = point;
    pair.normalOnA = swapped ? -normalOnFirst : normalOnFirst;
    pair.velocityA = PreStepVelocity(*pair.a);
    pair.velocityB = PreStepVelocity(*pair.b);
    pair.trigger = first.isTrigger() || second.isTrigger();
    current_.push_back(pair);
}

void ContactTracker::Commit() {
    // A collider may have left since its touch was added, and no event may be queued for it.
    std::erase_if(current_, [](const Pair& pair) { return pair.dead; });
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    // Keep the first finding of each pair: a sweep's, when it saw the pair too.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());
    MergeWithLastStep();
    // The merge queued events with indices into current_. After the swap the same indices point
    // into pairs_, so these events must be delivered before another Commit replaces the list.
    std::swap(pairs_, current_);
    current_.clear();
    std::sort(events_.begin(), events_.end(),
              [](const Event& x, const Event& y) { return x.rank < y.rank; });
}

void ContactTracker::MergeWithLastStep() {
    std::size_t last = 0;
    std::size_t now = 0;
    const auto skipDead = [this, &last] {
        while (last < pairs_.size() && pairs_[last].dead) {
            ++last;
        }
    };
    // Both lists are sorted by key, so one pass is enough. For trigger pairs, last keys {2, 5}
    // against current {5, 9} give an exit for 2, a stay for 5 and an enter for 9.
    for (skipDead(); last < pairs_.size() || now < current_.size(); skipDead()) {
        const bool lastLeft = last < pairs_.size();
        const bool nowLeft = now < current_.size();
        if (lastLeft && (!nowLeft || pairs_[last].key < current_[now].key)) {
            if (pairs_[last].trigger) {
                QueueBothSides(Kind::TriggerExit, pairs_[last], kNoPair, 0);
            }
            ++last;
            continue;
        }
        Pair& found = current_[now];
        // Found pairs start at order 1, which leaves order 0 for exits so that they sort first.
        const std::uint32_t order = found.order + 1;
        if (lastLeft && pairs_[last].key == found.key && pairs_[last].trigger == found.trigger) {
            // Carried over because Forget reads these flags to decide whether a partner is owed an
            // exit. A continuing solid pair queues nothing.
            found.announced[0] = pairs_[last].announced[0];
            found.announced[1] = pairs_[last].announced[1];
            if (found.trigger) {
                QueueBothSides(Kind::TriggerStay, found, now, order);
            }
            ++last;
        } else {
            if (lastLeft && pairs_[last].key == found.key) {
                // Trigger became solid or the other way round: the old contact ends.
                if (pairs_[last].trigger) {
                    QueueBothSides(Kind::TriggerExit, pairs_[last], kNoPair, 0);
                }
                ++last;
            }
            QueueBothSides(found.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, found, now,
                           order);
        }
        ++now;
    }
}

void ContactTracker::QueueBothSides(Kind kind, const Pair& pair, std::size_t pairIndex,
                                    std::uint32_t order) {
    for (std::uint8_t side = 0; side < 2; ++side) {
        Event event;
        // The order fills the upper half and the sequence breaks ties, so side a is called before
        // side b of the same pair.
        event.rank = (static_cast<std::uint64_t>(order) << 32) | nextSequence_++;
        event.kind = kind;
        event.side = side;
        event.pairIndex = pairIndex;
        event.receiver = side == 0 ? &pair.a->collider : &pair.b->collider;
        event.other = side == 0 ? &pair.b->collider : &pair.a->collider;
        event.point = pair.point;
        event.normal = side == 0 ? pair.normalOnA : -pair.normalOnA;
        event.relativeVelocity =
            side == 0 ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
        events_.push_back(event);
    }
}

void ContactTracker::QueueExit(Collider& receiver, Collider& other, std::uint32_t order) {
    Event event;
    event.rank = (static_cast<std::uint64_t>(order) << 32) | nextSequence_++;
    // pairIndex stays kNoPair, since Forget has already marked the pair dead and DeliverEvent
    // would otherwise drop this exit.
    event.kind = Kind::TriggerExit;
    event.receiver = &receiver;
    event.other = &other;
    events_.push_back(event);
}

void ContactTracker::Deliver() {
    if (delivering_) {
        return;
    }
    delivering_ = true;
    // The size is read again on each pass, so exits that a handler causes through Forget are
    // delivered in this same loop.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (!events_[i].dead) {
            DeliverEvent(i);
        }
    }
    events_.clear();
    nextSequence_ = 0;
    delivering_ = false;
}

void ContactTracker::DeliverEvent(std::size_t index) {
    // Works on a copy, because a handler can make events_ grow and move its elements.
    const Event event = events_[index];
    if (event.pairIndex != kNoPair) {
        Pair& pair = pairs_[event.pairIndex];
        if (pair.dead) {
            return;
        }
        // Set before the handlers run: if one of them removes the other collider, Forget already
        // sees that this side is owed an exit.
        pair.announced[event.side] = true;
    }
    GameObject& target = event.receiver->gameObject();
    Rigidbody* body = event.receiver->attachedRigidbody();
    Notify(index, target);
    // A body on the collider's own object was reached by the first call and must not be told
    // twice.
    if (body != nullptr && &body->gameObject() != &target) {
        Notify(index, body->gameObject());
    }
}

void ContactTracker::Notify(std::size_t index, GameObject& target) {
    for (std::size_t c = 0; c < target.components().size(); ++c) {
        // Checked before each component, since the previous handler may have switched off the
        // target or made Forget kill this event.
        if (events_[index].dead || !target.activeInHierarchy() || target.isMarkedForDestroy()) {
            return;
        }
        Component& component = *target.components()[c];
        if (component.isActiveAndEnabled()) {
            Call(component, events_[index]);
        }
    }
}

void ContactTracker::Call(Component& component, const Event& event) {
    switch (event.kind) {
        case Kind::TriggerEnter:
            component.OnTriggerEnter(*event.other);
            break;
        case Kind::TriggerStay:
            component.OnTriggerStay(*event.other);
            break;
        case Kind::TriggerExit:
            component.OnTriggerExit(*event.other);
            break;
        case Kind::CollisionEnter: {
            Collision collision(*event.other, event.point, event.normal, event.relativeVelocity);
            component.OnCollisionEnter(collision);
            break;
        }
    }
}

void ContactTracker::Forget(const ColliderRecord& record) {
    const Collider* leaving = &record.collider;
    for (Event& event : events_) {
        // Calls to the leaving collider are dropped, but an exit that names it as the other side
        // stays, so the partner still learns that the contact ended.
        if (event.receiver == leaving ||
            (event.other == leaving && event.kind != Kind::TriggerExit)) {
            event.dead = true;
        }
    }
    for (Pair& pair : current_) {
        if (pair.a == &record || pair.b == &record) {
            pair.dead = true;
        }
    }
    for (Pair& pair : pairs_) {
        if (pair.dead || (pair.a != &record && pair.b != &record)) {
            continue;
        }
        pair.dead = true;
        // If the leaving collider is a, the partner is side 1, otherwise side 0; this matches the
        // indexing of announced.
        const int otherSide = pair.a == &record ? 1 : 0;
        ColliderRecord* partner = otherSide == 1 ? pair.b : pair.a;
        // A partner that was never told of the contact gets no exit.
        if (pair.trigger && pair.announced[otherSide]) {
            // The highest order places this exit after the calls for found pairs if a Commit sorts
            // the queue before delivery.
            QueueExit(partner->collider, record.collider, ~0u);
        }
    }
}

void ContactTracker::Clear() {
    // With pairs_ empty, a trigger pair found afterwards counts as new and gives an enter again.
    pairs_.clear();
    current_.clear();
    events_.clear();
}

}  // namespace engine::physics_detail
