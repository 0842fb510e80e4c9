#pragma once
// A scene host with a physics world, stepped one fixed step (0.02 s) per frame, and helpers
// that build the objects the physics tests need.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/SceneFixture.h"

namespace physics_testing {

// What a ContactProbe heard, kept by the fixture so that it outlives a destroyed object.
struct ContactLog {
    std::vector<std::string> calls;
    std::vector<long> frames;
    engine::GameObject* object = nullptr;  // where the probe sits; do not use once destroyed
    std::function<void(engine::Component&, engine::Collider&)> onEnter;
    std::function<void(engine::Component&, engine::Collision&)> onCollision;

    long FrameOf(const std::string& call) const {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i] == call) {
                return frames[i];
            }
        }
        return -1;
    }
};

// Writes every contact call it gets as "enter:<other>", "stay:<other>", "exit:<other>" or
// "collide:<other>", with the frame it came in.
class ContactProbe : public engine::Component {
public:
    explicit ContactProbe(ContactLog& log) : log_(&log) {}

    void OnTriggerEnter(engine::Collider& other) override {
        Note("enter", other);
        if (log_->onEnter) {
            log_->onEnter(*this, other);
        }
    }
    void OnTriggerStay(engine::Collider& other) override { Note("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(engine::Collision& collision) override {
        Note("collide", collision.collider());
        if (log_->onCollision) {
            log_->onCollision(*this, collision);
        }
    }

private:
    void Note(const char* what, const engine::Collider& other) {
        log_->calls.push_back(std::string(what) + ":" + other.gameObject().name);
        log_->frames.push_back(engine::Time::frameCount());
    }

    ContactLog* log_;
};

class PhysicsFixture : public testing_support::SceneFixture {
protected:
    PhysicsFixture() {
        engine::Layers::Reset();
        engine::LayerCollisionMatrix::Reset();
    }
    ~PhysicsFixture() override {
        engine::Layers::Reset();
        engine::LayerCollisionMatrix::Reset();
    }

    engine::GameObject& Make(const std::string& name, const engine::Vector3& position,
                             engine::Transform* parent = nullptr) {
        engine::GameObject& object = host.CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }

    engine::BoxCollider& AddBox(engine::GameObject& object, const engine::Vector3& size,
                                bool trigger = false) {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }

    engine::Rigidbody& AddBody(engine::GameObject& object, bool gravity = true,
                               bool kinematic = false) {
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(gravity);
        body.SetKinematic(kinematic);
        return body;
    }

    ContactLog& AddProbe(engine::GameObject& object) {
        ContactLog& log = logs_.emplace_back();
        log.object = &object;
        object.AddComponent<ContactProbe>(log);
        return log;
    }

    std::deque<ContactLog> logs_;  // outlives the world, which makes every contact call
    // Declared after the host, so it goes first, as a game's world would.
    engine::PhysicsWorld world{host};
};

}  // namespace physics_testing
