/*
 * Turns an archer model, a side and a set of materials into a prefab whose function assembles the
 * whole archer on a given root. The builder scales a model object, grows the skeleton in it,
 * dresses it, hangs the bow on the chest and puts the game components on the root. The steps lean
 * on each other: outfit and bow need the bones, and the aim pivot needs the constraint that AddBow
 * leaves in aimConstraint_. What hangs under the model is sized for the 1.8 m figure, what hangs
 * on the root in final metres.
 */
#include "game/castle/ArcherTemplate.h"

#include <array>
#include <cstddef>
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
#include "game/castle/ArcherOutfit.h"
#include "game/castle/ArcherSkeleton.h"
#include "game/castle/CharacterAttachedArrow.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/MaterialInfoSo.h"
#include "game/castle/RagDollManager.h"
#include "game/weapons/BowBend.h"
#include "game/weapons/BowWeaponManager.h"
#include "game/weapons/DamageAble.h"
#include "game/weapons/NockedArrow.h"

namespace game {
namespace {

constexpr float kAimHeight = 1.45f;  // of the 1.8 m figure: the shoulders
constexpr float kAimReach = 2.0f;    // metres from the pivot to the point the rig aims at
// The nocked arrow along the aim, in the bow's space; its middle is the launch point.
constexpr float kNockZ = -0.1f;
constexpr float kArrowLength = 0.8f;

using engine::AddPrimitiveShape;

// Holds references to its inputs, so it serves for one Build while they live. scale_ is the
// model's height over the figure's: 2.7 m gives 1.5.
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
        // Scaled before the skeleton is built, so the joints capture their rest layout at the
        // archer's final size. The scale sits on this child and not on the root, which is why
        // sizes on the root are multiplied by scale_ by hand.
        body.transform().SetLocalScale(engine::Vector3(scale_));
        ArcherSkeleton skeleton(body);
        const ArcherOutfit outfit(model_, look_, SideMaterial());
        outfit.DressHead(skeleton.head());
        AddPrimitiveShape(skeleton.chest(), "tabard", engine::PrimitiveMesh::Box, SideMaterial(),
                          {0.0f, 0.15f, -0.1f}, {0.3f, 0.35f, 0.1f});
        outfit.DressBack(skeleton.chest());
        BowWeaponManager& bow = AddBow(skeleton.chest());
        AddCharacter(skeleton, bow);
    }

private:
    const std::shared_ptr<engine::Material>& SideMaterial() const {
        return side_ == CharacterType::Enemy ? materials_.enemyMaterial : materials_.playerMaterial;
    }
    // The player shoots towards +x, the enemy towards -x.
    float Facing() const { return side_ == CharacterType::Enemy ? -1.0f : 1.0f; }

    // The bow stands in the aim's space, +z towards the target: a grip, two limbs of a few
    // pieces that BowBend curves, and a string in two halves from the tips to the nock.
    BowWeaponManager& AddBow(engine::GameObject& chest) {
        engine::GameObject& aim = chest.CreateChild("aim");
        aim.transform().SetLocalPosition({0.0f, 0.15f, -0.3f});
        aimConstraint_ = &aim.AddComponent<engine::AimConstraint>();
        BowBend::Measures measures;
        // bowLength is in final metres but the bow hangs under the scaled model, so dividing by
        // scale_ cancels the scale: at scale 1.5 a 1.5 m bow is 1.0 long here. The grip is taken
        // off and the rest split between two limbs, so the divided length must stay above the
        // grip's.
        measures.limbLength = (model_.bowLength / scale_ - measures.gripLength) * 0.5f;
        measures.nockZ = kNockZ;
        engine::GameObject& bowObject = aim.CreateChild("bow");
        engine::GameObject& grip =
            AddPrimitiveShape(bowObject, "grip", engine::PrimitiveMesh::Box, nullptr,
                              engine::Vector3(0.0f), {0.05f, measures.gripLength, 0.06f});
        BowBend::Parts parts{};
        parts.bow = &bowObject.transform();
        parts.upperLimb = AddLimb(bowObject, "upperLimb", measures);
        parts.lowerLimb = AddLimb(bowObject, "lowerLimb", measures);
        parts.upperString = &AddString(bowObject, "upperString");
        parts.lowerString = &AddString(bowObject, "lowerString");
        engine::GameObject& nocked = aim.CreateChild("arrow");
        // The centre is -0.1 + 0.4 = 0.3, so the shaft runs from the nock at -0.1, where the
        // string is drawn to as well, to a tip at 0.7, the spot where bomb and hammer sit. The
        // quarter turn below lays the cylinder's y axis along z.
        engine::GameObject& shaft = AddPrimitiveShape(
            nocked, "arrowMesh", engine::PrimitiveMesh::Cylinder, nullptr,
            {0.0f, 0.0f, kNockZ + kArrowLength * 0.5f}, {0.03f, kArrowLength * 0.5f, 0.03f});
        shaft.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        engine::GameObject& bomb =
            AddPrimitiveShape(nocked, "bombMesh", engine::PrimitiveMesh::Sphere, look_.headgear,
                              {0.0f, 0.0f, 0.7f}, engine::Vector3(0.2f));
        engine::GameObject& hammer =
            AddPrimitiveShape(nocked, "hammerMesh", engine::PrimitiveMesh::Box, look_.headgear,
                              {0.0f, 0.0f, 0.7f}, {0.25f, 0.12f, 0.12f});
        // Both heads start switched off, so a new archer shows the bare arrow.
        bomb.SetActive(false);
        hammer.SetActive(false);
        BowWeaponManager& bow = aim.AddComponent<BowWeaponManager>();
        bow.SetParts(*grip.GetComponent<engine::MeshRenderer>(), materials_);
        bow.arrowParent = nocked.transform();
        bow.arrow = nocked;
        bow.arrowMesh = shaft;
        bow.arrowMeshRenderer = shaft.GetComponent<engine::MeshRenderer>();
        bow.bombMesh = bomb;
        bow.hammerMesh = hammer;
        BowBend& bend = aim.AddComponent<BowBend>();
        bend.SetParts(measures, parts);
        nocked.AddComponent<NockedArrow>().bowBend = bend;
        return bow;
    }

