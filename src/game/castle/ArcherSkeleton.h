#pragma once
// The rag doll of an archer: eleven bones (hips, chest, head, upper and lower arms and legs),
// each with a collider and a kinematic body, the limbs held by cone-twist joints. Built for
// a figure 1.8 m tall under an object that scales it to the model's height. Colliders, bodies
// and joints are built switched off, and so out of the physics world, for RagDollManager.

#include <vector>

#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ArcherSkeleton {
public:
    static constexpr float kFigureHeight = 1.8f;

    // Builds the bones below `model`; `hips` is the rig root.
    explicit ArcherSkeleton(engine::GameObject& model);

    engine::GameObject& hips() const { return *hips_; }
    engine::GameObject& chest() const { return *chest_; }
    engine::GameObject& head() const { return *head_; }
    // Every bone with the radius its limb is drawn with.
    const std::vector<engine::SkinBone>& skin() const { return skin_; }

private:
    engine::GameObject& AddBone(engine::GameObject* parent, const char* name,
                                engine::Vector3 localPosition, float drawRadius);
    void AddLimbBody(engine::GameObject& bone, float length, float radius);
    void AddArm(const char* side, float x);
    void AddLeg(const char* side, float x);
    void Join(engine::GameObject& bone, engine::GameObject& parent, engine::Vector3 axis);

    engine::GameObject* model_;
    engine::GameObject* hips_ = nullptr;
    engine::GameObject* chest_ = nullptr;
    engine::GameObject* head_ = nullptr;
    std::vector<engine::SkinBone> skin_;
};

}  // namespace game
