#include "game/castle/ArcherTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AimConstraint.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveShape.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/castle/ArcherLook.h"
#include "game/castle/ArcherSkeleton.h"
#include "game/castle/CharacterAttachedArrow.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/MaterialInfoSo.h"
#include "game/castle/RagDollManager.h"
#include "game/weapons/BowWeaponManager.h"
#include "game/weapons/DamageAble.h"

namespace game {
namespace {

constexpr float kAimHeight = 1.45f;  // of the 1.8 m figure: the shoulders
constexpr float kAimReach = 2.0f;    // metres from the pivot to the point the rig aims at

using engine::AddPrimitiveShape;

class ArcherBuilder {
public:
    ArcherBuilder(engine::GameObject& root, const ArcherModelInfo& model, CharacterType side,
                  const MaterialInfoSo& materials, const ArcherLook& look)
        : root_(root),
          model_(model),
          side_(side),
          materials_(materials),
          look_(look),
          scale_(model.height / ArcherSkeleton::kFigureHeight) {}

    void Build() {
        root_.tag = side_ == CharacterType::Enemy ? "Enemy" : "Player";
        root_.SetLayer(engine::Layers::NameToLayer("Character"));
        engine::GameObject& body = root_.CreateChild("model");
        body.transform().SetLocalScale(engine::Vector3(scale_));
        ArcherSkeleton skeleton(body);
        AddHead(skeleton.head());
        AddPrimitiveShape(skeleton.chest(), "tabard", engine::PrimitiveMesh::Box, SideMaterial(),
                          {0.0f, 0.15f, -0.1f}, {0.3f, 0.35f, 0.1f});
        BowWeaponManager& bow = AddBow(skeleton.chest());
        AddCharacter(skeleton, bow);
    }

private:
    const std::shared_ptr<engine::Material>& SideMaterial() const {
        return side_ == CharacterType::Enemy ? materials_.enemyMaterial : materials_.playerMaterial;
    }
    // The player shoots towards +x, the enemy towards -x.
    float Facing() const { return side_ == CharacterType::Enemy ? -1.0f : 1.0f; }

    void AddHead(engine::GameObject& head) {
        AddPrimitiveShape(head, "face", engine::PrimitiveMesh::Sphere, look_.skin,
                          {0.0f, 0.08f, 0.0f}, engine::Vector3(0.24f));
        if (model_.headgear == ArcherModelInfo::Headgear::Hood) {
            AddPrimitiveShape(head, "hood", engine::PrimitiveMesh::Cone, look_.headgear,
                              {0.0f, 0.2f, 0.02f}, {0.3f, 0.14f, 0.3f});
            return;
        }
        AddPrimitiveShape(head, "helmet", engine::PrimitiveMesh::Sphere, look_.headgear,
                          {0.0f, 0.13f, 0.0f}, {0.28f, 0.2f, 0.28f});
        AddPrimitiveShape(head, "brim", engine::PrimitiveMesh::Cylinder, look_.headgear,
                          {0.0f, 0.1f, 0.0f}, {0.36f, 0.01f, 0.36f});
    }

    BowWeaponManager& AddBow(engine::GameObject& chest) {
        engine::GameObject& aim = chest.CreateChild("aim");
        aim.transform().SetLocalPosition({0.0f, 0.15f, -0.3f});
        aimConstraint_ = &aim.AddComponent<engine::AimConstraint>();
        const float length = model_.bowLength / scale_;
        engine::GameObject& bowObject =
            AddPrimitiveShape(aim, "bow", engine::PrimitiveMesh::Box, nullptr, {0.0f, 0.0f, 0.25f},
                              {0.05f, length, 0.06f});
        AddPrimitiveShape(aim, "string", engine::PrimitiveMesh::Box, look_.wood, {0.0f, 0.0f, 0.1f},
                          {0.01f, length, 0.01f});
        engine::GameObject& nocked = aim.CreateChild("arrow");
        engine::GameObject& shaft =
            AddPrimitiveShape(nocked, "arrowMesh", engine::PrimitiveMesh::Cylinder, nullptr,
                              {0.0f, 0.0f, 0.3f}, {0.03f, 0.4f, 0.03f});
        shaft.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        engine::GameObject& bomb =
            AddPrimitiveShape(nocked, "bombMesh", engine::PrimitiveMesh::Sphere, look_.headgear,
                              {0.0f, 0.0f, 0.7f}, engine::Vector3(0.2f));
        engine::GameObject& hammer =
            AddPrimitiveShape(nocked, "hammerMesh", engine::PrimitiveMesh::Box, look_.headgear,
                              {0.0f, 0.0f, 0.7f}, {0.25f, 0.12f, 0.12f});
        bomb.SetActive(false);
        hammer.SetActive(false);
        BowWeaponManager& bow = aim.AddComponent<BowWeaponManager>();
        bow.SetParts(*bowObject.GetComponent<engine::MeshRenderer>(), materials_);
        bow.arrowParent = nocked.transform();
        bow.arrow = nocked;
        bow.arrowMesh = shaft;
        bow.arrowMeshRenderer = shaft.GetComponent<engine::MeshRenderer>();
        bow.bombMesh = bomb;
        bow.hammerMesh = hammer;
        return bow;
    }

