#include "game/castle/ArcherOutfit.h"

#include "engine/core/GameObject.h"
#include "engine/render/PrimitiveShape.h"

namespace game {

using engine::AddPrimitiveShape;

ArcherOutfit::ArcherOutfit(const ArcherModelInfo& model, const ArcherLook& look,
                           std::shared_ptr<engine::Material> side)
    : model_(model), look_(look), side_(std::move(side)) {}

void ArcherOutfit::DressHead(engine::GameObject& head) const {
    AddPrimitiveShape(head, "face", engine::PrimitiveMesh::Sphere, look_.skin, {0.0f, 0.08f, 0.0f},
                      engine::Vector3(0.24f));
    switch (model_.headgear) {
        case ArcherModelInfo::Headgear::Hood:
            AddHood(head);
            return;
        case ArcherModelInfo::Headgear::Hat:
            AddHat(head);
            return;
        case ArcherModelInfo::Headgear::Helmet:
        case ArcherModelInfo::Headgear::CrestedHelmet:
            AddHelmet(head);
            return;
    }
}

// A pointed hood falling over the back of the head.
void ArcherOutfit::AddHood(engine::GameObject& head) const {
    AddPrimitiveShape(head, "hood", engine::PrimitiveMesh::Cone, look_.headgear,
                      {0.0f, 0.2f, 0.02f}, {0.3f, 0.14f, 0.3f});
    AddPrimitiveShape(head, "hoodDrape", engine::PrimitiveMesh::Sphere, look_.headgear,
                      {0.0f, 0.07f, 0.06f}, {0.27f, 0.24f, 0.22f});
}

// A low crown on a brim far wider than the head, a feather in the side's colour.
void ArcherOutfit::AddHat(engine::GameObject& head) const {
    AddPrimitiveShape(head, "hatBrim", engine::PrimitiveMesh::Cylinder, look_.headgear,
                      {0.0f, 0.16f, 0.0f}, {0.56f, 0.012f, 0.56f});
    AddPrimitiveShape(head, "hatCrown", engine::PrimitiveMesh::Cylinder, look_.headgear,
                      {0.0f, 0.22f, 0.0f}, {0.25f, 0.06f, 0.25f});
    engine::GameObject& feather =
        AddPrimitiveShape(head, "hatFeather", engine::PrimitiveMesh::Sphere, side_,
                          {0.1f, 0.3f, 0.04f}, {0.05f, 0.26f, 0.08f});
    feather.transform().SetLocalEulerAngles({0.0f, 0.0f, -35.0f});
}

// A round helmet with a brim; the crested one has a tall plume in the side's colour
// instead of the brim.
void ArcherOutfit::AddHelmet(engine::GameObject& head) const {
    AddPrimitiveShape(head, "helmet", engine::PrimitiveMesh::Sphere, look_.headgear,
                      {0.0f, 0.13f, 0.0f}, {0.28f, 0.2f, 0.28f});
    if (model_.headgear == ArcherModelInfo::Headgear::Helmet) {
        AddPrimitiveShape(head, "brim", engine::PrimitiveMesh::Cylinder, look_.headgear,
                          {0.0f, 0.1f, 0.0f}, {0.36f, 0.01f, 0.36f});
        return;
    }
    AddPrimitiveShape(head, "crest", engine::PrimitiveMesh::Sphere, side_, {0.0f, 0.32f, 0.03f},
                      {0.1f, 0.3f, 0.36f});
}

// What the archer carries on its back (+z, away from the camera), outside its outline.
void ArcherOutfit::DressBack(engine::GameObject& chest) const {
    switch (model_.back) {
        case ArcherModelInfo::Back::None:
            return;
        case ArcherModelInfo::Back::Quiver:
            AddQuiver(chest);
            return;
        case ArcherModelInfo::Back::Cape:
            AddCape(chest);
            return;
        case ArcherModelInfo::Back::Shield:
            AddShield(chest);
            return;
    }
}

// Slung over the right shoulder, the fletchings showing above it; in the side's colour,
// as it shows beside the body.
void ArcherOutfit::AddQuiver(engine::GameObject& chest) const {
    // Straight on the chest, not under a group of their own: the sway walks the chest's tree
    // every frame.
    const engine::Vector3 at{-0.08f, 0.08f, 0.15f};
    const engine::Vector3 tilt{0.0f, 0.0f, 25.0f};
    const engine::Quaternion turn = engine::math::Euler(tilt);
    AddPrimitiveShape(chest, "quiverCase", engine::PrimitiveMesh::Cylinder, side_, at,
                      {0.13f, 0.24f, 0.13f})
        .transform()
        .SetLocalEulerAngles(tilt);
    for (const float x : {-0.03f, 0.03f}) {
        AddPrimitiveShape(chest, "fletching", engine::PrimitiveMesh::Box, look_.wood,
                          at + turn * engine::Vector3(x, 0.3f, 0.0f), {0.02f, 0.12f, 0.06f})
            .transform()
            .SetLocalEulerAngles(tilt);
    }
}

// From the shoulders to the knees, wider than the body.
void ArcherOutfit::AddCape(engine::GameObject& chest) const {
    engine::GameObject& cape = AddPrimitiveShape(chest, "cape", engine::PrimitiveMesh::Box, side_,
                                                 {0.0f, -0.26f, 0.14f}, {0.52f, 0.9f, 0.04f});
    cape.transform().SetLocalEulerAngles({-6.0f, 0.0f, 0.0f});
}

// A round shield slung high on the back, off to the left, so its rim shows above the shoulder
// and beside the head; a boss in the headgear's metal.
void ArcherOutfit::AddShield(engine::GameObject& chest) const {
    engine::GameObject& shield =
        AddPrimitiveShape(chest, "shield", engine::PrimitiveMesh::Cylinder, side_,
                          {0.12f, 0.14f, 0.17f}, {0.64f, 0.02f, 0.64f});
    shield.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    AddPrimitiveShape(chest, "shieldBoss", engine::PrimitiveMesh::Sphere, look_.headgear,
                      {0.12f, 0.14f, 0.2f}, engine::Vector3(0.12f));
}

}  // namespace game
