/*
 * Builds the prefab that pooled projectiles are made from. Make wraps a build function in the
 * prefab, and that function fills a root object with the shapes, a trail, a body and the game
 * components. Each object carries the arrow, bomb and hammer shapes together and starts with only
 * the arrow switched on; NormalArrow is handed the parts, so they have to be made before it.
 */
#include "game/weapons/ArrowPoolTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveShape.h"
#include "engine/render/TrailRenderer.h"
#include "game/castle/MaterialInfoSo.h"
#include "game/services/UniversalPoolAble.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/NormalArrow.h"
#include "game/weapons/ProjectileSettings.h"

namespace game {
namespace {

using engine::AddPrimitiveShape;

// The arrow points along +z: the shaft behind the origin, the head at the tip.
engine::MeshRenderer& AddArrowMesh(engine::GameObject& root, const MaterialInfoSo& materials) {
    engine::GameObject& shaft =
        AddPrimitiveShape(root, "arrowMesh", engine::PrimitiveMesh::Cylinder,
                          materials.playerMaterial, {0.0f, 0.0f, -0.35f}, {0.04f, 0.4f, 0.04f});
    // The cylinder's long axis is y; a quarter turn about x lays it along +z.
    shaft.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // The head is the shaft's child and takes on its scale: width 2.5 * 0.04 = 0.1, length 0.4 *
    // 0.4 = 0.16, set 0.6 * 0.4 = 0.24 ahead of the shaft's centre. Changing the shaft's scale
    // changes the head too.
    AddPrimitiveShape(shaft, "head", engine::PrimitiveMesh::Cone, materials.deathMaterial,
                      {0.0f, 0.6f, 0.0f}, {2.5f, 0.4f, 2.5f});
    return *shaft.GetComponent<engine::MeshRenderer>();
}

engine::GameObject& AddTrail(engine::GameObject& root, const MaterialInfoSo& materials) {
    engine::GameObject& trail = root.CreateChild("weaponTrail");
    trail.transform().SetLocalPosition({0.0f, 0.0f, -0.7f});
    engine::TrailRenderer& renderer = trail.AddComponent<engine::TrailRenderer>();
    renderer.time = 0.3f;
    renderer.width = 0.08f;
    renderer.SetSharedMaterial(materials.playerMaterial);
    trail.SetActive(false);
    return trail;
}

void AddBody(engine::GameObject& root) {
    engine::Rigidbody& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(0.1f);
    body.SetKinematic(true);  // still until launched
    engine::BoxCollider& trigger = root.AddComponent<engine::BoxCollider>();
    trigger.SetTrigger(true);
    // With the centre below, the box spans z from -0.7 to 0.1, so it reaches back to where the
    // trail sits.
    trigger.SetSize({0.1f, 0.1f, 0.8f});
    trigger.SetCenter({0.0f, 0.0f, -0.3f});
}

}  // namespace

std::unique_ptr<engine::Prefab> ArrowPoolTemplate::Make(const MaterialInfoSo& materials,
                                                        const ArrowAnimationSo& shake,
                                                        const DamageSo& damageSo,
                                                        const ProjectileSettings& settings) {
    // Pointers, because capturing the reference parameters with [=] would copy the assets
    // themselves. The build function reads through them, so all four assets must outlive the
    // prefab.
    const MaterialInfoSo* sides = &materials;
    const ArrowAnimationSo* impact = &shake;
    const DamageSo* radii = &damageSo;
    const ProjectileSettings* timing = &settings;
    return std::make_unique<engine::Prefab>(kName, [=](engine::GameObject& root) {
        const MaterialInfoSo& materials = *sides;
        root.tag = "arrow";
        root.SetLayer(engine::Layers::NameToLayer("Projectile"));
        engine::MeshRenderer& mesh = AddArrowMesh(root, materials);
        engine::GameObject& bomb =
            AddPrimitiveShape(root, "bomb", engine::PrimitiveMesh::Sphere, materials.deathMaterial,
                              {0.0f, 0.0f, 0.0f}, engine::Vector3(0.35f));
        engine::GameObject& hammer =
            AddPrimitiveShape(root, "hammer", engine::PrimitiveMesh::Box, materials.deathMaterial,
                              {0.0f, 0.0f, 0.0f}, {0.45f, 0.2f, 0.2f});
        bomb.SetActive(false);
        hammer.SetActive(false);
        engine::GameObject& trail = AddTrail(root, materials);
        AddBody(root);
        NormalArrow& arrow = root.AddComponent<NormalArrow>();
        arrow.SetParts(mesh, trail, materials, *timing);
        // Needs AddBody to have run, or there is no Rigidbody to find.
        arrow.arrowRb = root.GetComponent<engine::Rigidbody>();
        arrow.bomb = bomb;
        arrow.hammer = hammer;
        arrow.arrowAnimationSo = impact;
        DamageDealer& dealer = root.AddComponent<DamageDealer>();
        dealer.damageSo = radii;
        // The same kName as the prefab's, so the pooled object and its prefab go by one name.
        root.AddComponent<UniversalPoolAble>().objectName = kName;
    });
}

}  // namespace game