    // Grip end first, each piece narrower towards the tip; BowBend places them. Boxes: at a
    // bow's size on screen they read as round, for a third of a cylinder's triangles.
    std::array<engine::Transform*, BowBend::kLimbSegments> AddLimb(
        engine::GameObject& bow, const char* name, const BowBend::Measures& measures) {
        std::array<engine::Transform*, BowBend::kLimbSegments> pieces{};
        const float segment = measures.limbLength / BowBend::kLimbSegments;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Widths run 0.045, 0.037, 0.029 and so on. This step allows six pieces at most: the
            // sixth is 0.005 wide and a seventh would be negative, so a higher kLimbSegments needs
            // a smaller step.
            const float width = 0.045f - 0.008f * static_cast<float>(i);
            pieces[i] = &AddPrimitiveShape(bow, name, engine::PrimitiveMesh::Box, SideMaterial(),
                                           engine::Vector3(0.0f), {width, segment, width})
                             .transform();
        }
        return pieces;
    }

    engine::Transform& AddString(engine::GameObject& bow, const char* name) {
        return AddPrimitiveShape(bow, name, engine::PrimitiveMesh::Box, look_.wood,
                                 engine::Vector3(0.0f), {0.012f, 1.0f, 0.012f})
            .transform();
    }

    void AddCharacter(const ArcherSkeleton& skeleton, BowWeaponManager& bow) {
        engine::BoxCollider& hitBox = root_.AddComponent<engine::BoxCollider>();
        // Height comes straight from the model, and only width and depth are scaled: a 2.7 m
        // archer gets a box of 0.9 by 2.7 by 0.75, raised by half its height so that it stands on
        // the root's origin.
        hitBox.SetCenter({0.0f, model_.height * 0.5f, 0.0f});
        hitBox.SetSize({0.6f * scale_, model_.height, 0.5f * scale_});
        DamageAble& health = root_.AddComponent<DamageAble>();
        health.damageAbleType = DamageAble::DamageAbleType::Character;
        health.healthInfo = model_.health;
        RagDollManager& ragDoll = root_.AddComponent<RagDollManager>();
        ragDoll.rigRoot = skeleton.hips();
        root_.AddComponent<CharacterAttachedArrow>();
        engine::Animator& animator = root_.AddComponent<engine::Animator>();
        // Must match the name ArcherSkeleton gives the chest bone.
        animator.SetSwayBone("chest");
        engine::SkinnedMeshRenderer& skin =
            root_.AddComponent<engine::SkinnedMeshRenderer>(look_.cloth);
        skin.SetBones(skeleton.skin());

        CharacterBehavior& character = root_.AddComponent<CharacterBehavior>();
        character.characterType = side_;
        character.bowWeaponManager = bow;
        CharacterBehavior::Rig rig{};
        // Fills dummyParent, dummyTarget and target, which are used below, so it has to run before
        // SetRig.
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
        // For a 30 degree shot the player's pivot turns by -30 and carries (2, 0) to (1.73, -1);
        // the mirror makes that +1, a metre above the pivot. The enemy's turns by +30 and carries
        // (-2, 0) to (-1.73, -1), which the mirror raises just the same.
        swing.transform().SetLocalPosition({Facing() * kAimReach, 0.0f, 0.0f});
        engine::GameObject& aimed = root_.CreateChild("target");
        // Starts where dummyTarget stands at rest, but as a child of the root it is outside the
        // mirrored space and does not turn with the pivot. The aim constraint follows this object,
        // so turning the pivot alone leaves the bow where it was.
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
    // The function owns a copy of the model and a share of the look, so the caller's model and
    // team look may go once Make returns; `materials` is held by reference. The look is made once
    // and shared by the archers built from this template.
    return std::make_unique<engine::Prefab>(
        name, [model, side, &materials, look](engine::GameObject& root) {
            ArcherBuilder(root, model, side, materials, *look).Build();
        });
}

}  // namespace game