    void AddCharacter(const ArcherSkeleton& skeleton, BowWeaponManager& bow) {
        engine::BoxCollider& hitBox = root_.AddComponent<engine::BoxCollider>();
        hitBox.SetCenter({0.0f, model_.height * 0.5f, 0.0f});
        hitBox.SetSize({0.6f * scale_, model_.height, 0.5f * scale_});
        DamageAble& health = root_.AddComponent<DamageAble>();
        health.damageAbleType = DamageAble::DamageAbleType::Character;
        health.healthInfo = model_.health;
        RagDollManager& ragDoll = root_.AddComponent<RagDollManager>();
        ragDoll.rigRoot = skeleton.hips();
        root_.AddComponent<CharacterAttachedArrow>();
        engine::Animator& animator = root_.AddComponent<engine::Animator>();
        animator.SetSwayBone("chest");
        engine::SkinnedMeshRenderer& skin =
            root_.AddComponent<engine::SkinnedMeshRenderer>(look_.cloth);
        skin.SetBones(skeleton.skin());

        CharacterBehavior& character = root_.AddComponent<CharacterBehavior>();
        character.characterType = side_;
        character.bowWeaponManager = bow;
        CharacterBehavior::Rig rig{};
        AddAimPivot(rig);
        rig.animator = &animator;
        rig.collider = &hitBox;
        rig.skinnedMeshRenderer = &skin;
        character.SetRig(rig, materials_);
        character.dummyParent = *rig.dummyParent;
    }

    // The pivot turns by -angle for the player and +angle for the enemy, as the bow reads it;
    // the space it turns in is mirrored in y so that a rising shot raises the aimed-at point
    // on both sides.
    void AddAimPivot(CharacterBehavior::Rig& rig) {
        const float height = kAimHeight * scale_;
        engine::GameObject& space = root_.CreateChild("aimSpace");
        space.transform().SetLocalPosition({0.0f, height, 0.0f});
        space.transform().SetLocalScale({1.0f, -1.0f, 1.0f});
        engine::GameObject& pivot = space.CreateChild("dummyParent");
        engine::GameObject& swing = pivot.CreateChild("dummyTarget");
        swing.transform().SetLocalPosition({Facing() * kAimReach, 0.0f, 0.0f});
        engine::GameObject& aimed = root_.CreateChild("target");
        aimed.transform().SetLocalPosition({Facing() * kAimReach, height, 0.0f});
        aimConstraint_->SetTarget(aimed.transform());
        rig.dummyParent = &pivot.transform();
        rig.dummyTarget = &swing.transform();
        rig.target = &aimed.transform();
    }

    engine::GameObject& root_;
    const ArcherModelInfo& model_;
    CharacterType side_;
    const MaterialInfoSo& materials_;
    const ArcherLook& look_;
    float scale_;
    engine::AimConstraint* aimConstraint_ = nullptr;
};

}  // namespace

std::unique_ptr<engine::Prefab> ArcherTemplate::Make(const ArcherModelInfo& model,
                                                     CharacterType side,
                                                     const MaterialInfoSo& materials,
                                                     const TeamLook* team) {
    auto look = std::make_shared<const ArcherLook>(model, team ? team->cloth : model.clothColor);
    const std::string name = model.name + (side == CharacterType::Enemy ? " (enemy)" : " (player)");
    return std::make_unique<engine::Prefab>(
        name, [model, side, &materials, look](engine::GameObject& root) {
            ArcherBuilder(root, model, side, materials, *look).Build();
        });
}

}  // namespace game
